// DOS attribute to terminal colour mapping.
#include "framework/terminal/attribute_colors.h"

TColorDepth DepthForColorCount(int colors, bool colorsAllowed) {
  if (!colorsAllowed || colors < 8) return TColorDepth::Mono;
  return colors >= 16 ? TColorDepth::Sixteen : TColorDepth::Eight;
}

int AnsiColorForDos(int dosColor) {
  return (dosColor & 0x0A) | ((dosColor & 1) << 2) | ((dosColor & 4) >> 2);
}

TCellStyle StyleForAttribute(std::uint8_t attr, TColorDepth depth) {
  const int foreground = attr & 0x0F;
  const int background = attr >> 4;
  TCellStyle style;
  switch (depth) {
    case TColorDepth::Sixteen:
      style.foreground = AnsiColorForDos(foreground);
      style.background = AnsiColorForDos(background);
      break;
    case TColorDepth::Eight:  // bright foreground as bold, bright background as dim
      style.foreground = AnsiColorForDos(foreground & 7);
      style.background = AnsiColorForDos(background & 7);
      style.bold = (foreground & 8) != 0;
      break;
    case TColorDepth::Mono:  // a lit background reads as inverse video
      style.bold = (foreground & 8) != 0;
      style.reverse = (background & 7) != 0;
      break;
  }
  return style;
}
