// Placement of views that keep their designed geometry across resizes.
#include "framework/core/kept_placement.h"

#include <algorithm>

#include "framework/core/group.h"

// Clamps a remembered home into the owner's present size and sets placing_, so the Placed call
// that follows keeps home_. Home x 50 and width 40 give 40 in 80 columns, but 50 again in 120.
TRect TKeptPlacement::Place(const TView& view) {
  if (!home_) home_ = view.origin;
  const TPoint room = view.owner != nullptr ? view.owner->size : view.size;
  const TPoint at{std::max(0, std::min(home_->x, room.x - view.size.x)),
                  std::max(0, std::min(home_->y, room.y - view.size.y))};
  placing_ = true;
  return TRect(at, at + view.size);
}

void TKeptPlacement::Placed(const TView& view) {
  if (!placing_) home_ = view.origin;
  placing_ = false;
}
