// Contact resolution: numbers the contacts of every scheme (inputs, then
// outputs, then locals, from 1 in each scheme) and rewrites the records
// with references "$n" in place of names; rejects unknown, duplicate,
// reserved and surplus contact names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/compilation.h"

/// The evaluator's value tables have room for this many contacts a scheme.
inline constexpr std::size_t kMaxContacts = 90;

/// The contacts of the scheme being resolved, by upper-cased name; the
/// contact declared k-th (from 0) has the number k + 1.
class ContactTable {
 public:
  /// Adds a contact named `upperName`; returns its number.
  int Declare(const std::string& upperName);
  /// Number of the first contact named `upperName`, 0 when there is none.
  int Find(const std::string& upperName) const;
  /// Upper-cased names in declaration order.
  const std::vector<std::string>& Names() const { return names_; }
  std::size_t Count() const { return names_.size(); }
  void Clear();

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> numbers_;
};

/// Rewrites `SchemeList` with references, keeping the contact names as
/// written for the typed form; on the first fault records the error at the
/// faulty record and contact and keeps the records handled so far. A scheme
/// whose end record is missing is closed as if it were there.
void ResolveContacts(Compilation& compilation);

/// Declares every name of `list` in `table` and replaces the list by the
/// names' references.
void DeclareContacts(std::string& list, ContactTable& table);

/// Replaces every name of `list` by its reference; an unknown name records
/// "Unknown contact name" at record `position`, with the name's place in
/// `record` (the statement as written) as selector, and leaves the list as
/// it was.
void ResolveReferences(Compilation& compilation, std::string& list, std::string_view record,
                       std::int32_t position, const ContactTable& table);

/// The too-many, reserved-name and duplicate checks of the table after a
/// header or local record (`recordText` as written, without its marker).
/// A duplicate outranks a reserved name, which outranks too many contacts.
void CheckContactTable(Compilation& compilation, const ContactTable& table,
                       std::string_view recordText, std::int32_t position);

/// 1-based position of the first contact of `record` equal to `name`,
/// counted over its first group and then its second group (or over its
/// words when it has no group); 0 when the name is not there.
int ContactOrdinal(std::string_view name, std::string_view record);
