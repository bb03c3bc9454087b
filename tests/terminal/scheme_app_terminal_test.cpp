// The environment in a real terminal: start-up with the menu bar, status
// line and About box through ncurses, Enter and Alt+letters decoded from the
// terminal's bytes, Alt+X quitting with exit code 0 and the shell's screen
// and tty modes back afterwards.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

constexpr const char* kMenuBar = "  File  Edit  Search  Windows  Options  Help";
constexpr const char* kAboutLine = "Интегрированная среда";

class SchemeAppTerminalTest : public TmuxShellTest {
 protected:
  SchemeAppTerminalTest() : TmuxShellTest("quorvex_app_") {}
};

TEST_F(SchemeAppTerminalTest, StartsWithTheAboutBoxAndAltXQuitsGivingTheShellItsTerminalBack) {
  session_->TypeLine("Q='" QUORVEX_BINARY "'; stty -g >before.txt");
  // The marker is typed in two pieces, so only the shell's output shows it whole.
  session_->TypeLine("\"$Q\"; echo \"APP\"\"END $?\"");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return rows[0].rfind(kMenuBar, 0) == 0 && rows[24].find(" F1 Help  F2 Save") == 0 &&
           AnyRowHas(rows, kAboutLine) && AnyRowHas(rows, "About");
  }));

  session_->Press("Enter");  // the About box's default button
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return rows[0].rfind(kMenuBar, 0) == 0 && !AnyRowHas(rows, kAboutLine);
  }));

  session_->Press("M-f");  // Alt+F: ESC then f
  ASSERT_TRUE(session_->WaitFor(
      [](const std::vector<std::string>& rows) { return AnyRowHas(rows, "│ Exit    Alt+X │"); }));
  session_->Press("Escape");
  session_->Press("Escape");
  ASSERT_TRUE(session_->WaitFor(
      [](const std::vector<std::string>& rows) { return !AnyRowHas(rows, "Alt+X"); }));

  session_->Press("M-x");
  ASSERT_TRUE(session_->WaitForText("APPEND 0"));
  const std::vector<std::string> rows = session_->Rows();
  EXPECT_FALSE(AnyRowHas(rows, "F1 Help"));
  EXPECT_FALSE(AnyRowHas(rows, "░"));
  EXPECT_TRUE(AnyRowHas(rows, "\"$Q\"; echo"));  // the shell's own screen is back
  EXPECT_EQ(session_->Format("#{cursor_flag},#{alternate_on}"), "1,0");

  session_->TypeLine("stty -g >after.txt; echo STTY\"\"END");
  ASSERT_TRUE(session_->WaitForText("STTYEND"));
  EXPECT_EQ(ReadFile(dir_ / "after.txt"), ReadFile(dir_ / "before.txt")) << "every tty setting as before";
}

// Terminals send Alt+2 as ESC and "2" in one write; Esc pressed on its own
// and 2 a moment later stand for F2. Only the second saves (here: asks
// for a name, the window being untitled).
TEST_F(SchemeAppTerminalTest, AltDigitIsNotAnFKeyButEscThenADigitIs) {
  session_->TypeLine("'" QUORVEX_BINARY "'; echo \"APP\"\"END $?\"");
  ASSERT_TRUE(session_->WaitForText(kAboutLine));
  session_->Press("Enter");
  ASSERT_TRUE(session_->WaitFor(
      [](const std::vector<std::string>& rows) { return !AnyRowHas(rows, kAboutLine); }));

  session_->Press("M-2");
  session_->Press("M-3");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // past the F-key window
  std::vector<std::string> rows = session_->Rows();
  EXPECT_FALSE(AnyRowHas(rows, "Save file as"));
  EXPECT_FALSE(AnyRowHas(rows, "Open a file"));

  session_->Press("Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  session_->Press("2");
  ASSERT_TRUE(session_->WaitForText("Save file as"));
  session_->Press("Escape");
  ASSERT_TRUE(session_->WaitFor(
      [](const std::vector<std::string>& rows) { return !AnyRowHas(rows, "Save file as"); }));
  session_->Press("M-x");
  ASSERT_TRUE(session_->WaitForText("APPEND 0"));
}

}  // namespace
