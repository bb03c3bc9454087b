// The small value types: rectangles, command sets, draw buffers and the
// key code translations.
#include <gtest/gtest.h>

#include "framework/core/command_set.h"
#include "framework/core/draw_buffer.h"
#include "framework/core/framework_state.h"
#include "framework/core/key_mapping.h"
#include "framework/core/objects.h"
#include "framework/terminal/key_codes.h"
#include "framework/core/view.h"

namespace {

TEST(Rect, SetOperations) {
  // The intersection takes the larger of the two top-left corners and the smaller of the two
  // bottom-right ones: x runs from max(2, 8) to min(10, 20), y from max(2, 0) to min(6, 3).
  TRect r(2, 2, 10, 6);
  TRect common = r;
  common.Intersect(TRect(8, 0, 20, 3));
  EXPECT_EQ(common, TRect(8, 2, 10, 3));
  TRect apart = r;
  apart.Intersect(TRect(20, 20, 30, 30));
  EXPECT_TRUE(apart.IsEmpty());
  TRect both = r;
  both.Union(TRect(0, 5, 4, 9));
  EXPECT_EQ(both, TRect(0, 2, 10, 9));
  EXPECT_TRUE(r.Contains(TPoint{2, 2}));
  EXPECT_FALSE(r.Contains(TPoint{10, 5}));  // B is just outside
  TRect inner = r;
  // A negative amount shrinks on both sides: 2 + 1 = 3 at the top left, 10 - 1 = 9 and 6 - 1 = 5
  // at the bottom right.
  inner.Grow(-1, -1);
  EXPECT_EQ(inner, TRect(3, 3, 9, 5));
}

TEST(CommandSet, CommandsAbove255CanNeverBeDisabled) {
  // A new set is empty in the range that can be disabled, yet 256 and up are reported as present
  // without being added.
  TCommandSet set;
  EXPECT_FALSE(set.Has(cmSave));
  EXPECT_TRUE(set.Has(256));
  set.Disable(1001);
  EXPECT_TRUE(set.Has(1001));
  set += cmSave;
  set += cmFind;
  set -= cmSave;
  EXPECT_FALSE(set.Has(cmSave));
  EXPECT_TRUE(set.Has(cmFind));
  TCommandSet all = TCommandSet::All();
  all.Disable(TCommandSet{cmCut, cmCopy});
  EXPECT_FALSE(all.Has(cmCut));
  EXPECT_TRUE(all.Has(cmPaste));
  EXPECT_TRUE(all.Has(255));
}

TEST(CommandSet, ViewCommandsReportChanges) {
  TFrameworkState state;
  TCommandSet saved = TView::GetCommands();
  // Cleared just before the call so that the flag shows the effect of this one call; disabling a
  // command above 255 changes nothing and must not raise it.
  Framework().commands.changed = false;
  TView::DisableCommand(1007);
  EXPECT_TRUE(TView::CommandEnabled(1007));
  EXPECT_FALSE(Framework().commands.changed);
  // Enabled first, so that the disabling below is a real change whatever the starting set was.
  TView::EnableCommand(cmUndo);
  Framework().commands.changed = false;
  TView::DisableCommand(cmUndo);
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  EXPECT_TRUE(Framework().commands.changed);
  // The command set is shared by all views, so the saved one is put back.
  TView::SetCommands(saved);
}

TEST(DrawBuffer, HighlightedTextTakesTheHighColour) {
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', 0x07, 10);
  // The low byte 0x70 colours plain text and the high byte 0x74 the text between tildes. The
  // tildes take no cell, so the text fills cells 1 to 4 and cell 5 keeps its 0x07.
  EXPECT_EQ(buffer.MoveCStr(1, "~F~ile", 0x7470), 4);
  EXPECT_EQ(buffer[1].ch, 'F');
  EXPECT_EQ(buffer[1].attr, 0x74);
  EXPECT_EQ(buffer[2].ch, 'i');
  EXPECT_EQ(buffer[2].attr, 0x70);
  EXPECT_EQ(buffer[5].attr, 0x07);
  EXPECT_EQ(CStrLen("S~a~ve as..."), 10);
}

TEST(DrawBuffer, ZeroKeepsAndTheRowEndCuts) {
  TDrawBuffer buffer;
  buffer.MoveStr(0, "abc", 0x1E);
  buffer.MoveChar(0, 0, 0x70, 2);  // colours only
  buffer.MoveStr(2, "Z", 0);       // character only
  EXPECT_EQ(buffer[0].ch, 'a');
  EXPECT_EQ(buffer[0].attr, 0x70);
  EXPECT_EQ(buffer[2].ch, 'Z');
  EXPECT_EQ(buffer[2].attr, 0x1E);
  buffer.MoveStr(maxViewWidth - 2, "12345", 0x07);  // must not write past
  // Cells -3 to 0 are asked for, and only cell 0 exists.
  buffer.MoveChar(-3, 'x', 0x07, 4);
  EXPECT_EQ(buffer[maxViewWidth - 1].ch, '2');
  EXPECT_EQ(buffer[0].ch, 'x');
}

TEST(KeyMapping, AltCodesAndTheirCharacters) {
  struct Case {
    std::uint16_t code;
    char c;
  };
  // The letters include both ends of each keyboard row, where a table of scan codes would first go
  // wrong.
  const Case cases[] = {
      {kbAltQ, 'Q'}, {kbAltP, 'P'}, {kbAltA, 'A'}, {kbAltL, 'L'}, {kbAltZ, 'Z'},
      {kbAltM, 'M'}, {kbAltX, 'X'}, {kbAlt1, '1'}, {kbAlt9, '9'}, {kbAlt0, '0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(GetAltChar(c.code), c.c);
    EXPECT_EQ(GetAltCode(c.c), c.code);
  }
  EXPECT_EQ(GetAltCode('x'), kbAltX);
  EXPECT_EQ(GetAltChar(kbF1), 0);
  EXPECT_EQ(GetAltChar('a'), 0);
  EXPECT_EQ(GetAltChar(0x1A00), 0);  // a scan code between the letter rows
  EXPECT_EQ(GetAltCode('-'), 0);
}

TEST(KeyMapping, ControlLettersAsArrows) {
  EXPECT_EQ(CtrlToArrow(kbCtrlS), kbLeft);
  EXPECT_EQ(CtrlToArrow(kbCtrlX), kbDown);
  EXPECT_EQ(CtrlToArrow(kbCtrlC), kbPgDn);
  // Ctrl+B has no arrow meaning here, so it comes back unchanged, as does a key that is already an
  // arrow.
  EXPECT_EQ(CtrlToArrow(kbCtrlB), kbCtrlB);
  EXPECT_EQ(CtrlToArrow(kbLeft), kbLeft);
}

}  // namespace
