// The clock gadget: the terminal's local time as hh:mm:ss, and a repaint
// only when the second changes.
#include "framework/controls/clock_view.h"
#include "framework/core/framework_state.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "tests/calendar_time.h"

namespace {

TEST(ClockView, ShowsTheTimeAndRepaintsOnlyWhenTheSecondChanges) {
  AppFixture f;
  f.terminal.SetLocalTime(CalendarTime(2026, 12, 22, 9, 5, 7));
  auto* clock = new TClockView(TRect(71, 0, 80, 1));
  f.app.Insert(clock);
  EXPECT_EQ(f.Text(71, 0, 9), "09:05:07 ");
  EXPECT_EQ(f.Attr(71, 0), 0x70);  // the menu bar's normal colour

  f.terminal.AdvanceClock(999);
  clock->Update();
  EXPECT_FALSE(Framework().paint.repaintRequested);
  f.terminal.AdvanceClock(1);
  clock->Update();
  EXPECT_TRUE(Framework().paint.repaintRequested);
  EXPECT_EQ(f.Text(71, 0, 9), "09:05:08 ");
}

TEST(ClockView, RollsOverAtMidnight) {
  AppFixture f;
  f.terminal.SetLocalTime(CalendarTime(2026, 1, 1, 23, 59, 59));
  auto* clock = new TClockView(TRect(0, 0, 9, 1));
  f.app.Insert(clock);
  f.terminal.AdvanceClock(1000);
  clock->Update();
  EXPECT_EQ(clock->Text(), "00:00:00");
}

}  // namespace
