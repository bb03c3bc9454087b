// The mouse options dialog's layout and the link between its slider and
// the double-click interval.
#include "framework/dialogs/mouse_dialog.h"

#include <algorithm>

#include "framework/controls/button.h"
#include "framework/controls/check_boxes.h"
#include "framework/controls/label.h"
#include "framework/controls/static_text.h"
#include "framework/core/framework_state.h"
#include "framework/core/mouse_settings.h"
#include "framework/core/scroll_bar.h"

// Lets the user try a double-click interval while the dialog is open. The constructor saves the
// current setting, a change broadcast by the slider overwrites it, and Execute puts the saved
// value back on cancel. The reverse-buttons choice changes no setting here; it travels through
// GetData and SetData.
TMouseDialog::TMouseDialog()
    : TDialog(TRect(0, 0, 34, 12), "Mouse options"), oldDelay(Framework().mouse.doubleDelay) {
  options |= ofCentered;
  delayBar = new TScrollBar(TRect(3, 4, 31, 5));
  delayBar->options |= ofSelectable;
  delayBar->SetParams(std::clamp<int>(Framework().mouse.doubleDelay, kMinDoubleDelay, kMaxDoubleDelay),
                      kMinDoubleDelay, kMaxDoubleDelay, 4, 1);
  Insert(delayBar);
  Insert(new TLabel(TRect(2, 2, 23, 3), "~M~ouse double click", delayBar));
  Insert(new TStaticText(TRect(3, 3, 31, 4), "Fast       Medium      Slow"));
  reverseBox = new TCheckBoxes(TRect(3, 6, 31, 7), {"~R~everse mouse buttons"});
  Insert(reverseBox);
  Insert(new TButton(TRect(9, 9, 19, 11), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(21, 9, 31, 11), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
}

void TMouseDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  // infoPtr names the sender, so a change of another scroll bar is left alone.
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      event.message.infoPtr == delayBar) {
    Framework().mouse.doubleDelay = static_cast<std::uint16_t>(delayBar->value);
    ClearEvent(event);
  }
}

std::uint16_t TMouseDialog::Execute() {
  std::uint16_t result = TDialog::Execute();
  // oldDelay was taken before the constructor's clamp, so a setting of 30 comes back as 30
  // although the slider started at 20.
  if (result == cmCancel) Framework().mouse.doubleDelay = oldDelay;
  return result;
}

void TMouseDialog::GetData(void* record) {
  *static_cast<bool*>(record) = (reverseBox->value & 1) != 0;
}

void TMouseDialog::SetData(const void* record) {
  reverseBox->value = *static_cast<const bool*>(record) ? 1 : 0;
  // The value was written straight into the control, so its picture has to be redrawn here.
  reverseBox->DrawView();
}
