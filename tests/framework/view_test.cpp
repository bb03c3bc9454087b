// The base view: colour mapping through the owners' palettes, how views
// follow their owner's size by grow mode, size limits, and Z order.
#include "framework/core/view.h"

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace {

class TPaletteGroup : public TGroup {
 public:
  TPaletteGroup(const TRect& bounds, std::string_view entries) : TGroup(bounds), palette_(entries) {}
  TPalette& GetPalette() override { return palette_; }

 private:
  TPalette palette_;
};

class TPaletteView : public TView {
 public:
  TPaletteView(const TRect& bounds, std::string_view entries) : TView(bounds), palette_(entries) {}
  TPalette& GetPalette() override { return palette_; }

 private:
  TPalette palette_;
};

TEST(ViewColor, IndexesMapThroughEveryOwnerUpToTheApplication) {
  AppFixture f;
  auto* group = new TPaletteGroup(TRect(0, 0, 10, 5), std::string("\x05\x06\x00", 3));
  auto* view = new TPaletteView(TRect(0, 0, 5, 1), "\x02\x03\x04");
  auto* plain = new TView(TRect(0, 1, 5, 2));
  group->Insert(view);
  group->Insert(plain);
  TProgram::DeskTop()->Insert(group);
  struct Case {
    TView* view;
    std::uint8_t color;
    std::uint8_t attr;
  };
  const Case cases[] = {
      {view, 1, 0x28},      // 1 -> 2 -> 6 -> application entry 6
      {view, 2, errorAttr}, // 2 -> 3 -> 0: a hole in the group's palette
      {view, 3, errorAttr}, // 3 -> 4: beyond the group's three entries
      {view, 4, errorAttr}, // beyond the view's own palette
      {view, 0, errorAttr},
      {plain, 1, 0x20},     // no palette of its own: 1 -> 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.color));
    EXPECT_EQ(c.view->MapColor(c.color), c.attr);
  }
  EXPECT_EQ(view->GetColor(0x0101), 0x2828);
}

TEST(ViewColor, ThePlainViewDrawsItsFirstColour) {
  AppFixture f;
  auto* window = f.AddWindow(TRect(0, 0, 20, 6), "");
  window->Insert(new TView(TRect(2, 2, 6, 3)));
  EXPECT_EQ(f.Text(2, 3, 4), "    ");
  EXPECT_EQ(f.Attr(2, 3), 0x17);  // window entry 1: application entry 8
}

TEST(ViewLayout, GrowModesFollowTheOwnersNewSize) {
  TFrameworkState state;
  struct Case {
    std::uint8_t growMode;
    TRect bounds;
  };
  // The owner goes from 80 x 25 to 100 x 30; the view starts at
  // (10,5)-(20,10). Relative growth scales with rounding: 10 * 100 / 80
  // is 12.5 -> 13, 20 -> 25, 5 * 30 / 25 = 6, 10 -> 12.
  const Case cases[] = {
      {0, TRect(10, 5, 20, 10)},
      {gfGrowHiX | gfGrowHiY, TRect(10, 5, 40, 15)},
      {gfGrowLoX | gfGrowHiX, TRect(30, 5, 40, 10)},
      {gfGrowAll, TRect(30, 10, 40, 15)},
      {gfGrowAll | gfGrowRel, TRect(13, 6, 25, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.growMode));
    TGroup owner(TRect(0, 0, 80, 25));
    auto* view = new TView(TRect(10, 5, 20, 10));
    view->growMode = c.growMode;
    owner.Insert(view);
    owner.ChangeBounds(TRect(0, 0, 100, 30));
    EXPECT_EQ(view->GetBounds(), c.bounds);
  }
}

TEST(ViewLayout, ScaledViewsPushedOutByTheirMinimumMoveBackInside) {
  TFrameworkState state;
  TGroup owner(TRect(0, 0, 80, 25));
  auto* window = new TWindow(TRect(60, 10, 80, 25), "", wnNoNumber);  // already minimal-ish
  owner.Insert(window);
  owner.ChangeBounds(TRect(0, 0, 20, 10));
  // Scaled: (15,4)-(20,10), then widened to 16 columns: (15,4)-(31,10),
  // then moved left to end at the owner's right edge.
  EXPECT_EQ(window->GetBounds(), TRect(4, 4, 20, 10));
  owner.ChangeBounds(TRect(0, 0, 10, 4));  // smaller than the window: kept at the left
  EXPECT_EQ(window->GetBounds().a, (TPoint{0, 0}));
}

TEST(ViewLayout, LocateKeepsTheSizeLimits) {
  AppFixture f;
  TWindow* window = f.AddWindow(TRect(0, 0, 20, 8), "");
  window->Locate(TRect(5, 5, 10, 7));
  EXPECT_EQ(window->GetBounds(), TRect(5, 5, 21, 11));  // at least 16 x 6
  window->Locate(TRect(0, 0, 200, 200));
  EXPECT_EQ(window->size, (TPoint{80, 23}));  // at most the desktop
}

TEST(ViewOrder, PutInFrontOfReordersAndReselects) {
  AppFixture f;
  TWindow* a = f.AddWindow(TRect(0, 0, 20, 8), "A");
  TWindow* b = f.AddWindow(TRect(2, 2, 22, 10), "B");
  EXPECT_EQ(b->NextView(), a);
  EXPECT_EQ(a->PrevView(), b);
  b->PutInFrontOf(TProgram::DeskTop()->background);
  EXPECT_EQ(TProgram::DeskTop()->First(), a);
  EXPECT_EQ(TProgram::DeskTop()->current, a);
  EXPECT_EQ(b->NextView(), TProgram::DeskTop()->background);
  EXPECT_EQ(TProgram::DeskTop()->background->NextView(), nullptr);
}

TEST(ViewLifetime, DestroyedViewsLeaveAtOnceAndAreDeletedLater) {
  AppFixture f;
  TWindow* window = f.AddWindow(TRect(0, 0, 20, 8), "");
  TView::Destroy(window);
  EXPECT_FALSE(TProgram::DeskTop()->Holds(window));
  EXPECT_EQ(TProgram::DeskTop()->current, nullptr);
  f.Pump();  // deleted here; the sanitizer build checks it happens once
}

}  // namespace
