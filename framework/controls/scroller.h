// A view onto a larger area (text of a help topic, a listing): it shows the
// part that starts at `delta` and follows a horizontal and a vertical
// scroll bar, which it keeps in step with the area's size.
#pragma once

#include "framework/core/view.h"

class TScrollBar;

class TScroller : public TView {
 public:
  /// Either bar may be nullptr.
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  /// Follows the bars' values; called when one of them changed.
  virtual void ScrollDraw();
  /// Shows the area from column x, row y.
  void ScrollTo(int x, int y);
  /// The area is x columns by y rows.
  void SetLimit(int x, int y);

  void ChangeBounds(const TRect& bounds) override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;

  TPoint delta;
  TPoint limit;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 private:
  void ShowBar(TScrollBar* bar);
};
