// The mouse options dialog: a slider for the double-click interval, which
// takes effect as it moves, and the reverse-buttons check box, whose data
// is the dialog's record (a bool, as the reversed-buttons setting is).
#pragma once

#include <cstdint>

#include "framework/dialogs/dialog.h"

class TCheckBoxes;
class TScrollBar;

/// The slider's range of the double-click interval, in ticks: Fast at the left.
inline constexpr int kMinDoubleDelay = 1;
inline constexpr int kMaxDoubleDelay = 20;

class TMouseDialog : public TDialog {
 public:
  TMouseDialog();

  void HandleEvent(TEvent& event) override;
  /// Puts the double-click interval back as it was when the dialog ends with cmCancel.
  std::uint16_t Execute() override;

  std::size_t DataSize() override { return sizeof(bool); }
  void GetData(void* record) override;
  void SetData(const void* record) override;
  std::size_t DataAlignment() override { return alignof(bool); }

  TScrollBar* delayBar = nullptr;
  TCheckBoxes* reverseBox = nullptr;

 private:
  std::uint16_t oldDelay;
};
