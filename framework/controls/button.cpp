// Button drawing (a face one column narrower and one row shorter than the
// view, with a half-block shadow right of and below it; pressed, the face
// moves onto its shadow) and the ways of pressing it. Colours: 1 normal,
// 2 default, 3 focused, 4 disabled text, 5-7 their shortcuts, 8 shadow.
#include "framework/controls/button.h"

#include <algorithm>

#include "framework/core/group.h"
#include "framework/controls/hot_key.h"
#include "framework/terminal/key_codes.h"

namespace {

constexpr char kShadowTop = '\xDC';     // lower half block beside the first row
constexpr char kShadowSide = '\xDB';    // full block beside further rows
constexpr char kShadowBottom = '\xDF';  // upper half block under the face

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view aTitle, std::uint16_t aCommand,
                 std::uint8_t aFlags)
    : TView(bounds), title(aTitle), command(aCommand), flags(aFlags),
      amDefault_((aFlags & bfDefault) != 0) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!CommandEnabled(command)) state |= sfDisabled;
}

TPalette& TButton::GetPalette() {
  static TPalette palette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F");
  return palette;
}

void TButton::Draw() { DrawState(down_); }

std::uint16_t TButton::FaceColors() {
  if (state & sfDisabled) return GetColor(0x0404);
  if ((state & sfActive) && (state & sfSelected)) return GetColor(0x0703);
  if ((state & sfActive) && amDefault_) return GetColor(0x0602);
  return GetColor(0x0501);
}

void TButton::DrawFace(TDrawBuffer& buffer, int row, bool down) {
  std::uint16_t colors = FaceColors();
  std::uint8_t shadow = MapColor(8);
  int faceWidth = size.x - 1;
  int faceStart = down ? 1 : 0;
  buffer.MoveChar(0, ' ', shadow, size.x);
  buffer.MoveChar(faceStart, ' ', static_cast<std::uint8_t>(colors & 0xFF), faceWidth);
  if (row == (size.y - 2) / 2) {
    int length = CStrLen(title);
    int indent = (flags & bfLeftJust) ? 1 : std::max(0, (faceWidth - length) / 2);
    buffer.MoveCStr(faceStart + indent, title, colors);
  }
  // Drawn last, so a long title never spills onto the shadow.
  if (!down) buffer.MoveChar(faceWidth, row == 0 ? kShadowTop : kShadowSide, shadow, 1);
}

void TButton::DrawState(bool down) {
  TDrawBuffer buffer;
  for (int row = 0; row < size.y - 1; ++row) {
    DrawFace(buffer, row, down);
    WriteLine(0, row, size.x, 1, buffer);
  }
  std::uint8_t shadow = MapColor(8);
  buffer.MoveChar(0, ' ', shadow, size.x);
  if (!down) buffer.MoveChar(1, kShadowBottom, shadow, size.x - 1);
  WriteLine(0, size.y - 1, size.x, 1, buffer);
}

void TButton::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: TrackMouse(event); break;
    case evKeyDown: {
      char hot = HotKey(title);
      bool plainToo = owner != nullptr && owner->phase == phPostProcess;
      bool space = (state & sfFocused) != 0 && event.keyDown.charCode == ' ';
      if (IsHotKeyPress(event.keyDown, hot, plainToo) || space) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast: HandleBroadcast(event); break;
    default: break;
  }
}

// Shows the face pressed while the mouse is over it; presses on release there.
void TButton::TrackMouse(TEvent& event) {
  TRect face = GetExtent();
  face.b.x -= 1;
  face.b.y = std::max(1, face.b.y - 1);
  do {
    bool inside = face.Contains(MakeLocal(event.mouse.where));
    if (inside != down_) {
      down_ = inside;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  if (down_) {
    down_ = false;
    DrawView();
    Press();
  }
  ClearEvent(event);
}

void TButton::HandleBroadcast(TEvent& event) {
  switch (event.message.command) {
    case cmDefault:
      if (amDefault_ && (state & sfDisabled) == 0) {
        Press();
        ClearEvent(event);
      }
      break;
    case cmGrabDefault:
    case cmReleaseDefault:
      if (flags & bfDefault) {
        amDefault_ = event.message.command == cmReleaseDefault;
        DrawView();
      }
      break;
    case cmCommandSetChanged: SetState(sfDisabled, !CommandEnabled(command)); break;
    default: break;
  }
}

void TButton::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive | sfDisabled)) DrawView();
  if (aState & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  if (flags & bfDefault) return;
  Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault_ = enable;
  DrawView();
}

void TButton::Press() {
  if (flags & bfBroadcast) {
    Message(owner, evBroadcast, command, this);
  } else {
    PutEvent(TEvent::Message(evCommand, command, this));
  }
}
