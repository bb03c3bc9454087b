// Moving and resizing a view interactively: by mouse until the button is
// released, or by keys until Enter (keep) or Esc (restore).
#include <algorithm>

#include "framework/terminal/key_codes.h"
#include "framework/core/view.h"

void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    DragByMouse(event, mode, limits, minSize, maxSize);
  } else {
    DragByKeys(event, mode, limits, minSize, maxSize);
  }
  SetState(sfDragging, false);
}

void TView::MoveGrow(TPoint position, TPoint newSize, const TRect& limits, TPoint minSize,
                     TPoint maxSize, std::uint8_t mode) {
  newSize.x = std::min(std::max(newSize.x, minSize.x), maxSize.x);
  newSize.y = std::min(std::max(newSize.y, minSize.y), maxSize.y);
  // At least one column and row stay inside the limits.
  position.x = std::min(std::max(position.x, limits.a.x - newSize.x + 1), limits.b.x - 1);
  position.y = std::min(std::max(position.y, limits.a.y - newSize.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) position.x = std::max(position.x, limits.a.x);
  if (mode & dmLimitLoY) position.y = std::max(position.y, limits.a.y);
  if (mode & dmLimitHiX) position.x = std::min(position.x, limits.b.x - newSize.x);
  if (mode & dmLimitHiY) position.y = std::min(position.y, limits.b.y - newSize.y);
  Locate(TRect(position, position + newSize));
}

void TView::DragByMouse(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize,
                        TPoint maxSize) {
  bool moving = (mode & dmDragMove) != 0;
  // The grip: where the mouse holds the view, kept while it moves.
  TPoint grip = (moving ? origin : size) - event.mouse.where;
  for (;;) {
    TPoint target = event.mouse.where + grip;
    if (moving) {
      MoveGrow(target, size, limits, minSize, maxSize, mode);
    } else {
      MoveGrow(origin, target, limits, minSize, maxSize, mode);
    }
    if (event.what == evMouseUp) break;
    // The release is applied too: a terminal may report it without a move.
    if (!MouseEvent(event, evMouseMove) && event.what != evMouseUp) break;
  }
}

namespace {

// Applies an arrow step: Shift+arrow grows when growing is allowed, a plain
// arrow moves when moving is.
void StepBy(std::uint8_t mode, int dx, int dy, TPoint& position, TPoint& size,
            std::uint8_t shiftState) {
  bool shift = (shiftState & kbShift) != 0;
  if ((mode & dmDragMove) != 0 && !shift) {
    position += TPoint{dx, dy};
  } else if ((mode & dmDragGrow) != 0 && shift) {
    size += TPoint{dx, dy};
  }
}

}  // namespace

void TView::DragByKeys(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize,
                       TPoint maxSize) {
  TRect saved = GetBounds();
  do {
    TPoint position = origin;
    TPoint newSize = size;
    KeyEvent(event);
    std::uint8_t shift = event.keyDown.shiftState;
    switch (event.keyDown.keyCode & 0xFF00) {
      case kbLeft: StepBy(mode, -1, 0, position, newSize, shift); break;
      case kbRight: StepBy(mode, 1, 0, position, newSize, shift); break;
      case kbUp: StepBy(mode, 0, -1, position, newSize, shift); break;
      case kbDown: StepBy(mode, 0, 1, position, newSize, shift); break;
      case kbCtrlLeft: StepBy(mode, -8, 0, position, newSize, shift); break;
      case kbCtrlRight: StepBy(mode, 8, 0, position, newSize, shift); break;
      case kbHome: position.x = limits.a.x; break;
      case kbEnd: position.x = limits.b.x - newSize.x; break;
      case kbPgUp: position.y = limits.a.y; break;
      case kbPgDn: position.y = limits.b.y - newSize.y; break;
      default: break;
    }
    MoveGrow(position, newSize, limits, minSize, maxSize, mode);
  } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
  if (event.keyDown.keyCode == kbEsc) Locate(saved);
}
