// Entry access of a palette.
#include "framework/core/palette.h"

// Maps 1-based indexes onto the string's bytes without a range check; this overload lets callers
// change an entry in place.
std::uint8_t& TPalette::operator[](int index) {
  return reinterpret_cast<std::uint8_t&>(entries_[static_cast<std::size_t>(index - 1)]);
}

std::uint8_t TPalette::operator[](int index) const {
  return static_cast<std::uint8_t>(entries_[static_cast<std::size_t>(index - 1)]);
}
