// The clock gadget: the terminal's local time as hh:mm:ss, and a repaint
// only when the second changes.
#include "framework/controls/clock_view.h"

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace {

TEST(ClockView, ShowsTheTimeAndRepaintsOnlyWhenTheSecondChanges) {
  AppFixture f;
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 22;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  f.terminal.SetLocalTime(time);
  auto* clock = new TClockView(TRect(71, 0, 80, 1));
  f.app.Insert(clock);
  EXPECT_EQ(f.Text(71, 0, 9), "09:05:07 ");
  EXPECT_EQ(f.Attr(71, 0), 0x70);  // the menu bar's normal colour

  f.terminal.AdvanceClock(999);
  clock->Update();
  EXPECT_FALSE(TView::repaintRequested);
  f.terminal.AdvanceClock(1);
  clock->Update();
  EXPECT_TRUE(TView::repaintRequested);
  EXPECT_EQ(f.Text(71, 0, 9), "09:05:08 ");
}

TEST(ClockView, RollsOverAtMidnight) {
  AppFixture f;
  std::tm time{};
  time.tm_year = 126;
  time.tm_mday = 1;
  time.tm_hour = 23;
  time.tm_min = 59;
  time.tm_sec = 59;
  f.terminal.SetLocalTime(time);
  auto* clock = new TClockView(TRect(0, 0, 9, 1));
  f.app.Insert(clock);
  f.terminal.AdvanceClock(1000);
  clock->Update();
  EXPECT_EQ(clock->Text(), "00:00:00");
}

}  // namespace
