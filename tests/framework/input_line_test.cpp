// Input lines: editing keys, the length limit, sideways scrolling with its
// arrow marks, selection by keys and mouse, select-all on Tab, and the
// record field. The line sits in a dialog at the screen's top left; its
// first cell is screen (2, 3).
#include "framework/controls/input_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialog_fixture.h"
#include "framework/controls/button.h"
#include "framework/terminal/key_codes.h"

namespace {

// Drives TInputLine with queued keys, pastes and mouse events, then checks the text, cursor,
// selection, scroll offset and screen cells. Most tests use LineFixture, whose dialog is already
// on the desktop, so pumping the queue is enough for input to reach the focused line. The paste
// test runs a dialog of its own, because there the command that ends it matters, and the record
// test uses a bare line with no dialog. Positions count characters from 0, and a selection runs
// from selStart up to but not including selEnd.
struct Key {
  std::uint16_t code;
  std::uint8_t shift = 0;
};

struct LineFixture : DialogFixture {
  explicit LineFixture(int maxLen = 40, int width = 20) {
    dialog = new TDialog(TRect(0, 0, 40, 8), "");
    line = new TInputLine(TRect(2, 2, 2 + width, 3), maxLen);
    dialog->Insert(line);
    // A second line gives Tab somewhere to go; with two lines in the dialog, a second Tab comes
    // back to the first.
    other = new TInputLine(TRect(2, 4, 22, 5), 10);
    dialog->Insert(other);
    // Focuses the first line, so tests can type at once.
    dialog->SelectNext(false);
    TProgram::DeskTop()->Insert(dialog);
  }

  // Queues all the keys before the one Pump, so checks after it see the result of the whole
  // sequence.
  void Press(const std::vector<Key>& keys) {
    for (const Key& key : keys) terminal.PushKey(key.code, key.shift);
    Pump();
  }

  TDialog* dialog;
  TInputLine* line;
  TInputLine* other;
};

TEST(InputLineEditing, KeysEditTheTextAroundTheCursor) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* text;
    // The cursor can be at either end of the selection. Shift+Home from 11 selects 0 to 11 with
    // the cursor at 0; Shift+Right then moves the cursor and selStart to 1 while 11 stays the
    // anchor.
    int cursor;
    int selStart;
    int selEnd;
  } cases[] = {
      {"typing replaces the selected text", {{'x'}}, "x", 1, 1, 1},
      {"a move drops the selection", {{kbLeft}}, "hello world", 10, 10, 10},
      {"Del at the cursor", {{kbHome}, {kbRight}, {kbRight}, {kbDel}}, "helo world", 2, 2, 2},
      {"Backspace before it", {{kbEnd}, {kbBack}}, "hello worl", 10, 10, 10},
      {"Backspace at the start", {{kbHome}, {kbBack}}, "hello world", 0, 0, 0},
      {"Ins overwrites", {{kbHome}, {kbIns}, {'J'}}, "Jello world", 1, 1, 1},
      {"Ins again inserts", {{kbHome}, {kbIns}, {kbIns}, {'J'}}, "Jhello world", 1, 1, 1},
      {"Ctrl+Left to the word start", {{kbEnd}, {kbCtrlLeft}}, "hello world", 6, 6, 6},
      {"Ctrl+Left twice", {{kbEnd}, {kbCtrlLeft}, {kbCtrlLeft}}, "hello world", 0, 0, 0},
      {"Ctrl+Right to the next word", {{kbHome}, {kbCtrlRight}}, "hello world", 6, 6, 6},
      {"Ctrl+Right past the last word", {{kbHome}, {kbCtrlRight}, {kbCtrlRight}}, "hello world", 11, 11, 11},
      {"Ctrl-S is Left", {{kbEnd}, {kbCtrlS}}, "hello world", 10, 10, 10},
      {"Shift+Right selects", {{kbHome}, {kbRight, kbShift}, {kbRight, kbShift}}, "hello world", 2, 0, 2},
      {"typing replaces it", {{kbHome}, {kbRight, kbShift}, {kbRight, kbShift}, {'X'}}, "Xllo world", 1, 1, 1},
      {"Shift+Home from the end", {{kbEnd}, {kbHome, kbShift}}, "hello world", 0, 0, 11},
      {"the far end stays anchored", {{kbEnd}, {kbHome, kbShift}, {kbRight, kbShift}}, "hello world", 1, 1, 11},
      {"Backspace deletes a selection", {{kbEnd}, {kbCtrlLeft, kbShift}, {kbBack}}, "hello ", 6, 6, 6},
      {"Ctrl-Y clears the line", {{kbCtrlY}}, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new line for each case, so that the overwrite mode switched on by Ins does not carry over
    // into the next.
    LineFixture f;
    // Setting the text selects all of it and puts the cursor at the end, 11. That is why a lone
    // 'x' replaces everything and a lone Left ends at 10.
    f.line->SetText("hello world");
    f.Press(c.keys);
    EXPECT_EQ(f.line->data, c.text);
    EXPECT_EQ(f.line->curPos, c.cursor);
    EXPECT_EQ(f.line->selStart, c.selStart);
    EXPECT_EQ(f.line->selEnd, c.selEnd);
  }
}

TEST(InputLineEditing, TheLineTakesNoMoreThanMaxLenCharacters) {
  LineFixture f(5);
  f.terminal.PushText("abcdefg");
  f.Pump();
  EXPECT_EQ(f.line->data, "abcde");
  f.Press({{kbHome}, {kbIns}, {'x'}});  // overwriting a full line still works
  EXPECT_EQ(f.line->data, "xbcde");
  f.line->SelectAll(true);
  f.Press({{'z'}});  // and so does replacing a selection
  EXPECT_EQ(f.line->data, "z");
  // The limit holds for text set by code as well as for typed text.
  f.line->SetText("123456789");
  EXPECT_EQ(f.line->data, "12345");
}

TEST(InputLineEditing, APasteIsTypedUpToItsFirstLineEnd) {
  DialogFixture fx;
  auto* dialog = new TDialog(TRect(0, 0, 40, 8), "");
  auto* line = new TInputLine(TRect(2, 2, 22, 3), 8);
  dialog->Insert(line);
  dialog->Insert(new TButton(TRect(2, 4, 12, 6), "O~K~", cmOK, bfDefault));
  dialog->SelectNext(false);
  // Leaves "old" selected, so the paste replaces it and has all 8 characters of room to itself.
  line->SetText("old");
  fx.terminal.PushPaste("pasted text\rsecond line");
  fx.Then([&] { EXPECT_EQ(line->data, "pasted t"); });  // replaced the selection, cut at maxLen
  // Typed as keys, the CR would have pressed OK.
  EXPECT_EQ(fx.Run(dialog), cmTimedOut);
}

TEST(InputLineScrolling, ArrowsMarkTextBeyondEitherEdge) {
  // 10 columns: arrows in the first and last, 8 of text between.
  LineFixture f(40, 10);
  f.line->SetText("abcdefghijklmnopqrst");
  f.Pump();
  // The cursor is at the end (20), so the text shows from 20 - 8 = 12.
  EXPECT_EQ(f.line->firstPos, 12);
  // Characters 12 to 19 fill the 8 text columns. The last column stays blank because no text lies
  // beyond the right edge.
  EXPECT_EQ(f.Text(2, 3, 10), "◄mnopqrst ");
  EXPECT_EQ(f.Attr(2, 3), 0x1A);  // arrows
  EXPECT_EQ(f.Attr(3, 3), 0x2F);  // selected text
  // The line's first cell, plus one for the arrow column, plus the cursor's distance from
  // firstPos, 20 - 12 = 8.
  EXPECT_EQ(f.terminal.CursorX(), 2 + 1 + 8);
  f.Press({{kbHome}});
  EXPECT_EQ(f.Text(2, 3, 10), " abcdefgh►");
  EXPECT_EQ(f.Attr(3, 3), 0x1F);  // focused text, nothing selected
  EXPECT_EQ(f.Attr(11, 3), 0x1A);
  EXPECT_EQ(f.terminal.CursorX(), 3);
  // The text is a single word, so Ctrl+Right already goes to its end. From 20, eight Lefts reach
  // 12, the first character shown, and the ninth goes to 11 and forces the scroll.
  f.Press({{kbCtrlRight}, {kbEnd}, {kbLeft}, {kbLeft}, {kbLeft}, {kbLeft}, {kbLeft},
           {kbLeft}, {kbLeft}, {kbLeft}, {kbLeft}});
  // Leaving the shown part to the left scrolls one column: 20 - 9 = 11.
  EXPECT_EQ(f.line->firstPos, 11);
  // Characters 11 to 18 are shown, with "k" hidden on the left and "t" on the right, so both
  // arrows appear.
  EXPECT_EQ(f.Text(2, 3, 10), "◄lmnopqrs►");
}

// Save as presets a name wider than its field, all of it selected.
TEST(InputLineScrolling, TypingOverALongSelectedPresetShowsItFromTheFirstColumn) {
  // The preset starts scrolled to 12, and the first letter typed deletes it all, so the offset has
  // to fall back to 0 or the new text would be out of view. Nine letters need 9 - 8 = 1. Two
  // Backspaces leave 18 letters, so the offset goes from 12 to 10 and the 8 columns stay full.
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* shown;
    int firstPos;
  } cases[] = {
      {"one letter", {{'n'}}, " n        ", 0},
      {"a short name", {{'n'}, {'e'}, {'w'}, {'.'}, {'s'}, {'c'}, {'h'}}, " new.sch  ", 0},
      {"a name wider than the field", {{'a'}, {'b'}, {'c'}, {'d'}, {'e'}, {'f'}, {'g'}, {'h'}, {'i'}},
       "◄bcdefghi ", 1},
      {"Backspace at the end keeps the field full", {{kbEnd}, {kbBack}, {kbBack}}, "◄klmnopqr ", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineFixture f(40, 10);
    f.line->SetText("abcdefghijklmnopqrst");
    f.Press(c.keys);
    EXPECT_EQ(f.Text(2, 3, 10), c.shown);
    EXPECT_EQ(f.line->firstPos, c.firstPos);
  }
}

TEST(InputLineScrolling, AClickOnAnArrowScrollsOneColumn) {
  LineFixture f(40, 10);
  f.line->SetText("abcdefghijklmnopqrst");
  // The line's first cell, where the left arrow is; the offset goes from 12 to 11.
  f.terminal.PushClick(2, 3);
  f.Pump();
  EXPECT_EQ(f.line->firstPos, 11);
}

TEST(InputLineMouse, DraggingSelectsAndADoubleClickSelectsAll) {
  LineFixture f;
  f.line->SetText("hello world");
  // Screen column 2 + 1 + n shows character n.
  f.terminal.PushMouse(TMouseAction::Down, 4, 3, mbLeftButton);
  f.terminal.PushMouse(TMouseAction::Move, 6, 3, mbLeftButton);
  // Column 8 is character 5. The drag began on character 1, so "ello" is selected and the
  // character under the pointer is left out.
  f.terminal.PushMouse(TMouseAction::Move, 8, 3, mbLeftButton);
  f.terminal.PushMouse(TMouseAction::Up, 8, 3, 0);
  f.Pump();
  EXPECT_EQ(f.line->selStart, 1);
  EXPECT_EQ(f.line->selEnd, 5);
  EXPECT_EQ(f.line->curPos, 5);
  f.terminal.PushMouse(TMouseAction::Down, 10, 3, mbLeftButton);  // dragging back left
  // From character 7 back to character 2: the starting point becomes selEnd, and the cursor
  // follows the pointer to selStart.
  f.terminal.PushMouse(TMouseAction::Move, 5, 3, mbLeftButton);
  f.terminal.PushMouse(TMouseAction::Up, 5, 3, 0);
  f.Pump();
  EXPECT_EQ(f.line->selStart, 2);
  EXPECT_EQ(f.line->selEnd, 7);
  EXPECT_EQ(f.line->curPos, 2);
  f.terminal.PushClick(6, 3);
  // The second click on the same cell, queued before the Pump, makes a double click, which
  // replaces the dragged selection with the whole text.
  f.terminal.PushClick(6, 3);
  f.Pump();
  EXPECT_EQ(f.line->selStart, 0);
  EXPECT_EQ(f.line->selEnd, 11);
}

TEST(InputLineFocus, TabSelectsAllOfTheTextAndLeavingDropsTheSelection) {
  LineFixture f;
  f.Press({{'a'}, {'b'}, {'c'}});
  EXPECT_EQ(f.line->selStart, f.line->selEnd);
  f.Press({{kbTab}});
  EXPECT_EQ(f.line->selStart, f.line->selEnd);
  // Back on the first line, where arriving by Tab selects all three letters and puts the cursor
  // after them.
  f.Press({{kbTab}});
  EXPECT_EQ(f.line->selStart, 0);
  EXPECT_EQ(f.line->selEnd, 3);
  EXPECT_EQ(f.line->curPos, 3);
}

TEST(InputLineData, TheFieldIsMaxLenPlusOneBytesNulPadded) {
  TFrameworkState state;
  TInputLine line(TRect(0, 0, 10, 1), 6);
  // Six characters and a closing NUL.
  EXPECT_EQ(line.DataSize(), 7u);
  char field[8];
  std::memcpy(field, "abcdefgh", 8);  // no NUL in the first maxLen bytes
  // With no NUL to stop at, reading ends after maxLen characters, so "g" and "h" are not taken.
  line.SetData(field);
  EXPECT_EQ(line.data, "abcdef");
  line.data = "xy";
  // The filler shows which bytes GetData writes: "xy" and five NULs make up the 7 bytes of the
  // field, and the last '?' must remain.
  std::memset(field, '?', sizeof(field));
  line.GetData(field);
  EXPECT_EQ(std::memcmp(field, "xy\0\0\0\0\0?", 8), 0);  // the 8th byte is not the field's
}

}  // namespace
