// The in-memory terminal that the view and application tests drive.
#include "framework/terminal/memory_terminal.h"

#include <gtest/gtest.h>

#include "framework/terminal/key_codes.h"
#include "tests/calendar_time.h"

namespace {

// Each char of the text becomes one cell with the given attribute, so a cell holds a byte and not
// a decoded UTF-8 character. Positions go to WriteCells unchecked, which lets the tests start a
// run off the grid.
void WriteText(MemoryTerminal& terminal, int x, int y, const std::string& text, std::uint8_t attr) {
  std::vector<TScreenCell> cells;
  for (char c : text) cells.push_back({static_cast<std::uint8_t>(c), attr});
  terminal.WriteCells(x, y, cells.data(), static_cast<int>(cells.size()));
}

}  // namespace

TEST(MemoryTerminalTest, WritesAreClippedToTheGrid) {
  MemoryTerminal terminal(10, 3);
  WriteText(terminal, -2, 0, "abcd", 0x1E);  // "ab" falls off the left
  WriteText(terminal, 8, 1, "xyz", 0x70);    // "z" falls off the right
  WriteText(terminal, 0, 3, "gone", 0x07);   // below the last row
  EXPECT_EQ(terminal.RowText(0), "cd        ");
  EXPECT_EQ(terminal.RowText(1), "        xy");
  EXPECT_EQ(terminal.RowText(2), "          ");
  EXPECT_EQ(terminal.Cell(0, 0), (TScreenCell{'c', 0x1E}));
  EXPECT_EQ(terminal.Cell(9, 1), (TScreenCell{'y', 0x70}));
}

TEST(MemoryTerminalTest, ResizeKeepsWhatFitsAndQueuesAResize) {
  MemoryTerminal terminal(4, 2);
  WriteText(terminal, 0, 0, "abcd", 0x07);
  WriteText(terminal, 0, 1, "efgh", 0x07);
  // Two columns wider and one row shorter: "abcd" gains two blanks and the row with "efgh" is
  // dropped.
  terminal.Resize(6, 1);
  EXPECT_EQ(terminal.Columns(), 6);
  EXPECT_EQ(terminal.Rows(), 1);
  EXPECT_EQ(terminal.RowText(0), "abcd  ");
  TTerminalInput input;
  // With a timeout of 0 the read succeeds only if Resize has already queued its input.
  ASSERT_TRUE(terminal.ReadInput(input, 0));
  EXPECT_EQ(input.kind, TTerminalInput::Kind::Resize);
}

TEST(MemoryTerminalTest, WaitingWithAnEmptyQueueMovesTheClockInsteadOfSleeping) {
  MemoryTerminal terminal;
  terminal.SetLocalTime(CalendarTime(2026, 12, 31, 23, 59, 30));
  TTerminalInput input;
  // False means no input came; the whole timeout is added to both clocks.
  EXPECT_FALSE(terminal.ReadInput(input, 45000));
  EXPECT_EQ(terminal.NowMilliseconds(), 45000u);
  const std::tm later = terminal.LocalTime();  // 30 s to midnight, 45 s passed
  // tm_year counts from 1900, so 127 is 2027: the carry runs from the seconds up to the year.
  EXPECT_EQ(later.tm_year, 127);
  EXPECT_EQ(later.tm_hour, 0);
  EXPECT_EQ(later.tm_min, 0);
  EXPECT_EQ(later.tm_sec, 15);
  EXPECT_FALSE(terminal.ReadInput(input, -1));  // would wait for ever: returns
}

TEST(MemoryTerminalTest, ScriptedInputComesOutInOrder) {
  MemoryTerminal terminal;
  // Control bytes come out as keys: \r as Enter, \x1b as Esc and \x03 as Ctrl+C, four inputs in
  // all.
  terminal.PushText("a\r\x1b\x03");
  terminal.PushKey(kbF10);
  terminal.PushClick(5, 6, mbRightButton);
  // The \r inside a paste stays in its text and does not become an Enter key.
  terminal.PushPaste("x\ry");
  // In the xterm sequence 20 is F9 and the modifier 5 is 1 + 4, Ctrl.
  terminal.PushTerminalBytes("\x1b[20;5~\x1b");  // a trailing lone ESC is Esc
  struct Expected {
    TTerminalInput::Kind kind;
    std::uint16_t keyCode;
    std::uint8_t shiftState;
  } expected[] = {
      {TTerminalInput::Kind::Key, 'a', 0},
      {TTerminalInput::Kind::Key, kbEnter, 0},
      {TTerminalInput::Kind::Key, kbEsc, 0},
      {TTerminalInput::Kind::Key, kbCtrlC, kbCtrlShift},
      {TTerminalInput::Kind::Key, kbF10, 0},
      {TTerminalInput::Kind::Mouse, 0, 0},
      {TTerminalInput::Kind::Mouse, 0, 0},
      {TTerminalInput::Kind::Paste, 0, 0},
      {TTerminalInput::Kind::Key, kbCtrlF9, kbCtrlShift},
      {TTerminalInput::Kind::Key, kbEsc, 0},
  };
  // 4 typed keys, F10, 2 for the click (press and release), 1 paste and 2 from the raw bytes make
  // 10. A wrong count ends the test before the loop reads.
  ASSERT_EQ(terminal.PendingInputs(), std::size(expected));
  for (const Expected& e : expected) {
    TTerminalInput input;
    ASSERT_TRUE(terminal.ReadInput(input, 0));
    EXPECT_EQ(input.kind, e.kind);
    // The key code and shift state in the table count only for keys; the zeros in the other rows
    // are not compared.
    if (e.kind == TTerminalInput::Kind::Key) {
      EXPECT_EQ(input.keyCode, e.keyCode);
      EXPECT_EQ(input.shiftState, e.shiftState);
    }
    if (e.kind == TTerminalInput::Kind::Mouse) {
      EXPECT_EQ(input.x, 5);
    }
    if (e.kind == TTerminalInput::Kind::Paste) {
      EXPECT_EQ(input.text, "x\ry");
    }
  }
}

TEST(MemoryTerminalTest, MouseButtonsStayHeldAcrossRawPushes) {
  MemoryTerminal terminal;
  // SGR mouse reports count cells from 1 and carry the button in the first number: 0 is left, and
  // 32 added to it marks motion.
  terminal.PushTerminalBytes("\x1b[<0;3;4M");
  terminal.PushTerminalBytes("\x1b[<32;5;4M");
  TTerminalInput input;
  // The first read takes the press off the queue, so the checks below see the move, whose column 5
  // becomes x 4.
  ASSERT_TRUE(terminal.ReadInput(input, 0));
  ASSERT_TRUE(terminal.ReadInput(input, 0));
  EXPECT_EQ(input.action, TMouseAction::Move);
  EXPECT_EQ(input.buttons, mbLeftButton);
  EXPECT_EQ(input.x, 4);
}
