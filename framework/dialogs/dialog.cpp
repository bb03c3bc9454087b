// Dialog keys (Esc, Enter), the commands that end a modal dialog and the
// dialog palettes, which map the 32 control colours onto the application's
// grey (32-63), blue (64-95) or cyan (96-127) dialog entries.
#include "framework/dialogs/dialog.h"

#include <algorithm>
#include <string>

#include "framework/terminal/key_codes.h"

namespace {

// Palette entries `first`, `first` + 1, ... for the 32 dialog colours.
TPalette DialogPalette(int first) {
  std::string entries;
  for (int i = 0; i < 32; ++i) entries += static_cast<char>(first + i);
  return TPalette(entries);
}

bool EndsDialog(std::uint16_t command) {
  return command == cmOK || command == cmCancel || command == cmYes || command == cmNo;
}

}  // namespace

TDialog::TDialog(const TRect& bounds, std::string_view aTitle)
    : TWindow(bounds, aTitle, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = dpGrayDialog;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown) {
    HandleKey(event);
  } else if (event.what == evCommand && EndsDialog(event.message.command) &&
             (state & sfModal) != 0) {
    EndModal(event.message.command);
    ClearEvent(event);
  }
}

// Keys that no control took: Esc cancels, Enter asks the default button.
void TDialog::HandleKey(TEvent& event) {
  switch (event.keyDown.keyCode) {
    case kbEsc:
      PutEvent(TEvent::Message(evCommand, cmCancel));
      ClearEvent(event);
      break;
    case kbEnter:
      // Told to this dialog only, so no other dialog's default button hears it.
      ClearEvent(event);
      Message(this, evBroadcast, cmDefault);
      break;
    default: break;
  }
}

void TDialog::CalcBounds(TRect& bounds, TPoint) { bounds = placement_.Place(*this); }

void TDialog::ChangeBounds(const TRect& bounds) {
  TWindow::ChangeBounds(bounds);
  placement_.Placed(*this);
}

void TDialog::SizeLimits(TPoint& min, TPoint& max) {
  TWindow::SizeLimits(min, max);
  if (flags & wfGrow) return;
  min = TPoint{std::min(min.x, size.x), std::min(min.y, size.y)};
  max = TPoint{std::max(max.x, size.x), std::max(max.y, size.y)};
}

bool TDialog::Valid(std::uint16_t command) {
  return command == cmCancel || TWindow::Valid(command);
}

std::uint16_t TDialog::Execute() {
  std::uint16_t result = TWindow::Execute();
  if (result == cmOK) Message(this, evBroadcast, cmRecordHistory);
  return result;
}

TPalette& TDialog::GetPalette() {
  static TPalette palettes[] = {DialogPalette(64), DialogPalette(96), DialogPalette(32)};
  bool known = palette >= dpBlueDialog && palette <= dpGrayDialog;
  return palettes[known ? palette : static_cast<short>(dpGrayDialog)];
}
