// The free-memory gadget.
#include "framework/controls/heap_view.h"

#include <string>

#include "base/heap_limit.h"

namespace {

// The status line's normal colour, since the figure sits on that line.
constexpr char kHeapPalette[] = "\x02";

}  // namespace

THeapView::THeapView(const TRect& bounds) : TView(bounds), shown_(FreeHeapBytes()) {
  // All four edges follow the owner's lower right corner, so the view moves without changing size.
  growMode = gfGrowLoX | gfGrowHiX | gfGrowLoY | gfGrowHiY;
}

TPalette& THeapView::GetPalette() {
  static TPalette palette(kHeapPalette);
  return palette;
}

void THeapView::Draw() {
  TDrawBuffer buffer;
  std::uint8_t color = MapColor(1);
  std::string figure = std::to_string(shown_);
  buffer.MoveChar(0, ' ', color, size.x);
  // Right-aligned by starting the digits at the width less their count: 65536 in a view 10 wide
  // starts at column 5.
  buffer.MoveStr(size.x - static_cast<int>(figure.size()), figure, color);
  WriteLine(0, 0, size.x, size.y, buffer);
}

void THeapView::Update() {
  std::size_t now = FreeHeapBytes();
  if (now == shown_) return;
  shown_ = now;
  DrawView();
}
