// The menu bar and its boxes: drawing with hot letters and key labels, the
// keyboard (F10, Alt+letter, arrows, Enter, Esc, letters, hot keys), the
// mouse (click, drag, click outside), disabled items and help contexts.
#include "framework/menus/menu_view.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace {

using Commands = std::vector<std::uint16_t>;

// Bar layout: items from column 1, each its text with a blank either side,
// so " File " covers 1-6, " Edit " 7-12, " Windows " 13-21, " Options "
// 22-30. Colours through the menu palette onto application entries 2-7:
// normal 0x70, disabled 0x78, shortcut 0x74, selected 0x20, selected
// disabled 0x28, selected shortcut 0x24.

TEST(MenuBar, DrawsItemsWithHotLettersHighlighted) {
  MenuFixture f;
  EXPECT_EQ(f.Text(0, 0, 32), "  File  Edit  Windows  Options  ");
  EXPECT_EQ(f.Attr(0, 0), 0x70);
  EXPECT_EQ(f.Attr(2, 0), 0x74);   // F
  EXPECT_EQ(f.Attr(3, 0), 0x70);   // i
  EXPECT_EQ(f.Attr(8, 0), 0x74);   // E
  EXPECT_EQ(f.Attr(14, 0), 0x74);  // W
  EXPECT_EQ(f.Attr(79, 0), 0x70);
}

// The File box: widest item "Change dir..." (13) plus six columns; a blank
// margin, the border and a blank on either side; key labels end one blank
// before the right border; a line for the separator.
TEST(MenuBox, DrawsFrameItemsKeyLabelsAndShadow) {
  MenuFixture f;
  f.terminal.PushKey(kbAltF);
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(1, 1, 19), " ┌───────────────┐ ");
    EXPECT_EQ(f.Text(1, 2, 19), " │ New           │ ");
    EXPECT_EQ(f.Text(1, 3, 19), " │ Open...    F3 │ ");
    EXPECT_EQ(f.Text(1, 7, 19), " ├───────────────┤ ");
    EXPECT_EQ(f.Text(1, 10, 19), " │ Exit    Alt+X │ ");
    EXPECT_EQ(f.Text(1, 11, 19), " └───────────────┘ ");
    // The first item is highlighted inside the borders, its hot letter too.
    EXPECT_EQ(f.Attr(2, 2), 0x70);  // border
    EXPECT_EQ(f.Attr(3, 2), 0x20);
    EXPECT_EQ(f.Attr(4, 2), 0x24);   // N
    EXPECT_EQ(f.Attr(17, 2), 0x20);
    EXPECT_EQ(f.Attr(18, 2), 0x70);  // border
    EXPECT_EQ(f.Attr(5, 10), 0x74);  // x of Exit
    // The bar shows File selected while its box is open.
    EXPECT_EQ(f.Attr(1, 0), 0x20);
    EXPECT_EQ(f.Attr(2, 0), 0x24);
    // Shadow: two columns right, one row below, offset by one and two.
    EXPECT_EQ(f.Attr(20, 2), 0x08);
    EXPECT_EQ(f.Attr(21, 11), 0x08);
    EXPECT_EQ(f.Attr(3, 12), 0x08);
    EXPECT_EQ(f.Attr(20, 1), 0x71);  // desktop beside the top row
    f.terminal.PushKey(kbEsc);
    f.terminal.PushKey(kbEsc);
  });
  f.Pump();
  EXPECT_EQ(f.Text(1, 1, 3), "░░░");  // the desktop again
  EXPECT_EQ(f.Attr(3, 2), 0x71);
  EXPECT_TRUE(f.app.commands.empty());
}

TEST(MenuKeys, F10ThenArrowsThenEnterIssuesTheCommand) {
  MenuFixture f;
  f.terminal.PushKey(kbF10);
  f.terminal.Then([&] {
    // F10 highlights the first bar item without dropping its box.
    EXPECT_EQ(f.Attr(1, 0), 0x20);
    EXPECT_EQ(f.Attr(3, 1), 0x71);
    f.terminal.PushKey(kbRight);
    f.terminal.PushKey(kbDown);
  });
  f.terminal.Then([&] {
    // The Edit box (at the Edit item's column 7) with Undo highlighted;
    // Down passes over the line to Cut, then Copy.
    EXPECT_EQ(f.Text(7, 2, 8), " │ Undo ");
    EXPECT_EQ(f.Attr(9, 2), 0x20);
    f.terminal.PushKey(kbDown);
    f.terminal.PushKey(kbDown);
    f.terminal.PushKey(kbEnter);
  });
  f.Pump();
  EXPECT_EQ(f.app.commands, Commands{cmCopy});
  EXPECT_EQ(f.Attr(9, 2), 0x71);  // closed
  EXPECT_EQ(f.Attr(7, 0), 0x70);
}

TEST(MenuKeys, EscClosesOneLevelAtATime) {
  MenuFixture f;
  f.terminal.PushKey(kbAltE);
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(7, 2, 8), " │ Undo ");
    f.terminal.PushKey(kbEsc);
  });
  f.terminal.Then([&] {
    EXPECT_EQ(f.Attr(9, 2), 0x71);  // box gone
    EXPECT_EQ(f.Attr(7, 0), 0x20);  // Edit still selected on the bar
    f.terminal.PushKey(kbEsc);
  });
  f.Pump();
  EXPECT_EQ(f.Attr(7, 0), 0x70);
  EXPECT_TRUE(f.app.commands.empty());
}

TEST(MenuKeys, LettersAndKeysInsideAnOpenMenu) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    Commands expected;
  };
  const Case cases[] = {
      {"plain hot letter in the box", {kbAltF, 'o'}, {cmOpen}},
      {"hot letter on the bar, then in its box", {kbF10, 'w', 'o'}, {cmCloseAll}},
      {"Right moves to the next box", {kbAltF, kbRight, kbEnter}, {cmUndo}},
      {"Left from the first goes round to the last", {kbAltF, kbLeft, kbEnter}, {cmFirstOption}},
      {"Up from the first item goes round", {kbAltO, kbUp, kbEnter}, {cmSecondOption}},
      {"End", {kbAltO, kbEnd, kbEnter}, {cmSecondOption}},
      {"End then Home", {kbAltO, kbEnd, kbHome, kbEnter}, {cmFirstOption}},
      {"Alt+letter switches boxes", {kbAltF, kbAltO, 's'}, {cmSecondOption}},
      {"an item's hot key chooses it", {kbAltE, kbF3}, {cmOpen}},
      {"F10 closes an open menu", {kbAltF, kbF10}, {}},
      {"a status line key closes it and goes through", {kbAltF, kbF2}, {cmSave}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuFixture f;
    for (std::uint16_t key : c.keys) f.terminal.PushKey(key);
    f.Pump();
    EXPECT_EQ(f.app.commands, c.expected);
    EXPECT_EQ(f.Attr(1, 0), 0x70);  // closed in the end
  }
}

TEST(MenuKeys, HotKeysWorkWhileTheMenuIsClosed) {
  MenuFixture f;
  f.terminal.PushKey(kbShiftDel);  // Cut
  f.terminal.PushKey(kbF3);        // Open
  f.terminal.PushKey(kbAltF3);     // Close: disabled without a window
  f.terminal.PushKey(kbCtrlIns);   // Copy
  f.Pump();
  EXPECT_EQ(f.app.commands, (Commands{cmCut, cmOpen, cmCopy}));
}

TEST(MenuDisabled, GreyAndNotChosenByKeyClickOrHotKey) {
  MenuFixture f;
  TView::DisableCommand(cmCut);
  f.terminal.PushKey(kbShiftDel);
  f.terminal.PushKey(kbAltE);
  f.terminal.PushKey(kbDown);  // onto Cut
  f.terminal.Then([&] {
    // Edit box rows: Undo 2, line 3, Cut 4; Cut's text starts at column 10.
    EXPECT_EQ(f.Text(10, 4, 3), "Cut");
    EXPECT_EQ(f.Attr(10, 4), 0x28);  // selected disabled
    EXPECT_EQ(f.Attr(12, 4), 0x28);  // its hot letter t gets no shortcut colour
    EXPECT_EQ(f.Attr(11, 5), 0x70);  // o of Copy, enabled
    f.terminal.PushKey(kbEnter);
    f.terminal.PushKey('t');
    f.terminal.PushClick(10, 4);
  });
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(10, 4, 3), "Cut");  // still open
    EXPECT_EQ(f.Attr(11, 2), 0x70);      // Undo no longer highlighted
    f.terminal.PushKey(kbUp);
  });
  f.terminal.Then([&] {
    EXPECT_EQ(f.Attr(10, 4), 0x78);  // disabled, not selected
    f.terminal.PushKey(kbEsc);
    f.terminal.PushKey(kbEsc);
  });
  f.Pump();
  EXPECT_TRUE(f.app.commands.empty());
}

TEST(MenuMouse, ClickOpensAndClickChooses) {
  MenuFixture f;
  f.terminal.PushClick(9, 0);  // Edit
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(7, 2, 8), " │ Undo ");
    f.terminal.PushClick(12, 5);  // Copy
  });
  f.Pump();
  EXPECT_EQ(f.app.commands, Commands{cmCopy});
  EXPECT_EQ(f.Attr(9, 2), 0x71);
}

TEST(MenuMouse, DragFromTheBarAndReleaseOnAnItem) {
  MenuFixture f;
  f.terminal.PushMouse(TMouseAction::Down, 3, 0, mbLeftButton);  // File
  f.terminal.PushMouse(TMouseAction::Move, 9, 0, mbLeftButton);  // over Edit
  f.terminal.PushMouse(TMouseAction::Move, 9, 6, mbLeftButton);  // Paste
  f.terminal.Then([&] {
    EXPECT_EQ(f.Attr(7, 0), 0x20);   // Edit selected on the bar
    EXPECT_EQ(f.Attr(10, 6), 0x24);  // P of Paste highlighted
    EXPECT_EQ(f.Attr(3, 3), 0x71);   // File box closed
    f.terminal.PushMouse(TMouseAction::Up, 9, 6, 0);
  });
  f.Pump();
  EXPECT_EQ(f.app.commands, Commands{cmPaste});
}

TEST(MenuMouse, ClickOutsideClosesWithoutACommand) {
  MenuFixture f;
  f.terminal.PushClick(3, 0);
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(1, 1, 3), " ┌─");
    f.terminal.PushClick(60, 15);
  });
  f.Pump();
  EXPECT_EQ(f.Text(1, 1, 3), "░░░");
  EXPECT_EQ(f.Attr(1, 0), 0x70);
  EXPECT_TRUE(f.app.commands.empty());
}

// A press the application filtered out (a right click, say) leaves its
// move and release to the menu: they must not choose anything.
TEST(MenuMouse, ReleaseWithoutAPressIsIgnored) {
  MenuFixture f;
  f.terminal.PushKey(kbAltE);
  f.terminal.PushMouse(TMouseAction::Move, 12, 5, mbRightButton);
  f.terminal.PushMouse(TMouseAction::Up, 12, 5, 0);  // on Copy
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(7, 2, 8), " │ Undo ");
    EXPECT_EQ(f.Attr(11, 2), 0x20);  // Undo still the highlighted one
    f.terminal.PushKey(kbEsc);
    f.terminal.PushKey(kbEsc);
  });
  f.Pump();
  EXPECT_TRUE(f.app.commands.empty());
}

TEST(MenuHelp, HighlightedItemGivesTheHelpContext) {
  MenuFixture f;
  f.terminal.PushKey(kbF10);
  f.terminal.PushKey(kbLeft);  // Options on the bar
  f.terminal.Then([&] {
    EXPECT_EQ(f.app.GetHelpCtx(), hcOptionsMenu);
    f.terminal.PushKey(kbEnter);
  });
  f.terminal.Then([&] {
    EXPECT_EQ(f.app.GetHelpCtx(), hcFirstOption);
    f.terminal.PushKey(kbDown);
  });
  f.terminal.Then([&] {
    // Second has no context of its own: the submenu's counts.
    EXPECT_EQ(f.app.GetHelpCtx(), hcOptionsMenu);
    f.terminal.PushKey(kbAltF);
  });
  f.terminal.Then([&] {
    EXPECT_EQ(f.app.GetHelpCtx(), hcNew);
    f.terminal.PushKey(kbEsc);
    f.terminal.PushKey(kbEsc);
  });
  f.Pump();
  EXPECT_EQ(f.app.GetHelpCtx(), hcNoContext);
}

TEST(MenuBuilders, SubMenuChainPutsItemsIntoTheLastSubmenu) {
  TMenu bar = TSubMenu("~A~", 7) + TMenuItem("~X~", 300, kbNoKey) + TSubMenu("~B~") +
              TMenuItem::Line() + TMenu{TMenuItem("~Y~", 301, kbNoKey), TMenuItem("~Z~", 302, kbNoKey)};
  ASSERT_EQ(bar.Count(), 2);
  EXPECT_EQ(bar.items[0].helpCtx, 7);
  ASSERT_EQ(bar.items[0].subMenu->Count(), 1);
  ASSERT_EQ(bar.items[1].subMenu->Count(), 3);
  EXPECT_TRUE(bar.items[1].subMenu->items[0].IsLine());
  EXPECT_EQ(bar.items[1].subMenu->items[2].command, 302);
  // A copy is deep: changing it leaves the original alone.
  TMenuItem copy = bar.items[1];
  copy.subMenu->items.clear();
  EXPECT_EQ(bar.items[1].subMenu->Count(), 3);
}

}  // namespace
