// The 80 x 25 text screen on the in-memory terminal.
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include "framework/terminal/key_codes.h"
#include "framework/terminal/memory_terminal.h"

TEST(TextScreenTest, AreaIsCentredInALargerTerminal) {
  MemoryTerminal terminal(100, 31);  // margins of 10 columns and 3 rows
  TTextScreen screen(terminal);
  screen.SetTextMode();
  screen.SetTextColors(14, 1);
  screen.GotoXY(1, 1);
  screen.Write("AB");
  screen.GotoXY(80, 25);
  screen.Write("Z");
  EXPECT_EQ(terminal.Cell(10, 3), (TScreenCell{'A', 0x1E}));
  EXPECT_EQ(terminal.Cell(11, 3), (TScreenCell{'B', 0x1E}));
  EXPECT_EQ(terminal.Cell(89, 27), (TScreenCell{'Z', 0x1E}));
  EXPECT_EQ(terminal.Cell(9, 3), (TScreenCell{' ', 0x07}));  // margin stays black
  screen.GotoXY(23, 13);
  screen.Flush();
  EXPECT_EQ(terminal.CursorX(), 32);
  EXPECT_EQ(terminal.CursorY(), 15);
  EXPECT_TRUE(terminal.CursorVisible());
}

TEST(TextScreenTest, SetTextModeBlacksOutWhatWasThere) {
  MemoryTerminal terminal(90, 27);
  const TScreenCell old{'x', 0x4F};
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 90; ++x) terminal.WriteCells(x, y, &old, 1);
  TTextScreen screen(terminal);
  screen.SetTextMode();
  for (int y : {0, 13, 26}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(terminal.RowText(y), std::string(90, ' '));
    EXPECT_EQ(terminal.Cell(0, y).attr, 0x07);
  }
}

TEST(TextScreenTest, ClearScreenUsesTheCurrentColours) {
  MemoryTerminal terminal;
  TTextScreen screen(terminal);
  screen.SetTextMode();
  screen.Write("left over");
  screen.SetTextColors(14, 0);
  screen.ClearScreen();
  EXPECT_EQ(terminal.Cell(0, 0), (TScreenCell{' ', 0x0E}));
  EXPECT_EQ(terminal.Cell(79, 24), (TScreenCell{' ', 0x0E}));
  screen.Write("x");  // the cursor went home
  EXPECT_EQ(terminal.Cell(0, 0).ch, 'x');
}

TEST(TextScreenTest, WritesWrapAtTheRightEdgeAndStopAtTheEnd) {
  MemoryTerminal terminal;
  TTextScreen screen(terminal);
  screen.SetTextMode();
  screen.GotoXY(79, 1);
  screen.Write("abc");
  EXPECT_EQ(terminal.RowText(0).substr(78), "ab");
  EXPECT_EQ(terminal.Cell(0, 1).ch, 'c');
  screen.GotoXY(79, 25);
  screen.Write("xyz");  // z has no room left
  EXPECT_EQ(terminal.RowText(24).substr(78), "xy");
  EXPECT_EQ(terminal.Cell(0, 0).ch, ' ');  // nothing scrolled or wrapped to the top
}

TEST(TextScreenTest, PositionsOutsideTheAreaAreIgnored) {
  MemoryTerminal terminal;
  TTextScreen screen(terminal);
  screen.SetTextMode();
  screen.GotoXY(5, 5);
  for (auto [column, row] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) screen.GotoXY(column, row);
  screen.Write("k");
  EXPECT_EQ(terminal.Cell(4, 4).ch, 'k');
}

TEST(TextScreenTest, NumbersAreWrittenInDecimal) {
  MemoryTerminal terminal;
  TTextScreen screen(terminal);
  screen.SetTextMode();
  screen.SetTextColors(12, 0);
  screen.WriteNumber(0);
  screen.WriteNumber(1);
  screen.WriteNumber(-42);
  EXPECT_EQ(terminal.RowText(0).substr(0, 6), "01-42 ");
  EXPECT_EQ(terminal.Cell(2, 0).attr, 0x0C);
}

// 40 x 10: columns 21 to 60 and rows 1 to 9 are seen at first; the last
// row of the area is the terminal's last row.
TEST(TextScreenTest, SmallTerminalShowsThePartAroundTheCursorAndPinsTheLastRow) {
  MemoryTerminal terminal(40, 10);
  TTextScreen screen(terminal);
  screen.SetTextMode();
  screen.GotoXY(30, 5);
  screen.Write("mid");
  screen.GotoXY(1, 25);
  screen.Write("prompt");  // off to the left of the view: centred instead
  screen.GotoXY(30, 5);
  screen.Flush();
  EXPECT_EQ(terminal.RowText(4).substr(9, 3), "mid");
  EXPECT_EQ(terminal.RowText(9).substr(17, 6), "prompt");
  EXPECT_EQ(terminal.CursorX(), 9);
  EXPECT_EQ(terminal.CursorY(), 4);

  struct Step {
    int column, row;  // where the cursor goes
    int x, y;         // where the terminal shows it
  } steps[] = {
      {30, 20, 9, 8},   // down to row 20: it becomes the ninth row seen
      {30, 12, 9, 0},   // up past the view's top: row 12 the first seen
      {75, 12, 39, 0},  // right past the edge: column 75 the last seen
      {2, 1, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.column << "," << step.row);
    screen.GotoXY(step.column, step.row);
    screen.Flush();
    EXPECT_EQ(terminal.CursorX(), step.x);
    EXPECT_EQ(terminal.CursorY(), step.y);
    EXPECT_EQ(terminal.RowText(9).substr(17, 6), "prompt");
  }
  EXPECT_EQ(terminal.RowText(4).substr(28, 3), "mid");  // seen from column 2 now
}

TEST(TextScreenTest, KeysComeAsBytesWithExtendedKeysAsZeroAndScanCode) {
  MemoryTerminal terminal;
  TTextScreen screen(terminal);
  screen.SetTextMode();
  terminal.PushKey(kbEsc);
  terminal.PushKey(kbEnter);
  terminal.PushKey(kbUp);
  terminal.PushMouse(TMouseAction::Down, 3, 3, mbLeftButton);  // skipped
  terminal.PushKey(kbDown);
  terminal.PushText("H\x86");  // H, and a Cyrillic letter as its CP866 byte
  terminal.PushKey(kbAltX);
  terminal.Resize(80, 25);  // skipped
  terminal.PushKey(kbF1);
  terminal.PushPaste("p\r");
  const int expected[] = {27, 13, 0, 72, 0, 80, 'H', 0x86, 0, 0x2D, 0, 0x3B, 'p', 13};
  for (int byte : expected) EXPECT_EQ(screen.ReadKey(), byte);
  EXPECT_EQ(screen.ReadKey(), 27);  // the script ran out: Esc ends any key loop
}

TEST(TextScreenTest, ResizeRepaintsTheAreaWhereItBelongsNow) {
  MemoryTerminal terminal(80, 25);
  TTextScreen screen(terminal);
  screen.SetTextMode();
  screen.SetTextColors(2, 0);
  screen.GotoXY(26, 12);
  screen.Write("\xDA\xC4");
  screen.GotoXY(23, 13);
  terminal.Resize(84, 29);  // the area moves to column 2, row 2
  terminal.PushKey(kbEnter);
  EXPECT_EQ(screen.ReadKey(), 13);
  EXPECT_EQ(terminal.Cell(27, 13), (TScreenCell{0xDA, 0x02}));
  EXPECT_EQ(terminal.Cell(28, 13), (TScreenCell{0xC4, 0x02}));
  EXPECT_EQ(terminal.CursorX(), 24);
  EXPECT_EQ(terminal.CursorY(), 14);
}
