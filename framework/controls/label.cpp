// Label drawing and the ways it hands the focus to its control. Colours:
// 1 normal, 2 lit, 3 normal shortcut, 4 lit shortcut.
#include "framework/controls/label.h"

#include "framework/core/group.h"
#include "framework/controls/hot_key.h"

// Passes a click or a shortcut key on as focus for link. HandleEvent sends both through FocusLink,
// and on focus broadcasts it updates light_, from which Draw picks its colours. The constructor's
// flags bring in the broadcasts and the keys before and after the focused view.
TLabel::TLabel(const TRect& bounds, std::string_view aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink) {
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette& TLabel::GetPalette() {
  static TPalette palette("\x07\x08\x09\x09");
  return palette;
}

void TLabel::Draw() {
  std::uint16_t colors = GetColor(light_ ? 0x0402 : 0x0301);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', static_cast<std::uint8_t>(colors & 0xFF), size.x);
  WriteLine(0, 1, size.x, size.y - 1, buffer);
  buffer.MoveCStr(1, text, colors);
  WriteLine(0, 0, size.x, 1, buffer);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink(event);
  } else if (event.what == evKeyDown) {
    // The plain letter counts only after the focused view has passed on the key, so typing in an
    // input line does not trigger it.
    bool plainToo = owner != nullptr && owner->phase == phPostProcess;
    if (IsHotKeyPress(event.keyDown, HotKey(text), plainToo)) FocusLink(event);
  } else if (event.what == evBroadcast && link != nullptr &&
             (event.message.command == cmReceivedFocus ||
              event.message.command == cmReleasedFocus)) {
    bool lit = (link->state & sfFocused) != 0;
    if (lit != light_) {
      light_ = lit;
      DrawView();
    }
  }
}

void TLabel::FocusLink(TEvent& event) {
  if (link != nullptr && (link->options & ofSelectable) != 0 &&
      (link->state & sfDisabled) == 0) {
    link->Focus();
  }
  // The event is used up even when link is missing, disabled or not selectable.
  ClearEvent(event);
}
