// A palette: a 1-based table of bytes that maps a view's colour index onto
// its owner's palette, or, for the application, onto a text attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TPalette {
 public:
  TPalette() = default;
  /// The entries are the bytes of `entries`, entry 1 first.
  explicit TPalette(std::string_view entries) : entries_(entries) {}

  int Size() const { return static_cast<int>(entries_.size()); }
  /// Entry `index` (1-based); the caller checks 1 <= index <= Size().
  std::uint8_t& operator[](int index);
  std::uint8_t operator[](int index) const;
  /// Replaces every entry (the colour dialog and the desktop file write the
  /// application palette in place).
  void Assign(std::string_view entries) { entries_.assign(entries); }
  /// The entries as bytes, entry 1 first.
  const std::string& Entries() const { return entries_; }

 private:
  std::string entries_;
};
