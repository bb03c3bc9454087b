// A dialog: a window of controls in one of the three dialog palettes that
// moves by its frame, ends its modal run with the command of the button
// pressed (Esc cancels, Enter presses the default button) and passes a data
// record through its data-carrying controls in insertion order.
#pragma once

#include <string_view>

#include "framework/core/kept_placement.h"
#include "framework/core/window.h"

// clang-format off
enum : short { dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2 };
// clang-format on

class TDialog : public TWindow {
 public:
  /// A grey dialog that can be moved and closed, not resized or zoomed.
  TDialog(const TRect& bounds, std::string_view title);

  void HandleEvent(TEvent& event) override;
  /// Cancelling is always allowed; any other end asks every control.
  bool Valid(std::uint16_t command) override;
  /// Runs modally; when it ends with cmOK the input lines' texts go into
  /// their histories (cmRecordHistory).
  std::uint16_t Execute() override;
  TPalette& GetPalette() override;
  /// A resize of the owner never changes the dialog's size or the place
  /// it was given; it is kept on screen from its top-left corner.
  void CalcBounds(TRect& bounds, TPoint delta) override;
  void ChangeBounds(const TRect& bounds) override;
  /// Moving it keeps its size, however large or small the owner is.
  void SizeLimits(TPoint& min, TPoint& max) override;

 private:
  void HandleKey(TEvent& event);

  TKeptPlacement placement_;
};
