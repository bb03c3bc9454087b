// Where a dialog or an open menu box stands while the screen changes size:
// it keeps its own size and the place it was given, moved up and left only
// as far as it needs to fit and never past its owner's top-left corner, so
// one that does not fit is clipped on the right and bottom and comes back
// whole, where it was, once it fits again.
#pragma once

#include <optional>

#include "framework/core/objects.h"

class TView;

class TKeptPlacement {
 public:
  /// The bounds for `view` in its owner's new size (from CalcBounds).
  TRect Place(const TView& view);
  /// After `view`'s bounds changed: a change Place did not make (the user
  /// moved it) is its new place.
  void Placed(const TView& view);

 private:
  std::optional<TPoint> home_;
  bool placing_ = false;
};
