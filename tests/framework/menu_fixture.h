// An application with a menu bar (File, Edit, Windows and a small Options
// menu) and a status line on the step terminal, recording every command
// that reaches it, for the menu and status line tests.
#pragma once

#include <string>
#include <vector>

#include "framework/core/application.h"
#include "framework/menus/menu_view.h"
#include "framework/menus/status_line.h"
#include "framework/menus/std_menu_items.h"
#include "base/cp866.h"
#include "framework/terminal/key_codes.h"
#include "step_pump.h"
#include "step_terminal.h"

// Commands and contexts of the Options menu.
enum : std::uint16_t { cmFirstOption = 1001, cmSecondOption = 1002 };
enum : std::uint16_t { hcOptionsMenu = 12, hcFirstOption = 13 };

class TMenuTestApp : public TApplication {
 public:
  explicit TMenuTestApp(Terminal& terminal) : TApplication(terminal) { InitViews(); }

  TView* InitMenuBar(TRect bounds) override {
    bounds.b.y = bounds.a.y + 1;
    return new TMenuBar(bounds, TSubMenu("~F~ile") + StdFileMenuItems() + TSubMenu("~E~dit") +
                                    StdEditMenuItems() + TSubMenu("~W~indows") +
                                    StdWindowMenuItems() + TSubMenu("~O~ptions", hcOptionsMenu) +
                                    TMenuItem("~F~irst", cmFirstOption, kbNoKey, hcFirstOption) +
                                    TMenuItem("~S~econd", cmSecondOption, kbNoKey));
  }
  TView* InitStatusLine(TRect bounds) override {
    bounds.a.y = bounds.b.y - 1;
    return new TStatusLine(bounds, {TStatusDef(0, 0xFFFF) + TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                    TStatusItem("~F2~ Save", kbF2, cmSave) +
                                    TStatusItem("", kbF9, cmFirstOption) +
                                    TStatusItem("~F10~ Menu", kbF10, cmMenu)});
  }
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }

  std::vector<std::uint16_t> commands;
};

struct MenuFixture {
  MenuFixture() : terminal(80, 25), app(terminal) { app.UpdateScreen(); }

  /// Handles every queued event and scripted input (running the steps),
  /// then paints.
  void Pump() { PumpScriptedInput(app, terminal); }

  /// `width` cells of row y from column x as UTF-8, as last painted.
  std::string Text(int x, int y, int width) {
    return Cp866ToUtf8(terminal.RowText(y).substr(static_cast<std::size_t>(x),
                                                  static_cast<std::size_t>(width)));
  }
  std::uint8_t Attr(int x, int y) { return terminal.Cell(x, y).attr; }

  StepTerminal terminal;
  TMenuTestApp app;
};
