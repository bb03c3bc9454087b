// Drawing a window frame and turning clicks on it into window commands.
// Colours (frame palette): 1 passive frame, 2 passive title, 3 active frame,
// 4 active title, 5 icons and the frame while it is dragged.
#include "framework/core/frame.h"

#include <algorithm>

#include "framework/core/group.h"
#include "framework/core/window.h"

namespace {

// Paints a window's border through one reused row buffer and turns mouse presses on it into
// commands or drags. Draw picks colours and line characters from the state bits, and DrawTop and
// DrawBottom compose the outer rows. HandleEvent works in local coordinates and either queues
// cmClose or cmZoom with PutEvent or runs DragView on the window. A frame whose owner is not a
// window draws plain lines and starts no command or drag.
struct TFrameChars {
  char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

constexpr TFrameChars kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};
constexpr TFrameChars kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};

// Columns of the close box and, from the right edge, of the zoom box.
constexpr int kCloseBoxLeft = 2;
constexpr int kCloseBoxRight = 4;
constexpr int kZoomBoxFromRight = 5;

bool OnCloseBox(TPoint mouse) {
  return mouse.y == 0 && mouse.x >= kCloseBoxLeft && mouse.x <= kCloseBoxRight;
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evMouseUp;
}

TWindow* TFrame::Window() const { return dynamic_cast<TWindow*>(owner); }

TPalette& TFrame::GetPalette() {
  static TPalette palette("\x01\x01\x02\x02\x03");
  return palette;
}

void TFrame::Draw() {
  TWindow* window = Window();
  bool dragging = (state & sfDragging) != 0;
  // A dragged frame counts as inactive here, which also hides its close box, zoom box and resize
  // corner.
  bool active = (state & sfActive) != 0 && !dragging;
  // Low byte: the lines; high byte: the icons.
  std::uint16_t frameColors = GetColor(dragging ? 0x0505 : active ? 0x0503 : 0x0101);
  std::uint8_t titleColor = MapColor(dragging ? 5 : active ? 4 : 2);
  const TFrameChars& chars = active ? kDouble : kSingle;
  std::uint8_t lines = static_cast<std::uint8_t>(frameColors & 0xFF);
  TDrawBuffer buffer;
  DrawTop(buffer, window, frameColors, titleColor, active);
  WriteLine(0, 0, size.x, 1, buffer);
  buffer.MoveChar(0, chars.vertical, lines, 1);
  // The buffer still holds the top row, so without these blanks the title would repeat down the
  // window.
  buffer.MoveChar(1, ' ', lines, size.x - 2);
  buffer.MoveChar(size.x - 1, chars.vertical, lines, 1);
  WriteLine(0, 1, size.x, size.y - 2, buffer);
  DrawBottom(buffer, window, frameColors, active);
  WriteLine(0, size.y - 1, size.x, 1, buffer);
}

void TFrame::DrawTop(TDrawBuffer& buffer, TWindow* window, std::uint16_t frameColors,
                     std::uint8_t titleColor, bool active) {
  const TFrameChars& chars = active ? kDouble : kSingle;
  std::uint8_t lines = static_cast<std::uint8_t>(frameColors & 0xFF);
  buffer.MoveChar(0, chars.topLeft, lines, 1);
  buffer.MoveChar(1, chars.horizontal, lines, size.x - 2);
  buffer.MoveChar(size.x - 1, chars.topRight, lines, 1);
  if (window == nullptr) return;
  bool zoomable = (window->flags & wfZoom) != 0;
  bool zoomBox = active && zoomable;
  if (window->number > 0 && window->number < 10) {
    // The number keeps its place whether the zoom box shows or not.
    int column = size.x - (zoomable ? kZoomBoxFromRight + 2 : 3);
    // In a zoomable frame 40 wide this is column 33, with the zoom box on 35 to 37; without wfZoom
    // it is column 37.
    buffer.MoveChar(column, static_cast<char>('0' + window->number), lines, 1);
  }
  // The title is centred, so it keeps clear of the boxes and the number on
  // both sides, with a blank either side of it.
  int margin = window->number > 0 && window->number < 10 ? 8 : 6;
  // For width 40 and margin 8 this asks for 22 characters; a title that long starts at column 9,
  // with its blanks on 8 and 31. A narrow frame asks for 0 instead of a negative width.
  std::string title = window->GetTitle(std::max(size.x - 2 * margin - 2, 0));
  if (!title.empty()) {
    int start = (size.x - static_cast<int>(title.size())) / 2;
    buffer.MoveChar(start - 1, ' ', titleColor, 1);
    buffer.MoveStr(start, title, titleColor);
    buffer.MoveChar(start + static_cast<int>(title.size()), ' ', titleColor, 1);
  }
  if (active && (window->flags & wfClose) != 0) {
    buffer.MoveCStr(kCloseBoxLeft, "[~\xFE~]", frameColors);
  }
  if (zoomBox) {
    TPoint min, max;
    window->SizeLimits(min, max);
    // The icon comes from comparing sizes, not from a stored zoom flag, so dragging the window to
    // its largest size changes it too.
    const char* box = window->size == max ? "[~\x12~]" : "[~\x18~]";
    buffer.MoveCStr(size.x - kZoomBoxFromRight, box, frameColors);
  }
}

void TFrame::DrawBottom(TDrawBuffer& buffer, TWindow* window, std::uint16_t frameColors,
                        bool active) {
  const TFrameChars& chars = active ? kDouble : kSingle;
  std::uint8_t lines = static_cast<std::uint8_t>(frameColors & 0xFF);
  buffer.MoveChar(0, chars.bottomLeft, lines, 1);
  buffer.MoveChar(1, chars.horizontal, lines, size.x - 2);
  buffer.MoveChar(size.x - 1, chars.bottomRight, lines, 1);
  if (active && window != nullptr && (window->flags & wfGrow) != 0) {
    buffer.MoveCStr(size.x - 2, "~\xC4\xD9~", frameColors);
  }
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  TWindow* window = Window();
  if (event.what != evMouseDown || window == nullptr) return;
  TPoint mouse = MakeLocal(event.mouse.where);
  bool active = (state & sfActive) != 0;
  if (mouse.y == 0) {
    bool onZoomBox = mouse.x >= size.x - kZoomBoxFromRight && mouse.x <= size.x - 3;
    // The close box is tested first, so a double click on it does not zoom. In a passive window
    // the boxes are not drawn, and a press there falls through to moving.
    if (active && (window->flags & wfClose) && OnCloseBox(mouse)) {
      TrackCloseBox(event, window);
    } else if (active && (window->flags & wfZoom) && (onZoomBox || event.mouse.doubleClick)) {
      PutEvent(TEvent::Message(evCommand, cmZoom, window));
      ClearEvent(event);
    } else if (window->flags & wfMove) {
      DragWindow(event, window, dmDragMove);
    }
  } else if (active && mouse.x >= size.x - 2 && mouse.y >= size.y - 1 &&
             (window->flags & wfGrow)) {
    // Reached from the two bottom-right cells where DrawBottom draws the resize corner.
    DragWindow(event, window, dmDragGrow);
  }
}

void TFrame::TrackCloseBox(TEvent& event, TWindow* window) {
  // Moves are dropped until MouseEvent returns false; the event then holds whatever ended the
  // wait, which is tested next.
  while (MouseEvent(event, evMouseMove)) {
  }
  // Closes only when released over the box, so a user can slide off.
  if (event.what == evMouseUp && OnCloseBox(MakeLocal(event.mouse.where))) {
    PutEvent(TEvent::Message(evCommand, cmClose, window));
  }
  ClearEvent(event);
}

void TFrame::DragWindow(TEvent& event, TWindow* window, std::uint8_t mode) {
  // Without an owner there is no extent to limit the drag, and the press stays uncleared.
  if (window->owner == nullptr) return;
  TPoint min, max;
  window->SizeLimits(min, max);
  // The limits are the owner's extent because the window's position is in its owner's coordinates.
  // DragView reads further events into the same record until the drag ends, so what gets cleared
  // afterwards is the last of them.
  window->DragView(event, window->dragMode | mode, window->owner->GetExtent(), min, max);
  ClearEvent(event);
}
