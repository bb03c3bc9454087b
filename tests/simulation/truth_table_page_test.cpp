// The run screen's truth table page on an 80 x 25 memory terminal: the
// rows and their scrolling, the highlighted row of the current inputs,
// and the run screen back cell for cell afterwards.
#include "simulation/run/truth_table_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/step_terminal.h"
#include "framework/terminal/key_codes.h"
#include "simulation/run/run_screen.h"
#include "tests/shared_schemes.h"

namespace {

constexpr std::uint8_t kHighlight = 0x70;  // black on light grey

// A ready run screen whose terminal takes the test's steps between keys.
class TruthTablePageTest : public ::testing::Test {
 protected:
  void StartRun(const StringList& source) {
    CompileOutcome compiled = CompileLinesForRun(source);
    ASSERT_EQ(compiled.status, CompileStatus::Ready) << MessageNumber(compiled.error.message);
    run_ = std::move(compiled.run);
    run_->evaluation.CreateActiveSchemes();
    runScreen_ = std::make_unique<TRunScreen>(screen_, *run_);
    runScreen_->Start();
  }

  void Keys(std::initializer_list<std::uint16_t> keys) {
    for (std::uint16_t key : keys) terminal_.PushKey(key);
  }

  // Every cell of the screen, characters and colours.
  std::vector<std::pair<std::uint8_t, std::uint8_t>> Cells() const {
    std::vector<std::pair<std::uint8_t, std::uint8_t>> cells;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) cells.emplace_back(terminal_.Cell(x, y).ch, terminal_.Cell(x, y).attr);
    return cells;
  }

  std::string Row(int row) const { return terminal_.RowText(row - 1); }
  std::uint8_t Attr(int column, int row) const { return terminal_.Cell(column - 1, row - 1).attr; }

  // The screen row (3 to 23) showing table row `digits`, or 0.
  int RowShowing(const std::string& digits) const {
    for (int row = TTruthTablePage::kFirstRow; row < TTruthTablePage::kFirstRow + TTruthTablePage::kVisibleRows; ++row)
      if (Row(row).find(digits) != std::string::npos) return row;
    return 0;
  }

  StepTerminal terminal_{80, 25};
  TTextScreen screen_{terminal_};
  std::unique_ptr<SchemeRun> run_;
  std::unique_ptr<TRunScreen> runScreen_;
};

const StringList kHalfAdder(kHalfAdderLines);

// I0 .. I18 in, O_k = I_k AND I_(k+1) out.
StringList WideScheme() {
  std::string inputs;
  std::string outputs;
  for (int k = 0; k < 19; ++k) {
    inputs += (k ? " I" : "I") + std::to_string(k);
    outputs += (k ? " O" : "O") + std::to_string(k);
  }
  StringList lines{"SCHEME (" + inputs + ")", "WIDE (" + outputs + ")"};
  for (int k = 0; k < 19; ++k)
    lines.Append("(I" + std::to_string(k) + " I" + std::to_string((k + 1) % 19) + ") AND (O" + std::to_string(k) + ")");
  lines.Append("END");
  return lines;
}

TEST_F(TruthTablePageTest, TwoInputTableHighlightsTheCurrentInputsAndGivesTheBoxBack) {
  StartRun(kHalfAdder);
  Keys({kbDown, kbEnter, kbEsc});  // B := 1: the current row is A=0 B=1
  runScreen_->KeyLoop();
  const auto box = Cells();
  std::vector<std::pair<std::uint8_t, std::uint8_t>> again;
  Keys({'T'});
  terminal_.Then([&] {
    EXPECT_NE(Row(2).find("A B \xB3 S CY"), std::string::npos) << Row(2);
    // Four rows, the first input the high digit; S = A xor B, CY = A and B.
    const char* rows[] = {"0 0 \xB3 0 0", "0 1 \xB3 1 0", "1 0 \xB3 1 0", "1 1 \xB3 0 1"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(RowShowing(rows[k]), 3 + k) << rows[k];
    EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos);
    const int highlighted = RowShowing("0 1 \xB3 1 0");
    const int column = static_cast<int>(Row(highlighted).find('0')) + 1;
    EXPECT_EQ(Attr(column, highlighted), kHighlight);
    EXPECT_NE(Attr(column, highlighted + 1), kHighlight);
    Keys({kbPgDn, kbEnd, 't'});  // nothing to scroll; t goes back as T does
  });
  terminal_.Then([&] {
    again = Cells();
    Keys({kbEsc});
  });
  runScreen_->KeyLoop();
  EXPECT_EQ(again, box);
  EXPECT_EQ(terminal_.CursorY() + 1, runScreen_->SelectedRow());
  EXPECT_TRUE(terminal_.StepsDone());
}

TEST_F(TruthTablePageTest, NineteenInputTableScrollsToItsLastRowAndFollowsFlips) {
  StartRun(WideScheme());
  Keys({kbEnter, kbUp, kbEnter, kbEsc});  // I0 and I18 := 1
  runScreen_->KeyLoop();
  const auto box = Cells();
  std::vector<std::pair<std::uint8_t, std::uint8_t>> again;
  // Row 100000000000000000 1 in binary: O17 = I17 I18 = 0, O18 = I18 I0 = 1.
  const std::string current = "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 \xB3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1";
  Keys({'T'});
  terminal_.Then([&] {
    const int row = RowShowing(current);
    ASSERT_NE(row, 0);
    EXPECT_EQ(Attr(static_cast<int>(Row(row).find('1')) + 1, row), kHighlight);
    Keys({kbEnd});
  });
  terminal_.Then([&] {
    // The last of 524,288 rows on the last table row, all ones.
    EXPECT_EQ(RowShowing(std::string("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 \xB3 1 1")), 23);
    EXPECT_NE(Row(24).find("524268-524288"), std::string::npos) << Row(24);
    EXPECT_EQ(RowShowing(current), 0);
    Keys({kbHome});
  });
  terminal_.Then([&] {
    EXPECT_NE(RowShowing(std::string(19 * 2 - 1, ' ').replace(0, 37, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")), 0);
    EXPECT_NE(Row(24).find("1-21"), std::string::npos);
    Keys({kbPgDn, kbDown});
  });
  terminal_.Then([&] {
    // Top row 22 (0-based): binary 10110 in the last five inputs.
    EXPECT_EQ(RowShowing("0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 1 0 \xB3"), 3);
    Keys({kbEsc});
  });
  terminal_.Then([&] {
    again = Cells();
    Keys({kbEsc});
  });
  runScreen_->KeyLoop();
  EXPECT_EQ(again, box);
  EXPECT_TRUE(terminal_.StepsDone());
}

// The page opens for the letter T only: Shift-F1 sends 0 and then 84,
// the code of T, and leaves the run screen as it was.
TEST_F(TruthTablePageTest, ShiftF1IsNotTheTableKey) {
  StartRun(kHalfAdder);
  const auto box = Cells();
  Keys({kbShiftF1, kbEsc});
  runScreen_->KeyLoop();
  EXPECT_EQ(Cells(), box);
}

}  // namespace
