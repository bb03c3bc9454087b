// The application shell on the memory terminal: the screen after start-up
// with the About box, the menu tree and status keys, opening menus, the
// mouse-button filter, quitting, Toggle video, the idle work, Close all,
// the palettes and the out-of-memory message.
#include "environment/scheme_app.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "environment/about_box.h"
#include "environment/scheme_commands.h"
#include "environment/scheme_edit_window.h"
#include "framework/core/app_palettes.h"
#include "framework/controls/clock_view.h"
#include "framework/core/desktop.h"
#include "framework/controls/heap_view.h"
#include "framework/menus/menu_view.h"
#include "framework/menus/std_menu_items.h"
#include "base/cp866.h"
#include "base/heap_limit.h"
#include "framework/terminal/key_codes.h"
#include "framework/core/window.h"
#include "tests/calendar_time.h"
#include "tests/framework/step_terminal.h"
#include "tests/framework/view_colours.h"
#include "scheme_app_session.h"

namespace {

int CharacterCount(const std::string& utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

struct SchemeAppFixture {
  explicit SchemeAppFixture(int rows = 25) : terminal(80, rows) {
    terminal.SetLocalTime(CalendarTime(2026, 12, 22, 14, 30, 5));
  }

  /// Builds the application; with no arguments the About box runs first, so
  /// queue the steps that dismiss it before.
  void Start(const std::vector<std::string>& args) {
    app = std::make_unique<TSchemeApp>(terminal, args);
  }
  /// Starts without arguments, closes the About box with Enter and leaves
  /// the bare desktop.
  void StartAndDismissAbout() {
    terminal.Then([this] { terminal.PushKey(kbEnter); });
    Start({});
    EmptyDesktop();
  }
  /// Takes every window away, the first untitled one and the hidden
  /// clipboard window included.
  void EmptyDesktop() {
    std::vector<TView*> windows;
    TProgram::DeskTop()->ForEach([&](TView* view) {
      if (dynamic_cast<TWindow*>(view) != nullptr) windows.push_back(view);
    });
    for (TView* window : windows) delete window;
    SchemeAppState().clipboardWindow = nullptr;
  }

  void Pump() { PumpScriptedInput(*app, terminal); }

  std::string Text(int x, int y, int width) {
    return Cp866ToUtf8(terminal.RowText(y).substr(static_cast<std::size_t>(x),
                                                  static_cast<std::size_t>(width)));
  }
  std::string Row(int y) { return Text(0, y, 80); }
  std::uint8_t Attr(int x, int y) { return terminal.Cell(x, y).attr; }
  /// True when some row shows `text`.
  bool Shows(const std::string& text) const { return TerminalShows(terminal, text); }

  StepTerminal terminal;
  std::unique_ptr<TSchemeApp> app;
};

// The About box, 55 x 14, centred on the 80 x 23 desktop below the menu
// bar: columns 12-66, screen rows 5-18; its text at (1,1) inside, 53
// columns by 9 rows, each line centred.
TEST(SchemeAppStart, WithoutArgumentsShowsTheAboutBoxOverTheWholeScreen) {
  SchemeAppFixture f;
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(0, 0, 46), "  File  Edit  Search  Windows  Options  Help  ");
    // The clock: the last nine columns of the top line.
    EXPECT_EQ(f.Text(71, 0, 9), "14:30:05 ");
    EXPECT_EQ(f.Text(0, 24, 52), " F1 Help  F2 Save  F3 Open  Ctrl-F9 Run  F10 Menu   ");
    // The free-memory figure: right-aligned in columns 70-78, the last
    // column blank.
    std::string shown = f.Text(70, 24, 9);
    EXPECT_NE(shown.back(), ' ');
    EXPECT_EQ(shown.find_first_not_of(' '), 9 - std::to_string(std::stoull(shown)).size());
    EXPECT_EQ(f.Text(79, 24, 1), " ");

    EXPECT_NE(f.Text(12, 5, 55).find(" About "), std::string::npos);
    EXPECT_EQ(f.Text(12, 5, 1), "╔");
    EXPECT_EQ(f.Text(66, 18, 1), "╝");
    const std::vector<std::string> lines = {
        "",
        "Интегрированная среда",
        "для описания схем из функциональных элементов",
        "",
        "Версия 1.01 от 1/11/99",
        "",
        "",
        "Разработана командой Quorvex",
        "(c) The Quorvex team",
    };
    for (std::size_t row = 0; row < lines.size(); ++row) {
      SCOPED_TRACE(row);
      int length = CharacterCount(lines[row]);
      int indent = (53 - length) / 2;
      std::string expected = std::string(static_cast<std::size_t>(indent), ' ') + lines[row] +
                             std::string(static_cast<std::size_t>(53 - indent - length), ' ');
      EXPECT_EQ(f.Text(13, 6 + static_cast<int>(row), 53), expected);
    }
    // The OK button at (22,11)-(32,13) inside: columns 34-43, rows 16-17.
    EXPECT_NE(f.Text(34, 16, 10).find("OK"), std::string::npos);
    f.terminal.PushKey(kbEnter);
  });
  f.Start({});
  EXPECT_TRUE(f.terminal.StepsDone());
  f.Pump();
  // Dismissed before the loop starts, over the first untitled window.
  EXPECT_FALSE(f.Shows("About"));
  EXPECT_NE(f.Row(1).find(" Untitled "), std::string::npos);
}

TEST(SchemeAppStart, AboutBoxClosesWithEnterOrItsKLetter) {
  for (std::uint16_t key : std::vector<std::uint16_t>{kbEnter, 'k', kbAltK}) {
    SCOPED_TRACE(key);
    SchemeAppFixture f;
    f.terminal.Then([&] { f.terminal.PushKey(key); });
    f.Start({});  // returns once the box is gone
    f.Pump();
    EXPECT_FALSE(f.Shows("Интегрированная среда"));
  }
}

// A name that cannot be opened leaves no editor to enable the commands.
TEST(SchemeAppStart, ArgumentsSkipTheAboutBoxAndEditorCommandsStartDisabled) {
  SchemeAppFixture f;
  f.terminal.Then([&] {
    EXPECT_TRUE(f.Shows("Error creating file"));
    f.terminal.PushKey(kbEnter);
  });
  f.Start({"/no-such-dir/HALF.SCH"});
  f.Pump();
  EXPECT_FALSE(f.Shows("About"));
  for (std::uint16_t command : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmFind,
                                cmReplace, cmSearchAgain}) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(TView::CommandEnabled(command));
  }
  EXPECT_TRUE(TView::CommandEnabled(cmOpen));
  EXPECT_EQ(f.Attr(10, 24), 0x78);  // "F2 Save" grey
  EXPECT_FALSE(SchemeAppState().redrawPending);
}

struct ItemRow {
  const char* name;
  const char* param;
  std::uint16_t command;
  std::uint16_t helpCtx;
};

// `name` as the screen shows it: without the tildes around its hot letter.
std::string Shown(const std::string& name) {
  std::string shown;
  for (char c : name)
    if (c != '~') shown += c;
  return shown;
}

// The key an item's key text names.
std::uint16_t KeyNamed(const std::string& text) {
  const std::pair<const char*, std::uint16_t> keys[] = {
      {"F2", kbF2},         {"F3", kbF3},           {"F5", kbF5},           {"F6", kbF6},
      {"Alt+X", kbAltX},    {"Alt+F3", kbAltF3},    {"Ctrl+F5", kbCtrlF5},  {"Shift+F6", kbShiftF6},
      {"Ctrl+Ins", kbCtrlIns}, {"Shift+Ins", kbShiftIns}, {"Ctrl+Del", kbCtrlDel}, {"Shift+Del", kbShiftDel}};
  for (const auto& [name, key] : keys)
    if (text == name) return key;
  return kbNoKey;
}

// The box `title`'s letter dropped down: its upper border on row 1 from
// the title's first column, a row for each item (a line for "-") and the
// lower border. Each row shows the item's name with its hot letter in the
// shortcut colour (the selected one's in the selected shortcut colour) and
// its key text at the right.
void ExpectBox(SchemeAppFixture& f, std::size_t title, const std::vector<ItemRow>& items, int selected) {
  const int left = static_cast<int>(title);
  const std::string top = f.terminal.RowText(1);
  const int width = static_cast<int>(top.find('\xBF', static_cast<std::size_t>(left))) - left + 1;
  EXPECT_EQ(f.Text(left, 1, 2), "┌─");
  int y = 2;
  int position = 0;
  for (const ItemRow& item : items) {
    SCOPED_TRACE(item.name);
    const std::string row = f.Text(left, y, width);
    if (std::string(item.name) == "-") {
      EXPECT_EQ(row.substr(0, std::strlen("├─")), "├─");
    } else {
      const std::string name = item.name;
      const std::string param = item.param;
      EXPECT_EQ(f.Text(left, y, 2 + static_cast<int>(Shown(name).size())), "│ " + Shown(name));
      EXPECT_EQ(f.Text(left + width - 2 - static_cast<int>(param.size()), y, static_cast<int>(param.size()) + 2),
                param + " │");
      EXPECT_EQ(f.Attr(left + 2 + static_cast<int>(name.find('~')), y), position == selected ? 0x24 : 0x74);
      ++position;
    }
    ++y;
  }
  EXPECT_EQ(f.Text(left, y, 2), "└─");
}

// Every menu as a user meets it; "-" is a line. The bar shows the six
// titles with their hot letters in the shortcut colour; a title's letter
// drops its box down, one row an item: its name, its hot letter in the
// shortcut colour and its key text. On each item F1 finds the item's topic
// (or the menu's, for an item without one) and Enter gives its command; the
// key the text names gives the same command without the menu.
TEST(SchemeAppMenus, EveryMenuShowsItsItemsAndGivesTheirCommandsTopicsAndKeys) {
  struct SubMenuRow {
    const char* name;
    std::uint16_t helpCtx;
    std::vector<ItemRow> items;
  };
  const std::vector<SubMenuRow> expected = {
      {"~F~ile",
       4,
       {{"~N~ew", "", cmNew, hcNew},
        {"~O~pen...", "F3", cmOpen, hcOpen},
        {"~S~ave", "F2", cmSave, hcSave},
        {"S~a~ve as...", "", cmSaveAs, hcSaveAs},
        {"Save a~l~l", "", cmSaveAll, hcSaveAll},
        {"-", "", 0, 0},
        {"~C~hange dir...", "", cmChangeDir, hcChangeDir},
        {"~D~OS shell", "", cmDosShell, hcDosShell},
        {"E~x~it", "Alt+X", cmQuit, hcExit}}},
      {"~E~dit",
       0,
       {{"~U~ndo", "", cmUndo, hcUndo},
        {"-", "", 0, 0},
        {"Cu~t~", "Shift+Del", cmCut, hcCut},
        {"~C~opy", "Ctrl+Ins", cmCopy, hcCopy},
        {"~P~aste", "Shift+Ins", cmPaste, hcPaste},
        {"C~l~ear", "Ctrl+Del", cmClear, hcClear},
        {"-", "", 0, 0},
        {"~S~how clipboard", "", 1006, 6}}},
      {"~S~earch",
       0,
       {{"~F~ind...", "", cmFind, 0},
        {"~R~eplace...", "", cmReplace, 0},
        {"~S~earch again", "", cmSearchAgain, 0}}},
      {"~W~indows",
       11,
       {{"~T~ile", "", cmTile, hcTile},
        {"C~a~scade", "", cmCascade, hcCascade},
        {"Cl~o~se all", "", cmCloseAll, hcCloseAll},
        {"-", "", 0, 0},
        {"~S~ize/Move", "Ctrl+F5", cmResize, hcResize},
        {"~Z~oom", "F5", cmZoom, hcZoom},
        {"~N~ext", "F6", cmNext, hcNext},
        {"~P~revious", "Shift+F6", cmPrev, hcPrev},
        {"~C~lose", "Alt+F3", cmClose, hcClose}}},
      {"~O~ptions",
       12,
       {{"~M~ouse...", "", 1002, 13},
        {"~C~olors...", "", 1003, 14},
        {"~T~oggle video", "", 1011, 0},
        {"-", "", 0, 0},
        {"~S~ave desktop", "", 1004, 15},
        {"~R~etrieve desktop", "", 1005, 16}}},
      {"~H~elp",
       0,
       {{"~C~ontents", "", 1008, 0},
        {"~L~anguage", "", 1009, 0},
        {"~H~ow use", "", 1010, 0},
        {"-", "", 0, 0},
        {"~A~bout...", "", 1001, 3}}},
  };
  SchemeAppFixture f;
  f.Start({"x"});
  TView::EnableCommands(TCommandSet::All());  // a disabled item cannot be chosen
  auto* bar = dynamic_cast<TMenuBar*>(TProgram::MenuBar());
  ASSERT_NE(bar, nullptr);
  f.app->Redraw();
  f.app->UpdateScreen();
  const std::string titles = f.terminal.RowText(0);
  std::string shownTitles;
  for (const SubMenuRow& sub : expected) shownTitles += "  " + Shown(sub.name);
  EXPECT_EQ(titles.substr(0, 71), shownTitles + std::string(71 - shownTitles.size(), ' '));  // the clock follows
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SubMenuRow& sub = expected[i];
    SCOPED_TRACE(sub.name);
    const std::string name = sub.name;
    const std::size_t title = titles.find(" " + Shown(name) + " ") + 1;
    EXPECT_EQ(f.Attr(static_cast<int>(title + name.find('~')), 0), 0x74);
    EXPECT_EQ(bar->menu->items[i].helpCtx, sub.helpCtx);
    int position = 0;  // items before this one, lines apart
    for (std::size_t j = 0; j < sub.items.size(); ++j) {
      const ItemRow& want = sub.items[j];
      if (std::string(want.name) == "-") continue;
      SCOPED_TRACE(want.name);
      f.terminal.PushKey(static_cast<std::uint8_t>(name[name.find('~') + 1]));
      f.terminal.PushKey(kbHome);  // the box opens on the item chosen last
      for (int k = 0; k < position; ++k) f.terminal.PushKey(kbDown);
      f.terminal.Then([&] {
        f.app->UpdateScreen();
        ExpectBox(f, title, sub.items, position);
        EXPECT_EQ(f.app->GetHelpCtx(), want.helpCtx != 0 ? want.helpCtx : sub.helpCtx);
        f.terminal.PushKey(kbEnter);
      });
      EXPECT_EQ(f.app->ExecView(bar), want.command);
      const TMenuItem& item = bar->menu->items[i].subMenu->items[j];
      EXPECT_EQ(item.helpCtx, want.helpCtx);  // F1 above cannot tell an item's 0 from its menu's topic
      if (std::string(want.param).empty()) {
        EXPECT_EQ(item.keyCode, kbNoKey);
      } else {
        const TMenuItem* byKey = bar->FindHotKey(KeyNamed(want.param));
        ASSERT_NE(byKey, nullptr);
        EXPECT_EQ(byKey->command, want.command);
      }
      ++position;
    }
  }
}

// Bar items: " File " 1-6, " Edit " 7-12, " Search " 13-20, " Windows "
// 21-29, " Options " 30-38, " Help " 39-44; a box opens at its item's
// column with its first item's text three columns in, one row down.
TEST(SchemeAppMenus, F10AndAltLettersOpenTheMenus) {
  struct Case {
    std::vector<std::uint16_t> keys;
    int textColumn;
    const char* firstItem;
  };
  const Case cases[] = {
      {{kbF10, kbEnter}, 4, "New"},
      {{kbF10, kbRight, kbRight, kbDown}, 16, "Find..."},
      {{kbAltE}, 10, "Undo"},
      {{kbAltS}, 16, "Find..."},
      {{kbAltW}, 24, "Tile"},
      {{kbAltO}, 33, "Mouse..."},
      {{kbAltH}, 42, "Contents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstItem);
    SchemeAppFixture f;
    f.StartAndDismissAbout();
    for (std::uint16_t key : c.keys) f.terminal.PushKey(key);
    f.terminal.Then([&] {
      EXPECT_EQ(f.Text(c.textColumn, 2, CharacterCount(c.firstItem)), c.firstItem);
      f.terminal.PushKey(kbEsc);
      f.terminal.PushKey(kbEsc);
    });
    f.Pump();
    EXPECT_EQ(f.Text(c.textColumn, 2, 1), "░");
  }
}

// Help box: Contents row 2 ... About row 6, text from column 42. The OK
// button of the About box covers columns 34-43 of rows 16-17.
TEST(SchemeAppMouse, RightClicksOnMenusAndButtonsDoNothingLeftClicksWork) {
  SchemeAppFixture f;
  f.StartAndDismissAbout();
  f.terminal.PushClick(41, 0, mbRightButton);
  f.terminal.PushClick(41, 0, mbRightButton | mbLeftButton);
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(42, 2, 8), "░░░░░░░░");  // no menu
    f.terminal.PushClick(41, 0);
  });
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(42, 2, 8), "Contents");
    f.terminal.PushClick(43, 6, mbRightButton);
  });
  f.terminal.Then([&] {
    EXPECT_EQ(f.Text(42, 6, 8), "About...");  // still open, nothing chosen
    EXPECT_FALSE(f.Shows("Интегрированная среда"));
    f.terminal.PushClick(43, 6);
  });
  f.terminal.Then([&] {
    EXPECT_TRUE(f.Shows("Интегрированная среда"));
    f.terminal.PushClick(37, 16, mbRightButton);
    f.terminal.PushClick(37, 16, mbMiddleButton);
  });
  f.terminal.Then([&] {
    EXPECT_TRUE(f.Shows("Интегрированная среда"));
    f.terminal.PushClick(37, 16);
  });
  f.Pump();
  EXPECT_FALSE(f.Shows("Интегрированная среда"));
  EXPECT_EQ(f.Text(42, 2, 8), "░░░░░░░░");
}

TEST(SchemeAppQuit, AltXOrFileExitEndsTheLoop) {
  const std::vector<std::vector<std::uint16_t>> scripts = {
      {kbAltX},
      {kbAltF, 'x'},
      {kbF10, kbEnter, kbEnd, kbEnter},
  };
  for (const auto& keys : scripts) {
    SCOPED_TRACE(keys.size());
    SchemeAppFixture f;
    f.StartAndDismissAbout();
    for (std::uint16_t key : keys) f.terminal.PushKey(key);
    f.app->Run();  // returns only on cmQuit
    EXPECT_EQ(f.terminal.PendingInputs(), 0u);
  }
}

// On 50 lines the program starts in the 8x8-font mode with all of them;
// Toggle video goes to 25 lines and back.
TEST(SchemeAppVideo, ToggleVideoTwiceReturnsToTheFirstModeKeepingTheGadgetsInPlace) {
  SchemeAppFixture f(50);
  f.StartAndDismissAbout();
  f.Pump();
  const std::uint16_t first = f.app->ScreenMode();
  ASSERT_EQ(first & smFont8x8, smFont8x8);
  const std::vector<int> bottomLines = {24, 49};
  for (int bottom : bottomLines) {
    SCOPED_TRACE(bottom);
    f.terminal.PushKey(kbAltO);
    f.terminal.PushKey('t');
    f.Pump();
    EXPECT_EQ(f.app->size.y, bottom + 1);
    EXPECT_EQ(f.app->HeapGadget->GetBounds(), TRect(70, bottom, 79, bottom + 1));
    EXPECT_TRUE(f.app->Holds(f.app->HeapGadget));
    EXPECT_NE(f.Text(78, bottom, 1), " ");  // the figure's last digit
    EXPECT_EQ(f.Text(1, bottom, 7), "F1 Help");
    EXPECT_EQ(f.app->ClockGadget->GetBounds(), TRect(71, 0, 80, 1));
    EXPECT_EQ(f.Text(71, 0, 2), "14");
  }
  EXPECT_EQ(f.app->ScreenMode(), first);
}

TEST(SchemeAppIdle, RedrawPendingRestoresTheScreenOnce) {
  SchemeAppFixture f;
  f.StartAndDismissAbout();
  f.Pump();
  // Something else wrote over the terminal, as a run does.
  TScreenCell junk{'#', 0x4F};
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) f.terminal.WriteCells(x, y, &junk, 1);
  }
  SchemeAppState().redrawPending = true;
  f.Pump();
  EXPECT_FALSE(SchemeAppState().redrawPending);
  EXPECT_EQ(f.Text(0, 0, 6), "  File");
  EXPECT_EQ(f.Text(0, 12, 3), "░░░");
  EXPECT_EQ(f.Attr(0, 12), 0x71);
}

TEST(SchemeAppIdle, ClockAndFigureFollowIdleTime) {
  SchemeAppFixture f;
  f.StartAndDismissAbout();
  f.Pump();
  f.terminal.SetLocalTime(CalendarTime(2026, 12, 22, 23, 59, 58));
  f.Pump();  // idles once, then paints
  EXPECT_EQ(f.Text(71, 0, 8), "23:59:58");
  std::string figure = std::to_string(f.app->HeapGadget->Shown());
  int width = static_cast<int>(figure.size());
  EXPECT_EQ(f.Text(79 - width, 24, width), figure);
}

// Tile and Cascade follow the tileable views of the desktop, hidden ones
// included.
TEST(SchemeAppIdle, TileAndCascadeEnabledWhileATileableViewExists) {
  SchemeAppFixture f;
  f.StartAndDismissAbout();
  f.Pump();
  EXPECT_FALSE(TView::CommandEnabled(cmTile));
  EXPECT_FALSE(TView::CommandEnabled(cmCascade));
  auto* hidden = new TWindow(TRect(0, 0, 20, 6), "Hidden", wnNoNumber);
  hidden->options |= ofTileable;
  hidden->Hide();
  TProgram::DeskTop()->Insert(hidden);
  f.Pump();
  EXPECT_TRUE(TView::CommandEnabled(cmTile));
  EXPECT_TRUE(TView::CommandEnabled(cmCascade));
  delete hidden;
  f.Pump();
  EXPECT_FALSE(TView::CommandEnabled(cmTile));
}

// A window that refuses to close.
class TStubbornWindow : public TWindow {
 public:
  using TWindow::TWindow;
  bool Valid(std::uint16_t command) override { return command != cmClose; }
};

TEST(SchemeAppCommands, CloseAllClosesEveryWindowThatAgrees) {
  SchemeAppFixture f;
  f.StartAndDismissAbout();
  TProgram::DeskTop()->Insert(new TWindow(TRect(0, 0, 20, 6), "One", 1));
  auto* stubborn = new TStubbornWindow(TRect(5, 2, 25, 8), "Two", 2);
  TProgram::DeskTop()->Insert(stubborn);
  TProgram::DeskTop()->Insert(new TWindow(TRect(10, 4, 30, 10), "Three", 3));
  f.app->PutEvent(TEvent::Message(evCommand, cmCloseAll));
  f.Pump();
  // The background and the stubborn window are left.
  ASSERT_EQ(TProgram::DeskTop()->Subviews().size(), 2u);
  EXPECT_EQ(TProgram::DeskTop()->First(), stubborn);
}

// The program's own palettes: in each screen mode its help window, and in
// colour its desktop, menus and blue windows, paint in these colours.
TEST(SchemeAppPalettes, ViewsPaintInTheProgramsColoursAndThePaletteOfTheModeIsWritable) {
  SchemeAppFixture f;
  f.StartAndDismissAbout();
  const struct {
    std::uint16_t mode;
    const char* help;
  } modes[] = {{smBW80, "\x07\x0F\x07\x70\x70\x07\x0F\x70"},
               {smMono, "\x07\x0F\x07\x70\x70\x07\x0F\x70"},
               {smCO80, "\x37\x3F\x3A\x13\x13\x30\x3E\x1E"}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.mode);
    f.app->SetScreenMode(mode.mode);
    ASSERT_EQ(f.app->GetPalette().Size(), 135);
    EXPECT_EQ(ColoursOf(*f.app).helpWindow, mode.help);
  }
  const ViewColours colour = ColoursOf(*f.app);
  EXPECT_EQ(colour.desktop + colour.menuBar + colour.blueWindow,
            "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x1F");

  EXPECT_EQ(&f.app->GetPalette(), &SchemeAppState().palettes[Framework().appPalette]);
  f.app->GetPalette()[1] = 0x1E;  // the desktop, edited in place
  f.app->RedrawAll();
  f.Pump();
  EXPECT_EQ(f.Attr(0, 12), 0x1E);
}

TEST(SchemeAppMemory, LowMemoryShowsTheOutOfMemoryBoxInsteadOfTheDialog) {
  SchemeAppFixture f;
  f.Start({"x"});
  const std::size_t saved = MaxHeapSize;
  MaxHeapSize = HeapBytesInUse();  // nothing left
  f.terminal.PushKey(kbAltH);
  f.terminal.PushKey('a');
  f.terminal.Then([&] {
    EXPECT_TRUE(f.Shows("Error"));
    EXPECT_TRUE(f.Shows("Not enough memory"));
    EXPECT_FALSE(f.Shows("Интегрированная среда"));
    f.terminal.PushKey(kbEnter);
  });
  f.Pump();
  MaxHeapSize = saved;
  EXPECT_FALSE(f.Shows("Not enough memory"));
}

}  // namespace
