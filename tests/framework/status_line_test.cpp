// The status line: items drawn with their ~key~ highlighted, keys and left
// clicks issuing commands, disabled items, and the definition chosen by the
// help context.
#include "framework/menus/status_line.h"

#include <gtest/gtest.h>

#include "framework/core/desktop.h"
#include "framework/core/window.h"
#include "menu_fixture.h"

namespace {

using Commands = std::vector<std::uint16_t>;

// Items from column 0, each its text with a blank either side: " F1 Help "
// 0-8, " F2 Save " 9-17, " F10 Menu " 18-27; the key-only F9 item takes no
// room. Colours: normal 0x70, shortcut 0x74, disabled 0x78.
TEST(StatusLine, DrawsItemsWithTheirKeysHighlighted) {
  MenuFixture f;
  EXPECT_EQ(f.Text(0, 24, 29), " F1 Help  F2 Save  F10 Menu  ");
  EXPECT_EQ(f.Attr(0, 24), 0x70);
  EXPECT_EQ(f.Attr(1, 24), 0x74);
  EXPECT_EQ(f.Attr(2, 24), 0x74);
  EXPECT_EQ(f.Attr(3, 24), 0x70);
  EXPECT_EQ(f.Attr(20, 24), 0x74);  // 1 of F10
  EXPECT_EQ(f.Attr(22, 24), 0x70);
}

TEST(StatusLine, KeysAndLeftClicksIssueEnabledCommands) {
  struct Case {
    const char* name;
    void (*script)(StepTerminal&);
    Commands expected;
  };
  const Case cases[] = {
      {"its key", [](StepTerminal& t) { t.PushKey(kbF2); }, {cmSave}},
      {"a key-only item", [](StepTerminal& t) { t.PushKey(kbF9); }, {cmFirstOption}},
      {"a left click", [](StepTerminal& t) { t.PushClick(12, 24); }, {cmSave}},
      {"a right click", [](StepTerminal& t) { t.PushClick(12, 24, mbRightButton); }, {}},
      {"a click between items' ends", [](StepTerminal& t) { t.PushClick(50, 24); }, {}},
      {"press on one item, release on another",
       [](StepTerminal& t) {
         t.PushMouse(TMouseAction::Down, 12, 24, mbLeftButton);
         t.PushMouse(TMouseAction::Move, 3, 24, mbLeftButton);
         t.PushMouse(TMouseAction::Up, 3, 24, 0);
       },
       {cmHelp}},
      {"press on an item, release off the line",
       [](StepTerminal& t) {
         t.PushMouse(TMouseAction::Down, 12, 24, mbLeftButton);
         t.PushMouse(TMouseAction::Move, 12, 10, mbLeftButton);
         t.PushMouse(TMouseAction::Up, 12, 10, 0);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuFixture f;
    c.script(f.terminal);
    f.Pump();
    EXPECT_EQ(f.app.commands, c.expected);
  }
}

TEST(StatusLine, HighlightsTheItemWhileTheButtonIsHeld) {
  MenuFixture f;
  f.terminal.PushMouse(TMouseAction::Down, 12, 24, mbLeftButton);
  f.terminal.Then([&] {
    EXPECT_EQ(f.Attr(9, 24), 0x20);
    EXPECT_EQ(f.Attr(10, 24), 0x24);
    f.terminal.PushMouse(TMouseAction::Up, 12, 24, 0);
  });
  f.Pump();
  EXPECT_EQ(f.Attr(9, 24), 0x70);
  EXPECT_EQ(f.app.commands, Commands{cmSave});
}

TEST(StatusLine, DisabledItemIsGreyAndIgnored) {
  MenuFixture f;
  TView::DisableCommand(cmSave);
  f.terminal.PushKey(kbF2);
  f.terminal.PushClick(12, 24);
  f.Pump();
  EXPECT_EQ(f.Attr(10, 24), 0x78);
  EXPECT_EQ(f.Attr(12, 24), 0x78);
  EXPECT_TRUE(f.app.commands.empty());
}

// A status line whose second definition covers contexts 5-9 only.
class TTwoDefApp : public TApplication {
 public:
  explicit TTwoDefApp(Terminal& terminal) : TApplication(terminal) { InitViews(); }
  TView* InitStatusLine(TRect bounds) override {
    return new TStatusLine(bounds, {TStatusDef(5, 9) + TStatusItem("~F5~ Five", kbF5, cmZoom),
                                    TStatusDef(0, 0xFFFF) + TStatusItem("~F1~ Help", kbF1, cmHelp)});
  }
};

TEST(StatusLine, ShowsTheDefinitionForTheHelpContext) {
  StepTerminal terminal(80, 25);
  TTwoDefApp app(terminal);
  app.UpdateScreen();
  EXPECT_EQ(Cp866ToUtf8(terminal.RowText(24).substr(0, 9)), " F1 Help ");
  auto* window = new TWindow(TRect(0, 0, 20, 5), "", wnNoNumber);
  window->helpCtx = 7;
  TProgram::DeskTop()->Insert(window);
  TEvent idle;
  app.GetEvent(idle);  // idle work notices the new context
  app.UpdateScreen();
  EXPECT_EQ(Cp866ToUtf8(terminal.RowText(24).substr(0, 9)), " F5 Five ");
}

}  // namespace
