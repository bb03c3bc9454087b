// The stream type numbers of the framework's storable views, all in one
// place, and their registration. Programs number their own classes apart
// from these (75 and up is theirs).
#pragma once

#include <cstdint>

// clang-format off
enum : std::uint16_t {
  RView = 1, RFrame = 2, RScrollBar = 3, RGroup = 4, RWindow = 5,
  RIndicator = 10, REditor = 11, RFileEditor = 12, REditWindow = 13,
};
// clang-format on

/// Registers every class above under its number; harmless to repeat. A
/// class that does not name itself is stored as the nearest of these it
/// derives from.
void RegisterViewTypes();
