// The desktop: cascade and tile geometry over its tileable windows, and
// cycling through windows with cmNext and cmPrev.
#include "framework/core/desktop.h"

#include <gtest/gtest.h>

#include <vector>

#include "app_fixture.h"

namespace {

// Builds windows in a known back-to-front order, rearranges them and compares the result with
// exact bounds or with the order of the desktop's subviews. Arranging is tried both by direct
// calls to the desktop and by commands pumped through the application; cycling goes through
// commands only. The error test works without an application and counts calls to TileError
// instead.
struct DesktopFixture : AppFixture {
  /// `count` tileable windows, inserted back to front.
  std::vector<TWindow*> AddTileable(int count) {
    std::vector<TWindow*> windows;
    for (int i = 0; i < count; ++i) {
      TWindow* window = AddWindow(TRect(i, i, i + 20, i + 8), "");
      window->options |= ofTileable;
      windows.push_back(window);
    }
    return windows;
  }
};

TEST(DesktopArrange, CascadeOffsetsEachWindowByOneFromTheBackOne) {
  DesktopFixture f;
  std::vector<TWindow*> windows = f.AddTileable(3);
  TWindow* plain = f.AddWindow(TRect(5, 5, 25, 12), "");  // not tileable
  // This window is tileable, so only being hidden can keep it out. Neither it nor the plain one
  // uses up a step of the cascade: the third tileable window still starts at offset 2.
  TWindow* hidden = f.AddTileable(1).front();
  hidden->Hide();
  TProgram::DeskTop()->Cascade(TProgram::DeskTop()->GetExtent());
  EXPECT_EQ(windows[0]->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(windows[1]->GetBounds(), TRect(1, 1, 80, 23));
  EXPECT_EQ(windows[2]->GetBounds(), TRect(2, 2, 80, 23));
  EXPECT_EQ(plain->GetBounds(), TRect(5, 5, 25, 12));
  EXPECT_EQ(hidden->GetBounds(), TRect(0, 0, 20, 8));
}

TEST(DesktopArrange, TileMakesAGridAsSquareAsPossible) {
  // Windows fill a column downwards from the back one, then go on to the next column. Row edges
  // are rounded down: three rows of 23 lines break at 23 / 3 = 7 and 46 / 3 = 15, giving heights
  // of 7, 8 and 8. With five windows the odd one goes to the right-hand column.
  struct Case {
    int count;
    std::vector<TRect> bounds;  // back window first
  };
  // The desktop is 80 x 23. Two or three windows stack in one column;
  // five give a column of two and a column of three.
  const Case cases[] = {
      {1, {TRect(0, 0, 80, 23)}},
      {2, {TRect(0, 0, 80, 11), TRect(0, 11, 80, 23)}},
      {3, {TRect(0, 0, 80, 7), TRect(0, 7, 80, 15), TRect(0, 15, 80, 23)}},
      {4, {TRect(0, 0, 40, 11), TRect(0, 11, 40, 23), TRect(40, 0, 80, 11), TRect(40, 11, 80, 23)}},
      {5,
       {TRect(0, 0, 40, 11), TRect(0, 11, 40, 23), TRect(40, 0, 80, 7), TRect(40, 7, 80, 15),
        TRect(40, 15, 80, 23)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    DesktopFixture f;
    std::vector<TWindow*> windows = f.AddTileable(c.count);
    TProgram::DeskTop()->Tile(TProgram::DeskTop()->GetExtent());
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(windows[static_cast<std::size_t>(i)]->GetBounds(), c.bounds[static_cast<std::size_t>(i)])
          << "window " << i;
    }
  }
}

TEST(DesktopArrange, TooSmallAnAreaIsATileError) {
  // Declared before the desktop, so the state exists when the desktop is built and outlives it
  // when the test ends.
  TFrameworkState state;
  struct TCountingDesktop : TDesktop {
    using TDesktop::TDesktop;
    void TileError() override { ++errors; }
    int errors = 0;
  };
  TCountingDesktop desktop(TRect(0, 0, 80, 23));
  for (int i = 0; i < 4; ++i) {
    auto* window = new TWindow(TRect(0, 0, 20, 8), "", wnNoNumber);
    window->options |= ofTileable;
    desktop.Insert(window);
  }
  // Four windows make a grid of two by two, and one cell split in two leaves no whole row or
  // column.
  desktop.Tile(TRect(0, 0, 1, 1));
  // The height is ample, so the width alone must fail: the fourth window would start at column 3
  // and have 15 columns left.
  desktop.Cascade(TRect(0, 0, 18, 30));  // narrower than 16 + 4 windows
  EXPECT_EQ(desktop.errors, 2);
  // The front window keeps its old bounds, so a refused arrangement has not moved it on the way.
  EXPECT_EQ(desktop.First()->GetBounds(), TRect(0, 0, 20, 8));
}

TEST(DesktopArrange, TileAndCascadeCommandsUseTheWholeDesktop) {
  DesktopFixture f;
  std::vector<TWindow*> windows = f.AddTileable(2);
  f.app.PutEvent(TEvent::Message(evCommand, cmTile));
  f.Pump();
  EXPECT_EQ(windows[1]->GetBounds(), TRect(0, 11, 80, 23));
  f.app.PutEvent(TEvent::Message(evCommand, cmCascade));
  f.Pump();
  EXPECT_EQ(windows[1]->GetBounds(), TRect(1, 1, 80, 23));
}

TEST(DesktopCycle, NextBringsTheBackWindowForwardAndPrevSendsTheFrontOneBack) {
  DesktopFixture f;
  TWindow* a = f.AddWindow(TRect(0, 0, 20, 8), "A");
  TWindow* b = f.AddWindow(TRect(2, 2, 22, 10), "B");
  TWindow* c = f.AddWindow(TRect(4, 4, 24, 12), "C");
  // Lists titles from front to back; the cast skips the background, which is a subview but no
  // window.
  auto order = [&] {
    std::string names;
    for (TView* view : TProgram::DeskTop()->Subviews()) {
      if (auto* window = dynamic_cast<TWindow*>(view)) names += window->title;
    }
    return names;
  };
  ASSERT_EQ(order(), "CBA");
  f.app.PutEvent(TEvent::Message(evCommand, cmNext));
  f.Pump();
  EXPECT_EQ(order(), "ACB");
  EXPECT_EQ(TProgram::DeskTop()->current, a);
  f.app.PutEvent(TEvent::Message(evCommand, cmNext));
  f.Pump();
  EXPECT_EQ(order(), "BAC");
  // B, now in front, goes behind C, which undoes the second cmNext. It must still stay in front of
  // the background, as the last check confirms.
  f.app.PutEvent(TEvent::Message(evCommand, cmPrev));
  f.Pump();
  EXPECT_EQ(order(), "ACB");
  EXPECT_EQ(TProgram::DeskTop()->current, a);
  EXPECT_TRUE(a->GetState(sfActive));
  EXPECT_FALSE(b->GetState(sfActive));
  EXPECT_FALSE(c->GetState(sfActive));
  EXPECT_EQ(TProgram::DeskTop()->Last(), TProgram::DeskTop()->background);
}

}  // namespace
