// Input line editing, drawing and mouse selection. Columns 0 and size.x - 1
// hold the scroll arrows; the text shows from column 1, starting at its
// character firstPos. Colours: 1 passive, 2 focused, 3 selection, 4 arrows.
#include "framework/controls/input_line.h"

#include <algorithm>
#include <cstring>

#include "framework/core/key_mapping.h"
#include "framework/terminal/key_codes.h"

namespace {

constexpr char kLeftArrow = '\x11';
constexpr char kRightArrow = '\x10';

bool Typeable(std::uint8_t c) { return c >= ' ' && c != 0x7F; }

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), maxLen(std::max(aMaxLen, 0)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

TPalette& TInputLine::GetPalette() {
  static TPalette palette("\x13\x13\x14\x15");
  return palette;
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return firstPos > 0;
  return Length() - firstPos > VisibleWidth();
}

void TInputLine::Draw() {
  std::uint8_t color = MapColor((state & sfFocused) ? 2 : 1);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', color, size.x);
  if (firstPos < Length()) {
    std::string shown = data.substr(static_cast<std::size_t>(firstPos),
                                    static_cast<std::size_t>(std::max(VisibleWidth(), 0)));
    buffer.MoveStr(1, shown, color);
  }
  if (CanScroll(1)) buffer.MoveChar(size.x - 1, kRightArrow, MapColor(4), 1);
  if (CanScroll(-1)) buffer.MoveChar(0, kLeftArrow, MapColor(4), 1);
  if (state & sfSelected) {
    int left = std::max(0, selStart - firstPos);
    int right = std::min(VisibleWidth(), selEnd - firstPos);
    if (left < right) buffer.MoveChar(left + 1, 0, MapColor(3), right - left);
  }
  WriteLine(0, 0, size.x, size.y, buffer);
  SetCursor(curPos - firstPos + 1, 0);
}

// Scrolls so that the cursor's column lies inside the text area, and no
// further than the text needs: typing over a long selected preset shows
// the new text from the first column.
void TInputLine::ShowCursorPosition() {
  firstPos = std::min({firstPos, curPos, Length() - VisibleWidth()});
  firstPos = std::max({firstPos, curPos - VisibleWidth(), 0});
  SetCursor(curPos - firstPos + 1, 0);
  DrawView();
}

void TInputLine::SelectAll(bool enable) {
  selStart = 0;
  curPos = enable ? Length() : 0;
  selEnd = curPos;
  firstPos = std::max(0, curPos - VisibleWidth());
  ShowCursorPosition();
}

void TInputLine::SetText(std::string_view text) {
  data.assign(text.substr(0, static_cast<std::size_t>(maxLen)));
  SelectAll(true);
}

void TInputLine::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState == sfSelected || (aState == sfActive && (state & sfSelected))) {
    SelectAll(enable);
  } else if (aState == sfFocused) {
    DrawView();
  }
}

// ---- Data ----

std::size_t TInputLine::DataSize() { return static_cast<std::size_t>(maxLen) + 1; }

void TInputLine::GetData(void* record) {
  char* field = static_cast<char*>(record);
  std::memset(field, 0, DataSize());
  std::memcpy(field, data.data(), data.size());
}

void TInputLine::SetData(const void* record) {
  const char* field = static_cast<const char*>(record);
  SetText(std::string_view(field, strnlen(field, static_cast<std::size_t>(maxLen))));
}

// ---- Keys ----

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((state & sfSelected) == 0) return;
  if (event.what == evMouseDown) {
    TrackMouse(event);
  } else if (event.what == evKeyDown && HandleKey(event.keyDown)) {
    ClearEvent(event);
  } else if (event.what == evCommand && event.message.command == cmPasteText &&
             (state & sfFocused) != 0) {
    InsertPaste(*static_cast<const std::string*>(event.message.infoPtr));
    ClearEvent(event);
  }
}

// A paste is typed up to its first line end, so a pasted CR cannot press
// the dialog's default button.
void TInputLine::InsertPaste(std::string_view text) {
  text = text.substr(0, std::min(text.size(), text.find_first_of("\r\n")));
  for (char c : text) {
    if (Typeable(static_cast<std::uint8_t>(c))) InsertChar(c);
  }
  ShowCursorPosition();
}

bool TInputLine::HandleKey(const TKeyDownEvent& key) {
  std::uint16_t code = CtrlToArrow(key.keyCode);
  bool extend = (key.shiftState & kbShift) != 0;
  switch (code) {
    case kbLeft: MoveCursor(std::max(curPos - 1, 0), extend); break;
    case kbRight: MoveCursor(std::min(curPos + 1, Length()), extend); break;
    case kbHome: MoveCursor(0, extend); break;
    case kbEnd: MoveCursor(Length(), extend); break;
    case kbCtrlLeft: MoveCursor(WordStartBefore(curPos), extend); break;
    case kbCtrlRight: MoveCursor(WordStartAfter(curPos), extend); break;
    default:
      if (HandleEditKey(code)) break;
      if (!Typeable(key.charCode)) return false;
      InsertChar(static_cast<char>(key.charCode));
      break;
  }
  if (selStart == selEnd) selStart = selEnd = curPos;  // no stale empty selection
  ShowCursorPosition();
  return true;
}

// Backspace, Del, Ins and Ctrl-Y (clear the line).
bool TInputLine::HandleEditKey(std::uint16_t keyCode) {
  switch (keyCode) {
    case kbBack:
      if (!DeleteSelection() && curPos > 0) data.erase(static_cast<std::size_t>(--curPos), 1);
      return true;
    case kbDel:
      if (!DeleteSelection() && curPos < Length()) data.erase(static_cast<std::size_t>(curPos), 1);
      return true;
    case kbIns: SetState(sfCursorIns, !Overwriting()); return true;
    case kbCtrlY:
      data.clear();
      curPos = selStart = selEnd = 0;
      return true;
    default: return false;
  }
}

void TInputLine::MoveCursor(int target, bool extend) {
  int anchor = curPos;
  if (selStart != selEnd) anchor = curPos == selStart ? selEnd : selStart;
  curPos = target;
  if (extend) {
    selStart = std::min(anchor, curPos);
    selEnd = std::max(anchor, curPos);
  } else {
    selStart = selEnd = curPos;
  }
}

bool TInputLine::DeleteSelection() {
  if (selStart >= selEnd) return false;
  data.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart));
  curPos = selEnd = selStart;
  return true;
}

// Typing replaces a selection; in overwrite mode it replaces the character
// under the cursor. A full line takes no more.
void TInputLine::InsertChar(char c) {
  bool replacedSelection = DeleteSelection();
  if (!replacedSelection && Overwriting() && curPos < Length()) {
    data.erase(static_cast<std::size_t>(curPos), 1);
  }
  if (Length() < maxLen) data.insert(static_cast<std::size_t>(curPos++), 1, c);
  selStart = selEnd = curPos;
}

int TInputLine::WordStartBefore(int pos) const {
  for (int i = pos - 1; i > 0; --i) {
    if (data[static_cast<std::size_t>(i)] != ' ' && data[static_cast<std::size_t>(i - 1)] == ' ') {
      return i;
    }
  }
  return 0;
}

int TInputLine::WordStartAfter(int pos) const {
  for (int i = pos; i + 1 < Length(); ++i) {
    if (data[static_cast<std::size_t>(i)] == ' ' && data[static_cast<std::size_t>(i + 1)] != ' ') {
      return i + 1;
    }
  }
  return Length();
}

// ---- Mouse ----

// The text position under a column; at or past either edge one beyond the
// shown text, so that a drag there scrolls a column per mouse event.
int TInputLine::MousePosition(TPoint local) const {
  int column = std::clamp(local.x, 0, size.x - 1);
  int position = firstPos + column - 1;
  if (column == size.x - 1) ++position;
  return std::clamp(position, 0, Length());
}

void TInputLine::TrackMouse(TEvent& event) {
  TPoint local = MakeLocal(event.mouse.where);
  if (local.x == 0 && CanScroll(-1)) {
    ScrollByArrow(event, -1);
  } else if (local.x == size.x - 1 && CanScroll(1)) {
    ScrollByArrow(event, 1);
  } else if (event.mouse.doubleClick) {
    SelectAll(true);
  } else {
    // Drags select from the press; past either end the text scrolls.
    int anchor = MousePosition(local);
    do {
      curPos = MousePosition(MakeLocal(event.mouse.where));
      selStart = std::min(anchor, curPos);
      selEnd = std::max(anchor, curPos);
      ShowCursorPosition();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
  }
  ClearEvent(event);
}

// Scrolls one column at the press and at every repeat while held on the arrow.
void TInputLine::ScrollByArrow(TEvent& event, int delta) {
  do {
    if (MouseInView(event.mouse.where) && CanScroll(delta)) {
      firstPos += delta;
      DrawView();
    }
  } while (MouseEvent(event, evMouseAuto));
}
