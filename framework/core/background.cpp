// Drawing the backdrop pattern; its one colour is application entry 1.
#include "framework/core/background.h"

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer buffer;
  buffer.MoveChar(0, pattern, MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, buffer);
}

TPalette& TBackground::GetPalette() {
  static TPalette palette("\x01");
  return palette;
}
