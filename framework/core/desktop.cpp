// Window arrangement and cycling on the desktop.
#include "framework/core/desktop.h"

#include <cmath>

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = new TBackground(GetExtent(), defaultBackground);
  Insert(background);
}

std::vector<TView*> TDesktop::Tileable() const {
  std::vector<TView*> views;
  for (TView* view : Subviews()) {
    if ((view->options & ofTileable) && (view->state & sfVisible)) views.push_back(view);
  }
  return views;
}

void TDesktop::Cascade(const TRect& area) {
  std::vector<TView*> views = Tileable();
  if (views.empty()) return;
  int count = static_cast<int>(views.size());
  TPoint min, max;
  views.back()->SizeLimits(min, max);
  if (min.x > area.b.x - area.a.x - count || min.y > area.b.y - area.a.y - count) {
    TileError();
    return;
  }
  // The front view gets the deepest offset, the back one the whole area.
  int offset = count - 1;
  for (TView* view : views) {
    TRect bounds = area;
    bounds.a.x += offset;
    bounds.a.y += offset;
    view->Locate(bounds);
    --offset;
  }
}

namespace {

// Splits n into columns * rows with the two as close as possible; the
// larger factor goes to rows when `favorRows`.
void MostEqualDivisors(int n, int& columns, int& rows, bool favorRows) {
  int i = static_cast<int>(std::sqrt(static_cast<double>(n)));
  while ((i + 1) * (i + 1) <= n) ++i;
  if (n % i != 0 && n % (i + 1) == 0) ++i;
  if (i < n / i) i = n / i;
  if (favorRows) {
    columns = n / i;
    rows = i;
  } else {
    rows = n / i;
    columns = i;
  }
}

int DividerAt(int low, int high, int parts, int position) {
  return (high - low) * position / parts + low;
}

// The cell of tile `position`: full columns first, then the last
// `leftOver` columns get one row more.
TRect TileRect(int position, const TRect& area, int columns, int rows, int leftOver) {
  int inShortColumns = (columns - leftOver) * rows;
  int column, row, rowsHere;
  if (position < inShortColumns) {
    column = position / rows;
    row = position % rows;
    rowsHere = rows;
  } else {
    column = (position - inShortColumns) / (rows + 1) + (columns - leftOver);
    row = (position - inShortColumns) % (rows + 1);
    rowsHere = rows + 1;
  }
  return TRect(DividerAt(area.a.x, area.b.x, columns, column),
               DividerAt(area.a.y, area.b.y, rowsHere, row),
               DividerAt(area.a.x, area.b.x, columns, column + 1),
               DividerAt(area.a.y, area.b.y, rowsHere, row + 1));
}

}  // namespace

void TDesktop::Tile(const TRect& area) {
  std::vector<TView*> views = Tileable();
  if (views.empty()) return;
  int count = static_cast<int>(views.size());
  int columns = 0;
  int rows = 0;
  MostEqualDivisors(count, columns, rows, !tileColumnsFirst);
  if ((area.b.x - area.a.x) / columns == 0 || (area.b.y - area.a.y) / rows == 0) {
    TileError();
    return;
  }
  int leftOver = count % columns;
  // The back view takes the first cell, the front view the last.
  int position = count - 1;
  for (TView* view : views) view->Locate(TileRect(position--, area, columns, rows, leftOver));
}

void TDesktop::TileError() {}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      if (Valid(cmReleasedFocus)) SelectNext(false);
      break;
    case cmPrev:
      if (Valid(cmReleasedFocus) && current != nullptr) current->PutInFrontOf(background);
      break;
    default: return;
  }
  ClearEvent(event);
}
