// StringList: the ordered list of texts that holds source lines, compiled
// records and every work list of the compiler. Entries are not cut at 255
// characters: long joined records must survive intact.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class StringList {
 public:
  StringList() = default;
  StringList(std::initializer_list<std::string> entries) : entries_(entries) {}
  explicit StringList(std::vector<std::string> entries) : entries_(std::move(entries)) {}

  void Append(std::string_view text) { entries_.emplace_back(text); }
  /// Entry `i` (0-based); an index past the end reads as the empty text.
  const std::string& At(std::size_t i) const;
  void Replace(std::size_t i, std::string_view text) { entries_.at(i) = text; }
  void RemoveAll() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Reserve(std::size_t n) { entries_.reserve(n); }

  const std::vector<std::string>& Entries() const { return entries_; }
  std::vector<std::string>& Entries() { return entries_; }

  bool operator==(const StringList&) const = default;

 private:
  std::vector<std::string> entries_;
};

/// Empties `target`, then appends a copy of every entry of `source`.
void CopyList(StringList& target, const StringList& source);
/// Appends a copy of every entry of `source` to `target`.
void AppendList(StringList& target, const StringList& source);

/// A readable dump for tests and diagnostics: one entry a line, the marker
/// bytes B1h, B2h and B3h shown as <B1>, <B2>, <B3>.
std::string DumpList(const StringList& list);
