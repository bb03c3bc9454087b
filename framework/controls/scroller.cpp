// Keeping a scroller's origin, its cursor and its scroll bars in step.
// Colours: 1 normal text, 2 selected text.
#include "framework/controls/scroller.h"

#include "framework/core/group.h"
#include "framework/core/scroll_bar.h"

// Shows part of a larger area, with delta as its origin. Where a bar exists its value decides, and
// ScrollDraw copies it into delta; without one, ScrollTo sets delta itself. SetLimit gives the
// bars their ranges, and a bar's change comes back as a broadcast that leads to ScrollDraw.
TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
}

void TScroller::ScrollDraw() {
  TPoint now{hScrollBar != nullptr ? hScrollBar->value : delta.x,
             vScrollBar != nullptr ? vScrollBar->value : delta.y};
  if (now == delta) return;
  // The cursor stays on the same place of the area.
  SetCursor(cursor.x + delta.x - now.x, cursor.y + delta.y - now.y);
  delta = now;
  DrawView();
}

void TScroller::ScrollTo(int x, int y) {
  if (hScrollBar != nullptr) {
    hScrollBar->SetValue(x);
  } else {
    delta.x = x;
  }
  if (vScrollBar != nullptr) {
    vScrollBar->SetValue(y);
  } else {
    delta.y = y;
  }
  ScrollDraw();
  // Needed when delta was set directly: ScrollDraw then sees no difference and returns without
  // drawing.
  DrawView();
}

void TScroller::SetLimit(int x, int y) {
  limit = TPoint{x, y};
  if (hScrollBar != nullptr) {
    hScrollBar->SetParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
  }
  if (vScrollBar != nullptr) {
    // The last origin still fills the view: 200 rows in a view of 20 give a maximum of 180 and a
    // page step of 19.
    vScrollBar->SetParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
  }
}

void TScroller::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // The bars' ranges and page steps depend on the view's size, so the same limit is applied again.
  SetLimit(limit.x, limit.y);
}

TPalette& TScroller::GetPalette() {
  static TPalette palette("\x06\x07");
  return palette;
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseWheel && vScrollBar != nullptr) {
    vScrollBar->HandleEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
             event.message.infoPtr != nullptr &&
             (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
    ScrollDraw();
  }
}

void TScroller::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if ((aState & (sfActive | sfSelected)) != 0) {
    ShowBar(hScrollBar);
    ShowBar(vScrollBar);
  }
}

void TScroller::ShowBar(TScrollBar* bar) {
  if (bar == nullptr) return;
  // The bars show only while the scroller is selected in an active window.
  if (GetState(sfActive | sfSelected)) {
    bar->Show();
  } else {
    bar->Hide();
  }
}
