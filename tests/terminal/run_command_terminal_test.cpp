// The Run command in a real terminal: Ctrl-F9 decoded from the terminal's
// bytes, the error box of a faulty scheme, the run screen on the same
// terminal once the scheme is mended, and the whole environment painted
// again after Esc.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

constexpr const char* kMenuBar = "  File  Edit  Search  Windows  Options  Help";
constexpr const char* kStatusLine = " F1 Help  F2 Save  F3 Open  Ctrl-F9 Run  F10 Menu";
constexpr const char* kRunPrompt = "Esc - выход";

class RunCommandTerminalTest : public TmuxShellTest {
 protected:
  RunCommandTerminalTest() : TmuxShellTest("quorvex_run_") {}

  bool WaitForEnvironment() {
    return session_->WaitFor([](const std::vector<std::string>& rows) {
      return rows[0].rfind(kMenuBar, 0) == 0 && rows[24].rfind(kStatusLine, 0) == 0;
    });
  }
};

// A ',' is no character of the language: error 10, "Incorrect token", on
// line 2 at column 3.
TEST_F(RunCommandTerminalTest, ErrorBoxThenRunScreenThenTheEnvironmentAgain) {
  // The marker is typed in two pieces, so only the shell's output shows it whole.
  session_->TypeLine("'" QUORVEX_BINARY "'; echo \"APP\"\"END $?\"");
  ASSERT_TRUE(session_->WaitForText("About"));
  session_->Press("Enter");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return !AnyRowHas(rows, "About") && AnyRowHas(rows, " Untitled ");
  }));

  session_->TypeLine("SCHEME (A B) X (C)");
  session_->TypeLine("(A,B) AND (C)");
  session_->TypeLine("END");
  ASSERT_TRUE(session_->WaitForText("4:1"));  // the indicator: line 4, column 1
  session_->Press("C-F9");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return AnyRowHas(rows, "Incorrect token.") && AnyRowHas(rows, "Near line 2, near column 3") &&
           AnyRowHas(rows, " Error ") && rows[0].rfind(kMenuBar, 0) == 0;
  }));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "EditFile.$$$")) << "deleted once the box is closed";

  // Mend line 2: up to it, past "(A," and rub out the ",".
  session_->Press("Enter");
  ASSERT_TRUE(session_->WaitFor(
      [](const std::vector<std::string>& rows) { return !AnyRowHas(rows, "Incorrect token."); }));
  session_->Press("Up");
  session_->Press("Up");
  session_->Press("Home");
  for (int i = 0; i < 3; ++i) session_->Press("Right");
  session_->Press("BSpace");
  session_->Press("Space");
  ASSERT_TRUE(session_->WaitForText("(A B) AND (C)"));

  session_->Press("C-F9");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return AnyRowHas(rows, kRunPrompt) && AnyRowHas(rows, "┌") && !AnyRowHas(rows, "F1 Help");
  }));
  session_->Press("Escape");
  ASSERT_TRUE(WaitForEnvironment());
  ASSERT_TRUE(session_->WaitForText("(A B) AND (C)"));
  EXPECT_FALSE(AnyRowHas(session_->Rows(), kRunPrompt));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "EditFile.$$$"));

  session_->Press("M-x");
  ASSERT_TRUE(session_->WaitForText("Save untitled file?"));
  session_->Press("n");
  ASSERT_TRUE(session_->WaitForText("APPEND 0"));
}

}  // namespace
