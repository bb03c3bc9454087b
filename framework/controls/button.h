// A push button: a title with a ~shortcut~ on a shadowed face. Pressing it
// (click, Space, its shortcut, or Enter while it is the default button)
// sends its command; it is disabled while that command is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/view.h"

// clang-format off
enum : std::uint8_t {
  bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
};
// Broadcasts by which a focused button takes over Enter from the default
// button and gives it back.
enum : std::uint16_t { cmGrabDefault = 61, cmReleaseDefault = 62 };
// clang-format on

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view aTitle, std::uint16_t aCommand,
          std::uint8_t aFlags);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;

  /// Sends the command: as a command event from this button, or with
  /// bfBroadcast as a broadcast to the owner.
  virtual void Press();
  /// A focused non-default button answers Enter in place of the default one.
  void MakeDefault(bool enable);
  bool AmDefault() const { return amDefault_; }

  std::string title;
  std::uint16_t command;
  std::uint8_t flags;

 private:
  void DrawState(bool down);
  void DrawFace(TDrawBuffer& buffer, int row, bool down);
  std::uint16_t FaceColors();
  void TrackMouse(TEvent& event);
  void HandleBroadcast(TEvent& event);

  bool amDefault_;
  bool down_ = false;  // held down under the mouse
};
