// The indicator draws over the frame line, so it uses the frame's colours:
// the active frame normally, the icon colour while the window is dragged.
#include "framework/editor/indicator.h"

#include <string>

namespace {

constexpr char kDoubleLine = '\xCD';
constexpr char kSingleLine = '\xC4';
constexpr char kModifiedStar = '*';
// The colon stays in this column while the numbers grow to its left and right.
constexpr int kColonColumn = 8;

}  // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowLoY | gfGrowHiY;
}

TPalette& TIndicator::GetPalette() {
  static TPalette palette("\x02\x03");
  return palette;
}

void TIndicator::Draw() {
  bool dragging = GetState(sfDragging);
  std::uint8_t color = MapColor(dragging ? 2 : 1);
  TDrawBuffer buffer;
  buffer.MoveChar(0, dragging ? kSingleLine : kDoubleLine, color, size.x);
  if (modified) buffer.PutChar(0, kModifiedStar);
  std::string text = " " + std::to_string(location.y + 1) + ":" +
                     std::to_string(location.x + 1) + " ";
  int colon = static_cast<int>(text.find(':'));
  buffer.MoveStr(std::max(0, kColonColumn - colon), text, color);
  WriteBuf(0, 0, size.x, 1, buffer);
}

void TIndicator::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState == sfDragging) DrawView();
}

void TIndicator::SetValue(TPoint aLocation, bool isModified) {
  if (location == aLocation && modified == isModified) return;
  location = aLocation;
  modified = isModified;
  DrawView();
}
