// The run screen on the in-memory terminal: layout rows, box, labels,
// prompt, colours, the key loop and the run entry.
#include "simulation/run/run_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/terminal/key_codes.h"
#include "framework/terminal/memory_terminal.h"
#include "tests/error_printing.h"
#include "tests/scratch_directory.h"
#include "tests/shared_schemes.h"

namespace {

constexpr std::uint8_t kYellow = 0x0E;
constexpr std::uint8_t kGreen = 0x02;
constexpr std::uint8_t kLightRed = 0x0C;

// Names with a common stem: "I1 I2 ... In".
std::string Names(const std::string& stem, int count) {
  std::string names;
  for (int k = 1; k <= count; ++k) names += (k > 1 ? " " : "") + stem + std::to_string(k);
  return names;
}

// A scheme whose every output is NOT of its first input.
StringList InverterScheme(const std::string& name, const std::string& inputs, const std::string& outputs) {
  StringList lines{"SCHEME (" + inputs + ") " + name + " (" + outputs + ")"};
  const std::string first = inputs.substr(0, inputs.find(' '));
  std::string rest = outputs;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    lines.Append("(" + first + ") NOT (" + rest.substr(0, blank) + ")");
    rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
  }
  lines.Append("END");
  return lines;
}

const StringList kHalfAdder(CommentedHalfAdderLines());

// A started run screen over a compiled source, on an 80 x 25 terminal.
class RunScreenTest : public ::testing::Test {
 protected:
  void StartRun(const StringList& source) {
    CompileOutcome compiled = CompileLinesForRun(source);
    ASSERT_EQ(compiled.status, CompileStatus::Ready) << MessageNumber(compiled.error.message);
    run_ = std::move(compiled.run);
    run_->evaluation.BuildHeaderIndex(run_->compilation.compiled);
    run_->evaluation.CreateActiveSchemes();
    runScreen_ = std::make_unique<TRunScreen>(screen_, *run_);
    runScreen_->Start();
  }

  // Runs the key loop over the given key codes, then Esc.
  void PressKeys(std::initializer_list<std::uint16_t> keys) {
    for (std::uint16_t key : keys) terminal_.PushKey(key);
    terminal_.PushKey(kbEsc);
    runScreen_->KeyLoop();
  }

  // Text from a 1-based column and row of the area.
  std::string Text(int column, int row, std::size_t length) const {
    return terminal_.RowText(row - 1).substr(column - 1, length);
  }
  std::uint8_t Attr(int column, int row) const { return terminal_.Cell(column - 1, row - 1).attr; }
  int CursorRow() const { return terminal_.CursorY() + 1; }
  int CursorColumn() const { return terminal_.CursorX() + 1; }

  MemoryTerminal terminal_{80, 25};
  TTextScreen screen_{terminal_};
  std::unique_ptr<SchemeRun> run_;
  std::unique_ptr<TRunScreen> runScreen_;
};

}  // namespace

TEST(RunLayoutTest, RowStepsAndTopRowsFollowTheListLength) {
  // n, step, top row, as in the layout table.
  const int table[19][3] = {
      {1, 4, 12}, {2, 4, 10}, {3, 4, 8},  {4, 4, 6},  {5, 3, 6},  {6, 3, 4},  {7, 2, 6},
      {8, 2, 5},  {9, 2, 4},  {10, 2, 3}, {11, 1, 7}, {12, 1, 6}, {13, 1, 6}, {14, 1, 5},
      {15, 1, 5}, {16, 1, 4}, {17, 1, 4}, {18, 1, 3}, {19, 1, 3},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row[0]);
    EXPECT_EQ(RowStep(row[0]), row[1]);
    EXPECT_EQ(TopRow(row[0]), row[2]);
  }
}

TEST(RunLayoutTest, TallerListIsTheOneReachingLower) {
  EXPECT_EQ(TallerList(4, 11), 4);   // rows 7-19 reach below rows 8-18
  EXPECT_EQ(TallerList(11, 4), 4);
  EXPECT_EQ(TallerList(5, 7), 7);    // both end on row 19: the larger count
  EXPECT_EQ(TallerList(7, 5), 7);
  EXPECT_EQ(TallerList(3, 3), 3);
  EXPECT_EQ(TallerList(2, 19), 19);
}

TEST_F(RunScreenTest, HalfAdderScreenShowsBoxLabelsValuesAndPrompt) {
  StartRun(kHalfAdder);
  // Two names each: step 4, top row 10, names on rows 11 and 15.
  EXPECT_EQ(Text(39, 1, 4), "HALF");
  EXPECT_EQ(Attr(39, 1), kYellow);
  EXPECT_EQ(Text(26, 10, 30), "\xDA" + std::string(28, '\xC4') + "\xBF");
  EXPECT_EQ(Text(26, 16, 30), "\xC0" + std::string(28, '\xC4') + "\xD9");
  EXPECT_EQ(Attr(26, 10), kGreen);
  for (int row = 11; row <= 15; ++row) {
    SCOPED_TRACE(row);
    const bool named = row == 11 || row == 15;
    EXPECT_EQ(Text(26, row, 1), named ? "\xC5" : "\xB3");
    EXPECT_EQ(Text(55, row, 1), named ? "\xC5" : "\xB3");
  }
  // Input row: value, blank, "─", "┼", "─", blank, name; outputs mirrored.
  EXPECT_EQ(Text(23, 11, 7), "0 \xC4\xC5\xC4 A");
  EXPECT_EQ(Text(23, 15, 7), "0 \xC4\xC5\xC4 B");
  EXPECT_EQ(Text(52, 11, 7), "S \xC4\xC5\xC4 0");
  EXPECT_EQ(Text(51, 15, 8), "CY \xC4\xC5\xC4 0");
  EXPECT_EQ(Attr(23, 11), kLightRed);
  EXPECT_EQ(Attr(24, 11), kGreen);
  EXPECT_EQ(Attr(58, 15), kLightRed);
  // The prompt, in CP866, centred on row 25 (columns 9 to 72).
  EXPECT_EQ(Text(9, 25, 64),
            "Esc - \xA2\xEB\xE5\xAE\xA4    Enter - \xA8\xA7\xAC\xA5\xAD\xA8\xE2\xEC "
            "\xA7\xAD\xA0\xE7\xA5\xAD\xA8\xA5    \x91\xE2\xE0\xA5\xAB\xAA\xA8 - "
            "\xA2\xA2\xA5\xE0\xE5/\xA2\xAD\xA8\xA7");
  EXPECT_EQ(Text(8, 25, 1), " ");
  EXPECT_EQ(Attr(9, 25), kYellow);
  EXPECT_EQ(CursorColumn(), 23);
  EXPECT_EQ(CursorRow(), 11);
}

TEST_F(RunScreenTest, HalfAdderOutputsFollowEachFlippedInput) {
  StartRun(kHalfAdder);
  struct Step {
    std::uint16_t key;
    const char* a;
    const char* b;
    const char* s;
    const char* cy;
  } steps[] = {
      {kbEnter, "1", "0", "1", "0"},  // A=1 B=0
      {kbDown, "1", "0", "1", "0"},
      {kbEnter, "1", "1", "0", "1"},  // A=1 B=1
      {kbUp, "1", "1", "0", "1"},
      {kbEnter, "0", "1", "1", "0"},  // A=0 B=1
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    PressKeys({step.key});
    EXPECT_EQ(Text(23, 11, 1), step.a);
    EXPECT_EQ(Text(23, 15, 1), step.b);
    EXPECT_EQ(Text(58, 11, 1), step.s);
    EXPECT_EQ(Text(58, 15, 1), step.cy);
  }
}

TEST_F(RunScreenTest, EnterTwiceBringsBackTheOutputsShownBefore) {
  StartRun(kHalfAdder);
  PressKeys({kbDown, kbEnter, kbEnter});
  EXPECT_EQ(Text(23, 15, 1), "0");
  EXPECT_EQ(Text(58, 11, 1), "0");
  EXPECT_EQ(Text(58, 15, 1), "0");
  EXPECT_EQ(CursorRow(), 15);
  EXPECT_EQ(CursorColumn(), 23);
}

TEST_F(RunScreenTest, SingleInputStaysSelected) {
  StartRun(InverterScheme("ONEIN", "X", "Y"));
  EXPECT_EQ(runScreen_->SelectedRow(), 13);
  for (std::uint16_t key : {kbUp, kbDown}) {
    PressKeys({key});
    EXPECT_EQ(runScreen_->SelectedRow(), 13);
    EXPECT_EQ(CursorRow(), 13);
    EXPECT_EQ(CursorColumn(), 23);
  }
}

TEST_F(RunScreenTest, NineteenInputsWrapAroundBothWays) {
  StartRun(InverterScheme("WIDE", Names("I", 19), "Y"));
  EXPECT_EQ(Text(29, 4, 2), "I1");
  EXPECT_EQ(Text(29, 22, 3), "I19");
  EXPECT_EQ(runScreen_->SelectedRow(), 4);
  PressKeys({kbUp});
  EXPECT_EQ(runScreen_->SelectedRow(), 22);
  PressKeys({kbDown});
  EXPECT_EQ(runScreen_->SelectedRow(), 4);
  PressKeys({kbDown, kbDown});
  EXPECT_EQ(runScreen_->SelectedRow(), 6);
  EXPECT_EQ(CursorRow(), 6);
}

TEST_F(RunScreenTest, BoxIsSizedForTheListThatReachesLower) {
  struct Case {
    int inputs;
    int outputs;
    int boxTop;
    int boxBottom;
    int firstOutputRow;
  } cases[] = {
      {4, 11, 6, 20, 8},  // four inputs on rows 7-19 outgrow eleven outputs on 8-18
      {5, 7, 6, 20, 7},   // equal extents: drawn for the seven, rows 7-19
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputs);
    StartRun(InverterScheme("BOX", Names("I", c.inputs), Names("O", c.outputs)));
    EXPECT_EQ(Text(26, c.boxTop, 1), "\xDA");
    EXPECT_EQ(Text(26, c.boxBottom, 1), "\xC0");
    EXPECT_EQ(Text(26, c.boxTop - 1, 1), " ");
    EXPECT_EQ(Text(26, c.boxBottom + 1, 1), " ");
    EXPECT_EQ(Text(51, c.firstOutputRow, 5), "O1 \xC4\xC5");  // 56 - 5
    EXPECT_EQ(Text(58, c.firstOutputRow, 1), "1");  // NOT of an input at 0
  }
}

TEST_F(RunScreenTest, LongNamesAreCut) {
  const std::string name(61, 'N');
  StartRun(InverterScheme(name + "X", "ABCDEFGHIJKL", "MNOPQRSTUVWX"));
  // The 60 kept characters are centred: column 41 - 30 = 11.
  EXPECT_EQ(Text(11, 1, 60), std::string(60, 'N'));
  EXPECT_EQ(Text(10, 1, 1), " ");
  EXPECT_EQ(Text(71, 1, 1), " ");
  EXPECT_EQ(Text(26, 13, 14), "\xC5\xC4 ABCDEFGHIJ ");
  // 10 characters and " ─┼": 13, so the label starts at column 56 - 13.
  EXPECT_EQ(Text(42, 13, 14), " MNOPQRSTUV \xC4\xC5");
}

TEST_F(RunScreenTest, CapitalHAndPMoveLikeTheArrowsSmallOnesDoNothing) {
  StartRun(InverterScheme("LETTERS", Names("I", 3), "Y"));  // rows 9, 13, 17
  struct Case {
    const char* keys;
    int row;
  } cases[] = {{"P", 13}, {"P", 17}, {"H", 13}, {"h", 13}, {"p", 13}, {"H", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    terminal_.PushText(c.keys);
    terminal_.PushKey(kbEsc);
    runScreen_->KeyLoop();
    EXPECT_EQ(runScreen_->SelectedRow(), c.row);
  }
}

namespace {

// A source file in a fresh directory, removed afterwards.
class RunSchemeTest : public ::testing::Test {
 protected:
  void WriteSource(const std::string& text) { ScratchDirectory::Write(fileName_, text); }

  ScratchDirectory scratch_{"run_screen_test"};
  const std::string fileName_ = scratch_.PathOf("EditFile.$$$");
  MemoryTerminal terminal_{100, 30};
};

}  // namespace

TEST_F(RunSchemeTest, RunEndsWithEscAndAClearedScreen) {
  WriteSource(CrLfText(kHalfAdderLines));
  terminal_.PushKey(kbEnter);
  terminal_.PushKey(kbEsc);
  const RunOutcome outcome = RunScheme(fileName_, terminal_);
  EXPECT_EQ(outcome.status, CompileStatus::Ready);
  EXPECT_EQ(outcome.error.message, ErrorMessage::None);
  EXPECT_EQ(outcome.error.position, SourcePosition{});
  EXPECT_EQ(terminal_.PendingInputs(), 0u);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(terminal_.RowText(y), std::string(100, ' ')) << y;
}

TEST_F(RunSchemeTest, CompileErrorDrawsNothingAndShowsPositionsFromOne) {
  WriteSource("SCHEME (A) BAD (Y)\r\n(A) NOPE (Y)\r\nEND\r\n");
  terminal_.PushKey(kbEnter);  // no key is read when nothing is run
  const RunOutcome outcome = RunScheme(fileName_, terminal_);
  EXPECT_EQ(outcome.status, CompileStatus::SchemeError);
  EXPECT_NE(outcome.error.message, ErrorMessage::None);
  EXPECT_GE(outcome.error.position.line, 1);
  EXPECT_GE(outcome.error.position.column, 1);
  EXPECT_EQ(terminal_.PendingInputs(), 1u);
}

TEST_F(RunSchemeTest, MissingFileIsAFileProblem) {
  const RunOutcome outcome = RunScheme(scratch_.PathOf("absent.sch"), terminal_);
  EXPECT_EQ(outcome.status, CompileStatus::FileError);
  EXPECT_FALSE(outcome.fileProblem.empty());
}

namespace {

// Outputs O1..On, each NOT of the input with its number: every input's
// value can be read back from the outputs after a flip.
StringList InverterBank(int count) {
  StringList lines{"SCHEME (" + Names("I", count) + ") BANK (" + Names("O", count) + ")"};
  for (int k = 1; k <= count; ++k) lines.Append("(I" + std::to_string(k) + ") NOT (O" + std::to_string(k) + ")");
  lines.Append("END");
  return lines;
}

// "Esc - выход" in CP866, the start of the prompt.
const std::string kPromptStart = "Esc - \xA2\xEB\xE5\xAE\xA4";

// One run of the screen on a terminal of a given size.
struct SizedRun {
  SizedRun(int columns, int rows, const StringList& source) : terminal(columns, rows) {
    CompileOutcome compiled = CompileLinesForRun(source);
    EXPECT_EQ(compiled.status, CompileStatus::Ready);
    run = std::move(compiled.run);
    run->evaluation.BuildHeaderIndex(run->compilation.compiled);
    run->evaluation.CreateActiveSchemes();
    runScreen = std::make_unique<TRunScreen>(screen, *run);
    runScreen->Start();
    screen.Flush();
  }
  void Press(std::uint16_t key) {
    terminal.PushKey(key);
    terminal.PushKey(kbEsc);
    runScreen->KeyLoop();
  }
  std::vector<TScreenCell> Cells() const {
    std::vector<TScreenCell> cells;
    for (int y = 0; y < terminal.Rows(); ++y)
      for (int x = 0; x < terminal.Columns(); ++x) cells.push_back(terminal.Cell(x, y));
    return cells;
  }

  MemoryTerminal terminal;
  TTextScreen screen{terminal};
  std::unique_ptr<SchemeRun> run;
  std::unique_ptr<TRunScreen> runScreen;
};

}  // namespace

// On a terminal smaller than 80 x 25 the prompt is on the last row and
// the box moves with the selection: the input under the cursor is the one
// selected, and Enter flips that one and no other.
TEST(RunScreenSmallTerminalTest, TheSelectedInputIsAlwaysShownAndIsTheOneEnterFlips) {
  const std::pair<int, int> sizes[] = {{80, 24}, {60, 20}, {40, 12}};
  const std::uint16_t keys[] = {kbUp, kbEnter, kbUp, kbUp, kbEnter, kbDown, kbDown, kbDown, kbEnter,
                                kbDown, kbDown, kbDown, kbDown, kbUp, kbEnter, kbDown, kbEnter};
  for (auto [columns, rows] : sizes) {
    for (int count : {2, 19}) {
      SCOPED_TRACE(testing::Message() << columns << "x" << rows << ", " << count << " inputs");
      SizedRun r(columns, rows, InverterBank(count));
      std::vector<int> values(static_cast<std::size_t>(count) + 1, 0);
      int selected = 1;
      for (std::uint16_t key : keys) {
        r.Press(key);
        if (key == kbUp) selected = selected == 1 ? count : selected - 1;
        if (key == kbDown) selected = selected == count ? 1 : selected + 1;
        if (key == kbEnter) values[static_cast<std::size_t>(selected)] ^= 1;
        const int x = r.terminal.CursorX();
        const int y = r.terminal.CursorY();
        ASSERT_TRUE(x >= 0 && x < columns && y >= 0 && y < rows - 1) << x << "," << y;
        const std::string row = r.terminal.RowText(y);
        const std::string name = "I" + std::to_string(selected) + " ";
        EXPECT_EQ(row.substr(static_cast<std::size_t>(x) + 6, name.size()), name);
        EXPECT_EQ(row[static_cast<std::size_t>(x)], '0' + values[static_cast<std::size_t>(selected)]);
        EXPECT_NE(r.terminal.RowText(rows - 1).find(kPromptStart), std::string::npos);
        if (key == kbEnter) {
          for (int k = 1; k <= count; ++k)  // the outputs of the evaluation
            EXPECT_EQ(r.runScreen->Scheme().Output(k), 1 - values[static_cast<std::size_t>(k)]) << k;
        }
      }
    }
  }
}

// At 80 x 25 and larger the area is drawn as it always was, centred.
TEST(RunScreenSmallTerminalTest, LargerTerminalsShowTheFullAreaCentred) {
  SizedRun full(80, 25, InverterBank(19));
  for (auto [columns, rows] : {std::pair{80, 25}, {100, 31}, {81, 26}}) {
    SCOPED_TRACE(testing::Message() << columns << "x" << rows);
    SizedRun larger(columns, rows, InverterBank(19));
    for (SizedRun* r : {&full, &larger}) r->Press(kbUp);
    const int left = (columns - 80) / 2;
    const int top = (rows - 25) / 2;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) {
        const bool inArea = x >= left && x < left + 80 && y >= top && y < top + 25;
        const TScreenCell expected = inArea ? full.terminal.Cell(x - left, y - top) : TScreenCell{' ', 0x07};
        ASSERT_EQ(larger.terminal.Cell(x, y), expected) << x << "," << y;
      }
    EXPECT_EQ(larger.terminal.CursorX(), full.terminal.CursorX() + left);
    EXPECT_EQ(larger.terminal.CursorY(), full.terminal.CursorY() + top);
    full.Press(kbDown);  // back where the next fresh run starts
  }
}
