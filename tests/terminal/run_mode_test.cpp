// quorvex --run in a real terminal: the half adder's run screen as UTF-8
// through ncurses, arrows and Enter decoded from the terminal's bytes, and
// the shell's screen and tty modes back after Esc.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/shared_schemes.h"
#include "tmux_session.h"

namespace {

// CP866 source with CR LF line ends; the comment is "полусумматор".
const std::string kHalfAdderSource =
    "{ \xAF\xAE\xAB\xE3\xE1\xE3\xAC\xAC\xA0\xE2\xAE\xE0 }\r\n" + CrLfText(kHalfAdderLines);

constexpr const char* kPrompt = "Esc - выход    Enter - изменить значение    Стрелки - вверх/вниз";

std::size_t CharacterCount(const std::string& utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// A pane row holding each text from its 1-based column on.
std::string Row(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string row;
  for (const auto& [column, text] : pieces) {
    row += std::string(column - 1 - CharacterCount(row), ' ');
    row += text;
  }
  return row;
}

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// Two inputs and two outputs: step 4, top row 10, names on rows 11 and 15;
// the box spans columns 26 to 55 and rows 10 to 16; values stand at columns
// 23 and 58, output labels end on column 55.
std::vector<std::string> HalfAdderScreen(int a, int b, int s, int cy) {
  std::vector<std::string> rows(25);
  rows[0] = Row({{39, "HALF"}});  // centred: 41 - 4 / 2
  rows[9] = Row({{26, "┌" + Repeat("─", 28) + "┐"}});
  rows[10] = Row({{23, std::to_string(a) + " ─┼─ A"}, {52, "S ─┼─ " + std::to_string(s)}});
  for (int row = 12; row <= 14; ++row) rows[row - 1] = Row({{26, "│"}, {55, "│"}});
  rows[14] = Row({{23, std::to_string(b) + " ─┼─ B"}, {51, "CY ─┼─ " + std::to_string(cy)}});
  rows[15] = Row({{26, "└" + Repeat("─", 28) + "┘"}});
  rows[24] = Row({{9, kPrompt}});  // 64 characters centred: 41 - 32
  return rows;
}

std::vector<std::string> Words(const std::vector<std::string>& rows) {
  std::vector<std::string> words;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

class RunModeTerminalTest : public TmuxShellTest {
 protected:
  RunModeTerminalTest() : TmuxShellTest("quorvex_term_") {}

  void PrepareDirectory() override {
    std::ofstream(dir_ / "half.sch", std::ios::binary) << kHalfAdderSource;
  }
  void SetUp() override {
    TmuxShellTest::SetUp();
    if (!ShellReady()) return;
    ASSERT_EQ(session_->Format("#{pane_width}x#{pane_height}"), "80x25");
  }

  // Waits for the whole run screen, then checks that the cursor stands on
  // the selected input's value.
  void ExpectScreen(const std::vector<std::string>& screen, int cursorRow) {
    ASSERT_TRUE(session_->WaitFor([&](const std::vector<std::string>& rows) { return rows == screen; }));
    EXPECT_EQ(session_->Format("#{cursor_x},#{cursor_y}"), "22," + std::to_string(cursorRow - 1));
  }
};

TEST_F(RunModeTerminalTest, HalfAdderRunsUntilEscAndGivesTheShellItsTerminalBack) {
  session_->TypeLine("Q='" QUORVEX_BINARY "'; stty -g >before.txt");
  // The marker is typed in two pieces, so only the shell's output shows it whole.
  session_->TypeLine("\"$Q\" --run half.sch; echo \"RUN\"\"END $?\"");
  ExpectScreen(HalfAdderScreen(0, 0, 0, 0), 11);
  EXPECT_EQ(session_->Format("#{cursor_flag}"), "1");

  // S = A xor B, CY = A and B.
  session_->Press("Enter");
  ExpectScreen(HalfAdderScreen(1, 0, 1, 0), 11);
  session_->Press("Down");
  session_->Press("Enter");
  ExpectScreen(HalfAdderScreen(1, 1, 0, 1), 15);
  session_->Press("Up");
  session_->Press("Enter");
  ExpectScreen(HalfAdderScreen(0, 1, 1, 0), 11);

  session_->Press("Escape");
  ASSERT_TRUE(session_->WaitForText("RUNEND 0"));
  bool commandShown = false;  // the shell's own screen is back
  for (const std::string& row : session_->Rows()) {
    EXPECT_EQ(row.find("─"), std::string::npos) << row;
    EXPECT_EQ(row.find("Esc - "), std::string::npos) << row;
    commandShown = commandShown || row.find("\"$Q\" --run half.sch") != std::string::npos;
  }
  EXPECT_TRUE(commandShown);
  EXPECT_EQ(session_->Format("#{cursor_flag},#{alternate_on}"), "1,0");

  session_->TypeLine("clear; stty -g >after.txt; stty -a; echo STTY\"\"END");
  ASSERT_TRUE(session_->WaitForText("STTYEND"));
  const std::vector<std::string> words = Words(session_->Rows());
  for (const char* mode : {"icanon", "echo"}) {
    SCOPED_TRACE(mode);
    EXPECT_TRUE(Contains(words, mode));
    EXPECT_FALSE(Contains(words, std::string("-") + mode));
  }
  EXPECT_EQ(ReadFile(dir_ / "after.txt"), ReadFile(dir_ / "before.txt")) << "every tty setting as before";
}

}  // namespace
