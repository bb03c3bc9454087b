// A clock gadget: the terminal's local time as hh:mm:ss, repainted only when
// the second changes.
#pragma once

#include <string>

#include "framework/core/view.h"

class TClockView : public TView {
 public:
  explicit TClockView(const TRect& bounds);

  void Draw() override;
  TPalette& GetPalette() override;
  /// Reads the time (call it from the application's idle work); asks for a
  /// repaint when the text changed.
  void Update();

  /// The time shown, "hh:mm:ss".
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
