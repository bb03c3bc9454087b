// Scrollers: the shown part follows the scroll bars, the bars follow the
// area's size, and the bars show only while the scroller is active.
#include "framework/controls/scroller.h"

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "framework/core/scroll_bar.h"

namespace {

// Shows row numbers of a tall area: "row N" on each line.
class TRowScroller : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    for (int y = 0; y < size.y; ++y) {
      TDrawBuffer buffer;
      buffer.MoveChar(0, ' ', MapColor(1), size.x);
      buffer.MoveStr(0, "row " + std::to_string(delta.y + y), MapColor(1));
      WriteLine(0, y, size.x, 1, buffer);
    }
  }
};

// A window at desktop (0,0)-(30,12): the scroller fills its inside, ten
// rows from screen row 2, next to a vertical bar.
struct ScrollerFixture : AppFixture {
  ScrollerFixture() {
    window = AddWindow(TRect(0, 0, 30, 12), "");
    bar = window->StandardScrollBar(sbVertical);
    scroller = new TRowScroller(TRect(1, 1, 29, 11), nullptr, bar);
    window->Insert(scroller);
    scroller->SetLimit(28, 50);
  }
  TWindow* window;
  TScrollBar* bar;
  TRowScroller* scroller;
};

TEST(Scroller, BarsTakeTheRangeAndPageOfTheArea) {
  ScrollerFixture f;
  EXPECT_EQ(f.bar->maxVal, 40);  // 50 rows, 10 shown
  EXPECT_EQ(f.bar->pgStep, 9);
  EXPECT_EQ(f.Text(1, 2, 6), "row 0 ");
  EXPECT_EQ(f.Attr(1, 2), 0x1E);  // window entry 6: normal text
}

TEST(Scroller, ShownRowsFollowTheBarAndTheWheel) {
  ScrollerFixture f;
  f.terminal.PushClick(29, 10);  // page area below the thumb
  f.Pump();
  EXPECT_EQ(f.scroller->delta.y, 9);
  EXPECT_EQ(f.Text(1, 2, 6), "row 9 ");
  f.terminal.PushMouse(TMouseAction::WheelDown, 10, 5, 0);
  f.Pump();
  EXPECT_EQ(f.Text(1, 2, 6), "row 12");
  f.scroller->ScrollTo(0, 100);
  EXPECT_EQ(f.scroller->delta.y, 40);
}

TEST(Scroller, CursorStaysOnItsPlaceOfTheArea) {
  ScrollerFixture f;
  f.scroller->SetCursor(2, 5);
  f.scroller->ScrollTo(0, 3);
  EXPECT_EQ(f.scroller->cursor, (TPoint{2, 2}));
}

TEST(Scroller, BarsHideWhileTheWindowIsNotActive) {
  ScrollerFixture f;
  EXPECT_TRUE(f.bar->GetState(sfVisible));
  f.AddWindow(TRect(40, 0, 70, 10), "");
  EXPECT_FALSE(f.bar->GetState(sfVisible));
  f.window->Select();
  EXPECT_TRUE(f.bar->GetState(sfVisible));
}

}  // namespace
