// A window's border: title, number, close and zoom boxes and resize corner,
// double lines when the window is active, single when passive or dragged;
// mouse clicks on it close, zoom, move and resize the window.
#pragma once

#include "framework/core/view.h"

class TWindow;

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  const char* StreamableName() const override { return "TFrame"; }

 private:
  TWindow* Window() const;
  void DrawTop(TDrawBuffer& buffer, TWindow* window, std::uint16_t frameColors,
               std::uint8_t titleColor, bool active);
  void DrawBottom(TDrawBuffer& buffer, TWindow* window, std::uint16_t frameColors, bool active);
  void TrackCloseBox(TEvent& event, TWindow* window);
  void DragWindow(TEvent& event, TWindow* window, std::uint8_t mode);
};
