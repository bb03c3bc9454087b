// The watcher of a long run: quiet for the first second, then a box, then
// Esc ends the run; other keys do not.
#include "environment/run_progress.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "framework/terminal/key_codes.h"
#include "framework/terminal/memory_terminal.h"

namespace {

bool ScreenHas(const MemoryTerminal& terminal, const std::string& text) {
  for (int y = 0; y < terminal.Rows(); ++y)
    if (Cp866ToUtf8(terminal.RowText(y)).find(text) != std::string::npos) return true;
  return false;
}

TEST(RunProgressTest, AfterASecondABoxShowsAndEscEndsTheRun) {
  MemoryTerminal terminal(80, 25);
  TRunProgress progress(terminal);
  terminal.AdvanceClock(TRunProgress::kQuietMilliseconds - 1);
  EXPECT_FALSE(progress());
  EXPECT_FALSE(ScreenHas(terminal, "Esc cancels the run"));

  terminal.AdvanceClock(1);
  terminal.PushKey('x');  // dropped: only Esc speaks to a run
  EXPECT_FALSE(progress());
  EXPECT_TRUE(ScreenHas(terminal, "Running the scheme..."));
  EXPECT_TRUE(ScreenHas(terminal, "Esc cancels the run"));
  EXPECT_FALSE(progress.Cancelled());

  terminal.PushKey(kbEsc);
  EXPECT_FALSE(progress()) << "the keyboard is looked at only every few tens of milliseconds";
  terminal.AdvanceClock(TRunProgress::kLookMilliseconds);
  EXPECT_TRUE(progress());
  EXPECT_TRUE(progress.Cancelled());
}

}  // namespace
