// List drawing, keyboard and mouse focus movement, and the link with the
// scroll bars (the vertical bar follows the focused item, the horizontal
// one the indent). Colours: 1 active, 2 inactive, 3 focused, 4 selected,
// 5 column divider.
#include "framework/controls/list_viewer.h"

#include <algorithm>

#include "framework/core/group.h"
#include "framework/core/scroll_bar.h"
#include "framework/terminal/key_codes.h"

namespace {

// Shows items column by column and keeps focused, topItem and the scroll bars consistent. Keys,
// wheel, mouse and vertical bar changes all go through FocusItemNum, which limits the index, and
// then FocusItem, which scrolls and redraws. SelectItem is separate: it reports a choice to the
// owner and leaves the focus alone. Derived lists supply the texts through GetText and announce
// their item count with SetRange.
constexpr char kDivider = '\xB3';
// Ends an item cut at the column's edge, so a long name never passes for
// a shorter one.
constexpr char kCutMark = '\x10';

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar),
      numCols(std::max(aNumCols, 1)) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  // A page step is one item less than a page, so one item stays in view; the lower limit of 1
  // keeps a one-item page moving.
  if (vScrollBar != nullptr) vScrollBar->SetStep(std::max(PageSize() - 1, 1), 1);
  if (hScrollBar != nullptr) hScrollBar->SetRange(0, ColumnWidth());
}

TPalette& TListViewer::GetPalette() {
  static TPalette palette("\x1A\x1A\x1B\x1C\x1D");
  return palette;
}

// The extra cell holds the divider: 40 cells in 2 columns give a width of 21, so the second column
// starts at 21 and has just 19 cells left.
int TListViewer::ColumnWidth() const { return size.x / numCols + 1; }

std::string TListViewer::GetText(int, int) { return std::string(); }

// DrawItem asks this after its active-focus case, so an inactive list still marks its focused
// item, in the selected colour.
bool TListViewer::IsSelected(int item) { return item == focused; }

void TListViewer::SelectItem(int item) {
  Message(owner, evBroadcast, cmListItemSelected, this, item);
}

void TListViewer::SetRange(int aRange) {
  range = std::max(aRange, 0);
  // An empty list keeps focused at 0, which is why other code tests range before using it.
  focused = std::clamp(focused, 0, std::max(range - 1, 0));
  if (vScrollBar != nullptr) vScrollBar->SetParams(focused, 0, std::max(range - 1, 0),
                                                   vScrollBar->pgStep, vScrollBar->arStep);
  DrawView();
}

// ---- Drawing ----

void TListViewer::DrawItem(TDrawBuffer& buffer, int row, int column) {
  bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
  int width = ColumnWidth();
  int x = column * width;
  // Items run down a column before going on to the next: with topItem 20 and 10 rows, row 3 of
  // column 1 shows item 33.
  int item = column * size.y + row + topItem;
  std::uint8_t color = MapColor(active ? 1 : 2);
  // Without the range test an empty list would show a focus bar on its first row, since focused is
  // 0 there.
  if (active && item == focused && range > 0) {
    color = MapColor(3);
    SetCursor(x + 1, row);
  } else if (item < range && IsSelected(item)) {
    color = MapColor(4);
  }
  buffer.MoveChar(x, ' ', color, width);
  if (item < range) {
    int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
    // Asks for more characters than fit, so that the test for the cut mark below can tell a cut
    // text from one that just fits.
    std::string text = GetText(item, width + indent);
    if (static_cast<int>(text.size()) > indent) {
      int room = std::max(std::min(width - 2, size.x - x - 1), 0);  // the last column may be narrower
      std::string shown = text.substr(static_cast<std::size_t>(indent), static_cast<std::size_t>(room));
      if (!shown.empty() && static_cast<int>(text.size()) > indent + room) shown.back() = kCutMark;
      buffer.MoveStr(x + 1, shown, 0);
    }
  }
  if (column + 1 < numCols) buffer.MoveChar(x + width - 1, kDivider, MapColor(5), 1);
}

void TListViewer::Draw() {
  TDrawBuffer buffer;
  for (int row = 0; row < size.y; ++row) {
    for (int column = 0; column < numCols; ++column) DrawItem(buffer, row, column);
    WriteLine(0, row, size.x, 1, buffer);
  }
}

// ---- Focus ----

void TListViewer::FocusItem(int item) {
  // Set before the bar's value, so that a resulting cmScrollBarChanged finds both equal and
  // HandleBroadcast does not focus again.
  focused = item;
  if (vScrollBar != nullptr) vScrollBar->SetValue(item);
  int rows = Rows();
  if (item < topItem) {
    // One column scrolls by single items, several by whole columns. With 10 rows and 2 columns,
    // moving up to item 17 puts 10 at the top.
    topItem = numCols == 1 ? item : item - item % rows;
  } else if (item >= topItem + PageSize()) {
    // Brings the item into the last row or last column. From topItem 0 with 10 rows, item 12 gives
    // 3 in one column; item 25 gives 25 - 5 - 10 = 10 in two.
    topItem = numCols == 1 ? item - rows + 1 : item - item % rows - rows * (numCols - 1);
  }
  topItem = std::max(topItem, 0);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  // With no items the upper limit below would be -1, under the lower one, which std::clamp does
  // not allow.
  if (range == 0) return;
  FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive | sfVisible)) DrawView();
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // Page size and column width depend on the view's size, so both bars are set again after a
  // resize.
  if (vScrollBar != nullptr) vScrollBar->SetStep(std::max(PageSize() - 1, 1), 1);
  if (hScrollBar != nullptr) hScrollBar->SetRange(0, ColumnWidth());
}

// ---- Events ----

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: TrackMouse(event); break;
    case evMouseWheel:
      FocusItemNum(focused + (event.mouse.wheel == mwUp ? -1 : 1));
      ClearEvent(event);
      break;
    case evKeyDown:
      if (HandleKey(event.keyDown)) ClearEvent(event);
      break;
    case evBroadcast: HandleBroadcast(event); break;
    default: break;
  }
}

bool TListViewer::HandleKey(const TKeyDownEvent& key) {
  if ((state & sfSelected) == 0) return false;
  if (key.charCode == ' ' || key.keyCode == kbEnter) {
    if (range > 0) SelectItem(focused);
    // On an empty list the key stays unhandled and is left for other views.
    return range > 0;
  }
  // Targets may lie outside the list, as FocusItemNum limits them: Left from item 3 with 10 rows
  // gives -7, which becomes 0.
  int target;
  switch (key.keyCode) {
    case kbUp: target = focused - 1; break;
    case kbDown: target = focused + 1; break;
    case kbLeft: target = numCols > 1 ? focused - Rows() : focused; break;
    case kbRight: target = numCols > 1 ? focused + Rows() : focused; break;
    case kbPgUp: target = focused - PageSize(); break;
    case kbPgDn: target = focused + PageSize(); break;
    case kbHome: target = topItem; break;
    case kbEnd: target = topItem + PageSize() - 1; break;
    case kbCtrlPgUp: target = 0; break;
    case kbCtrlPgDn: target = range - 1; break;
    default: return false;
  }
  FocusItemNum(target);
  return true;
}

// Points outside the view count as its nearest cell. The result can be at or past range where the
// page is not full, so callers must compare it with range.
int TListViewer::ItemAt(TPoint local) const {
  int column = std::clamp(local.x / ColumnWidth(), 0, numCols - 1);
  return topItem + column * Rows() + std::clamp(local.y, 0, Rows() - 1);
}

// The focus follows the mouse while the button is held, scrolling past the
// top and bottom edges; a double click selects the item under it.
void TListViewer::TrackMouse(TEvent& event) {
  // Both values are taken before the loop, because MouseEvent replaces event with later ones. A
  // double click on the blank space after the last item then selects nothing.
  bool doubleClick = event.mouse.doubleClick;
  bool onItem = ItemAt(MakeLocal(event.mouse.where)) < range;
  do {
    TPoint local = MakeLocal(event.mouse.where);
    int item = ItemAt(local);
    // Beyond an edge the focus moves one item per event, and evMouseAuto repeats this while the
    // mouse is held still.
    if (local.y < 0) item = focused - 1;
    if (local.y >= size.y) item = focused + 1;
    if (item < range) FocusItemNum(item);
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  if (doubleClick && onItem) SelectItem(focused);
  ClearEvent(event);
}

void TListViewer::HandleBroadcast(TEvent& event) {
  if (!(options & ofSelectable)) return;
  if (event.message.command == cmScrollBarClicked &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
    Focus();
  } else if (event.message.command == cmScrollBarChanged) {
    if (event.message.infoPtr == vScrollBar && vScrollBar != nullptr) {
      // Equal values mean the change came from FocusItem itself.
      if (vScrollBar->value != focused) FocusItemNum(vScrollBar->value);
    } else if (event.message.infoPtr == hScrollBar && hScrollBar != nullptr) {
      // DrawItem reads the indent straight from the bar, so a redraw is enough.
      DrawView();
    }
  }
}
