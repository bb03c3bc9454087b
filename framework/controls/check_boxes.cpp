// Cluster layout, drawing, keys and mouse, and the check-box and radio
// button values. Items fill the rows top to bottom, then the next column;
// a column is as wide as its longest item plus the box and a gap. Colours:
// 1 normal, 2 current item, 3 and 4 their shortcuts, 5 disabled.
#include "framework/controls/check_boxes.h"

#include <algorithm>
#include <cstring>

#include "framework/core/group.h"
#include "framework/controls/hot_key.h"
#include "framework/terminal/key_codes.h"

namespace {

// The box (" [ ] ") and a blank after the widest item of a column.
constexpr int kColumnExtra = 6;
// Offsets inside the five-character strings that Icon() returns: column 2 is the blank between the
// brackets, and the title starts right after the string.
constexpr int kMarkerColumn = 2;
constexpr int kTextColumn = 5;

}  // namespace

TCluster::TCluster(const TRect& bounds, std::initializer_list<std::string_view> aItems)
    : TView(bounds) {
  for (std::string_view item : aItems) items.emplace_back(item);
  // Pre- and post-processing let the cluster see keys while another view has the focus, which
  // HandleShortcut depends on.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state |= sfCursorVis;
}

TPalette& TCluster::GetPalette() {
  static TPalette palette("\x10\x11\x12\x12\x1F");
  return palette;
}

// ---- Layout ----

int TCluster::RowOf(int item) const { return size.y > 0 ? item % size.y : 0; }

int TCluster::ColumnOf(int item) const {
  int rows = std::max(size.y, 1);
  int x = 0;
  // Adds up only the full columns left of the item. With 3 rows, item 4 passes one column (items 0
  // to 2); if its widest title is 5, x is 5 + 6 = 11.
  for (int first = 0; first + rows <= item; first += rows) {
    int widest = 0;
    for (int i = first; i < first + rows && i < Count(); ++i) {
      widest = std::max(widest, CStrLen(items[static_cast<std::size_t>(i)]));
    }
    x += widest + kColumnExtra;
  }
  return x;
}

int TCluster::ItemAt(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  int rows = std::max(size.y, 1);
  for (int first = 0; first < Count(); first += rows) {
    // The last column reaches to the view's right edge, so a click on the blank space after its
    // titles still counts. Rows below the last item give -1.
    int right = first + rows < Count() ? ColumnOf(first + rows) : size.x;
    if (local.x >= ColumnOf(first) && local.x < right) {
      int item = first + local.y;
      return item < Count() ? item : -1;
    }
  }
  return -1;
}

bool TCluster::ButtonState(int item) const {
  // Items from 32 on have no bit in the mask and count as enabled; testing them first also avoids
  // a shift by the full width of the mask or more.
  return item >= 0 && (item >= 32 || ((enableMask >> item) & 1) != 0);
}

void TCluster::SetButtonState(std::uint32_t mask, bool enable) {
  enableMask = enable ? enableMask | mask : enableMask & ~mask;
  DrawView();
}

// ---- Drawing ----

void TCluster::Draw() {
  std::uint16_t normal = GetColor(0x0301);
  std::uint16_t current = GetColor(0x0402);
  std::uint16_t disabled = GetColor(0x0505);
  TDrawBuffer buffer;
  for (int y = 0; y < size.y; ++y) {
    buffer.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), size.x);
    // Items of one row lie size.y apart; the outer loop runs only when size.y is positive, so this
    // step moves forward.
    for (int item = y; item < Count(); item += size.y) {
      std::uint16_t colors = (item == sel && (state & sfSelected)) ? current : normal;
      if (!ButtonState(item)) colors = disabled;
      int x = ColumnOf(item);
      int width = (item + size.y < Count() ? ColumnOf(item + size.y) : size.x) - x;
      buffer.MoveChar(x, ' ', static_cast<std::uint8_t>(colors & 0xFF), width);
      buffer.MoveCStr(x, Icon(), colors);
      // The marker must follow the icon, since it overwrites the blank between the brackets.
      if (Mark(item)) buffer.PutChar(x + kMarkerColumn, Marker());
      buffer.MoveCStr(x + kTextColumn, items[static_cast<std::size_t>(item)], colors);
    }
    WriteLine(0, y, size.x, 1, buffer);
  }
  SetCursor(ColumnOf(sel) + kMarkerColumn, RowOf(sel));
}

void TCluster::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive)) DrawView();
}

// ---- Data ----

std::size_t TCluster::DataSize() { return sizeof(value); }

void TCluster::GetData(void* record) { std::memcpy(record, &value, sizeof(value)); }

void TCluster::SetData(const void* record) {
  std::memcpy(&value, record, sizeof(value));
  DrawView();
}

void TCluster::MovedTo(int) {}

// ---- Events ----

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    TrackMouse(event);
  } else if (event.what == evKeyDown && HandleKey(event.keyDown)) {
    ClearEvent(event);
  }
}

void TCluster::MoveSelection(int item) {
  // Left and Right pass unchecked indexes and rely on this test: from item 1 with 3 rows, Left
  // asks for -2 and nothing moves.
  if (item < 0 || item >= Count() || !ButtonState(item)) return;
  sel = item;
  // Runs before the redraw because radio buttons change their value here.
  MovedTo(sel);
  DrawView();
}

// The next enabled item from `from` in steps of `step`, wrapping around.
int TCluster::NextEnabled(int from, int step) const {
  int count = Count();
  for (int i = 1; i <= count; ++i) {
    // Adding count before the second remainder keeps the index from going negative: with 4 items,
    // one step back from 0 gives (-1 + 4) % 4 = 3. The last round tests `from` itself.
    int item = ((from + i * step) % count + count) % count;
    if (ButtonState(item)) return item;
  }
  return from;
}

bool TCluster::HandleKey(const TKeyDownEvent& key) {
  // Without items, Space would still press item 0 and change the value.
  if (Count() == 0) return false;
  if ((state & sfFocused) == 0) return HandleShortcut(key);
  switch (key.keyCode) {
    case kbUp: MoveSelection(NextEnabled(sel, -1)); return true;
    case kbDown: MoveSelection(NextEnabled(sel, 1)); return true;
    case kbLeft: MoveSelection(sel - size.y); return true;
    case kbRight: MoveSelection(sel + size.y); return true;
    default: break;
  }
  if (key.charCode == ' ') {
    Press(sel);
    DrawView();
    return true;
  }
  return HandleShortcut(key);
}

// Alt+letter from anywhere in the owner; the plain letter when focused or
// when the focused view let it pass.
bool TCluster::HandleShortcut(const TKeyDownEvent& key) {
  bool plainToo = (state & sfFocused) != 0 || (owner != nullptr && owner->phase == phPostProcess);
  for (int item = 0; item < Count(); ++item) {
    char hot = HotKey(items[static_cast<std::size_t>(item)]);
    if (!IsHotKeyPress(key, hot, plainToo)) continue;
    // A shortcut of a disabled item, or one pressed when the focus cannot be taken, does nothing
    // but is still used up, because true is returned either way.
    if (ButtonState(item) && Focus()) {
      MoveSelection(item);
      Press(item);
      DrawView();
    }
    return true;
  }
  return false;
}

// The press picks the item; releasing over the same item presses it.
void TCluster::TrackMouse(TEvent& event) {
  int item = ItemAt(MakeLocal(event.mouse.where));
  if (item >= 0 && ButtonState(item)) {
    MoveSelection(item);
    // Swallows the moves until the button is released; the event then holds the place of the
    // release.
    while (MouseEvent(event, evMouseMove)) {
    }
    if (ItemAt(MakeLocal(event.mouse.where)) == item) {
      Press(item);
      DrawView();
    }
  }
  ClearEvent(event);
}

// ---- Check boxes and radio buttons ----

bool TCheckBoxes::Mark(int item) { return item < 16 && ((value >> item) & 1) != 0; }

void TCheckBoxes::Press(int item) {
  // Flips one bit: value 5 (items 0 and 2) becomes 7 when item 1 is pressed, and 5 again on the
  // next press. Items past 15 have no bit in the record.
  if (item < 16) value = static_cast<std::uint16_t>(value ^ (1u << item));
}

bool TRadioButtons::Mark(int item) { return item == value; }

void TRadioButtons::Press(int item) { value = static_cast<std::uint16_t>(item); }

// Choosing follows the current item, so arrows and the mouse press itself already set the value,
// even if the mouse is released elsewhere.
void TRadioButtons::MovedTo(int item) { value = static_cast<std::uint16_t>(item); }

void TRadioButtons::SetData(const void* record) {
  TCluster::SetData(record);
  // A value beyond the last button marks none of them and leaves the current item where it was, so
  // sel stays a valid index.
  if (value < items.size()) sel = value;
}
