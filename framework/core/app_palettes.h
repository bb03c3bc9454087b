// The three standard application palettes (colour, black and white,
// monochrome) of 135 entries, laid out by the kind of view that uses them.
#pragma once

#include <string>

enum : int { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };

inline constexpr int kAppPaletteSize = 135;

/// The 135 entries of palette `which` (apColor, apBlackWhite, apMonochrome).
std::string StandardAppPalette(int which);

