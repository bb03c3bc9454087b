// How a DOS text attribute (background high nibble, foreground low nibble)
// is shown on a terminal with 16, 8 or no colours.
#pragma once

#include <cstdint>

enum class TColorDepth : std::uint8_t { Mono, Eight, Sixteen };

/// Colour indices in terminal (ANSI) order, bold and reverse flags. Mono
/// leaves both colours at -1 (the terminal's own).
struct TCellStyle {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;

  bool operator==(const TCellStyle&) const = default;
};

/// Picks the depth for a terminal reporting `colors` colours; NO_COLOR or a
/// terminal without colour support gives Mono.
TColorDepth DepthForColorCount(int colors, bool colorsAllowed);

/// The ANSI number of a DOS colour 0-15: red and blue trade places.
int AnsiColorForDos(int dosColor);

TCellStyle StyleForAttribute(std::uint8_t attr, TColorDepth depth);
