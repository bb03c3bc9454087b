// A vertical or horizontal scroll bar: arrows, page areas and a draggable
// thumb over a value range; every change of value is broadcast to the
// owner as cmScrollBarChanged.
#pragma once

#include "framework/core/view.h"

// Parts of a scroll bar, as the mouse finds them.
enum : int {
  sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3,
  sbUpArrow = 4, sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8,
};

class TScrollBar : public TView {
 public:
  /// Vertical when one column wide, else horizontal.
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;

  void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void SetRange(int aMin, int aMax);
  void SetStep(int aPgStep, int aArStep);
  void SetValue(int aValue);
  /// Tells the owner that the value changed.
  virtual void ScrollDraw();
  /// The change that a click on `part` makes.
  int ScrollStep(int part) const;

  const char* StreamableName() const override { return "TScrollBar"; }
  /// The view's part, then value, range, steps and characters.
  void Store(TStream& out) const override;
  void Load(TStream& in) override;

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;
  /// Lower arrow, upper arrow, page area, thumb, area without a range.
  char chars[5];

 private:
  bool Vertical() const { return size.x == 1; }
  int Length() const;
  int ThumbPosition() const;
  int PartAt(TPoint mouse) const;
  void TrackArrowsAndPages(TEvent& event, int part);
  void TrackThumb(TEvent& event);
  bool HandleKey(std::uint16_t keyCode);

  // Where the thumb is drawn while the user drags it, -1 when not.
  int trackedPosition_ = -1;
};
