// Window commands (close, zoom, move and resize by keys), focus keys inside
// a window, selection by number, and the commands a selected window enables.
#include "framework/core/window.h"

#include <algorithm>

#include "framework/core/frame.h"
#include "framework/core/scroll_bar.h"
#include "framework/streams/stream.h"
#include "framework/terminal/key_codes.h"

// zoomRect starts as the opening bounds, which GetBounds() can already give because the TGroup
// base is built first. Insert hands the frame to the group; the frame member only points at it.
TWindow::TWindow(const TRect& bounds, std::string_view aTitle, short aNumber)
    : TGroup(bounds), zoomRect(GetBounds()), number(aNumber), title(aTitle) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = new TFrame(GetExtent());
  Insert(frame);
}

// Valid can refuse, and then nothing changes. Destroy takes the window out of its owner at once
// but delays the deletion, so HandleEvent calls still running on this window can return.
void TWindow::Close() {
  if (Valid(cmClose)) Destroy(this);
}

std::string TWindow::GetTitle(int maxSize) {
  return title.substr(0, static_cast<std::size_t>(std::max(maxSize, 0)));
}

// Size alone decides the direction; position doesn't count. With a maximum of 80x23, a 40x10
// window at (5,3) saves (5,3,45,13) and grows to (0,0,80,23). The next call finds size equal to
// max and goes back.
void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  if (size == max) {
    Locate(zoomRect);
  } else {
    zoomRect = GetBounds();
    Locate(TRect(0, 0, max.x, max.y));
  }
}

// The bar lies on the frame's border, clear of the corners. For a 40x12 window the vertical bar is
// (39,1,40,11) and the horizontal one (2,11,38,12). The group owns the bar; the caller only
// borrows the pointer.
TScrollBar* TWindow::StandardScrollBar(std::uint16_t aOptions) {
  TRect r = GetExtent();
  if (aOptions & sbVertical) {
    r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
  } else {
    r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  }
  auto* bar = new TScrollBar(r);
  Insert(bar);
  if (aOptions & sbHandleKeyboard) bar->options |= ofPostProcess;
  return bar;
}

// The subviews go first, so Tab moves the focus here only if none of them has cleared the key. The
// event is tested again after the group's call because a handled one no longer matches.
void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what == evCommand) {
    HandleCommand(event);
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab || event.keyDown.keyCode == kbShiftTab) {
      FocusNext(event.keyDown.keyCode == kbShiftTab);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoInt == number && (options & ofSelectable) != 0) {
    Select();
    ClearEvent(event);
  }
}

// A command with a null infoPtr is for whichever window receives it; otherwise close and zoom act
// only when infoPtr is this window. Resize doesn't look at forMe.
void TWindow::HandleCommand(TEvent& event) {
  bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
  switch (event.message.command) {
    case cmResize:
      if ((flags & (wfMove | wfGrow)) != 0 && owner != nullptr) {
        TPoint min, max;
        SizeLimits(min, max);
        // wfMove and wfGrow have the same values as dmDragMove and dmDragGrow, so they can be
        // merged straight into the mode: the default dragMode 0x20 with both flags gives 0x23.
        // Keep the two enums in step.
        DragView(event, dragMode | (flags & (wfMove | wfGrow)), owner->GetExtent(), min, max);
        ClearEvent(event);
      }
      break;
    case cmClose:
      if ((flags & wfClose) != 0 && forMe) {
        ClearEvent(event);
        // A modal window closes by cancelling its modal loop.
        if ((state & sfModal) == 0) {
          Close();
        } else {
          PutEvent(TEvent::Message(evCommand, cmCancel));
        }
      }
      break;
    case cmZoom:
      if ((flags & wfZoom) != 0 && forMe) {
        Zoom();
        ClearEvent(event);
      }
      break;
    default: break;
  }
}

// The nested SetState(sfActive) ends at the early return, since it lacks sfSelected. The command
// set is shared by the application, and flags pick what is enabled and later disabled. Dropping
// wfZoom while the window is selected would therefore leave cmZoom enabled afterwards.
void TWindow::SetState(std::uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if ((aState & sfSelected) == 0) return;
  SetState(sfActive, enable);
  TCommandSet windowCommands{cmNext, cmPrev};
  if (flags & (wfGrow | wfMove)) windowCommands += cmResize;
  if (flags & wfClose) windowCommands += cmClose;
  if (flags & wfZoom) windowCommands += cmZoom;
  if (enable) {
    EnableCommands(windowCommands);
  } else {
    DisableCommands(windowCommands);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = minWinSize;
}

TPalette& TWindow::GetPalette() {
  static TPalette palettes[] = {
      TPalette("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"),
      TPalette("\x10\x11\x12\x13\x14\x15\x16\x17"),
      TPalette("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"),
  };
  // palette is a public field, so the index is checked first; a value such as 7 falls back to
  // entry 0. The returned object is static and shared by the windows using that scheme.
  bool known = palette >= wpBlueWindow && palette <= wpGrayWindow;
  return palettes[known ? palette : 0];
}

// ---- Stored form ----

namespace {

void WriteRect(TStream& out, const TRect& r) {
  for (int value : {r.a.x, r.a.y, r.b.x, r.b.y}) out.WriteWord(static_cast<std::uint16_t>(value));
}

TRect ReadRect(TStream& in) {
  int values[4];
  // The cast through int16_t restores the sign: -3 is stored as 0xFFFD and comes back as -3. The
  // loop also fixes the reading order, which calls placed directly in the constructor's arguments
  // would not.
  for (int& value : values) value = static_cast<std::int16_t>(in.ReadWord());
  return TRect(values[0], values[1], values[2], values[3]);
}

bool Plausible(const TRect& r) {
  auto inRange = [](int value) { return value > -maxViewWidth && value < maxViewWidth; };
  return inRange(r.a.x) && inRange(r.a.y) && inRange(r.b.x) && inRange(r.b.y) && r.a.x <= r.b.x &&
         r.a.y <= r.b.y;
}

}  // namespace

// No frame is inserted here. Load appends the stored frame with the other subviews, and an extra
// one in front would shift every stored position.
TWindow::TWindow(TStreamableInit) : TGroup(TRect()), number(wnNoNumber) {}

void TWindow::Store(TStream& out) const {
  TGroup::Store(out);
  out.WriteByte(flags);
  WriteRect(out, zoomRect);
  out.WriteWord(static_cast<std::uint16_t>(number));
  out.WriteWord(static_cast<std::uint16_t>(palette));
  out.WriteLongString(title);
  // The group's part already holds the frame object, so only its position is written. Load must
  // read the fields in this same order.
  StoreSubview(out, frame);
}

void TWindow::Load(TStream& in) {
  TGroup::Load(in);
  std::uint8_t storedFlags = in.ReadByte();
  TRect storedZoom = ReadRect(in);
  auto storedNumber = static_cast<std::int16_t>(in.ReadWord());
  auto storedPalette = static_cast<std::int16_t>(in.ReadWord());
  std::string storedTitle = in.ReadLongString();
  TFrame* storedFrame = LoadSubview<TFrame>(in);
  // The window's own fields are assigned only after the reads and range checks succeed. The
  // group's part has already been loaded by then and is not undone.
  if (!in.Ok()) return;
  bool sound = Plausible(storedZoom) && storedNumber >= 0 && storedPalette >= wpBlueWindow &&
               storedPalette <= wpGrayWindow;
  if (!sound) return RejectForm(in);
  flags = storedFlags;
  zoomRect = storedZoom;
  number = storedNumber;
  palette = storedPalette;
  title = std::move(storedTitle);
  frame = storedFrame;
}
