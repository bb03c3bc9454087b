// A whole application on the in-memory terminal, for the framework's view
// tests: scripted input is pumped through the real event loop pieces and
// the screen is read back as CP866 rows and attributes.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "framework/core/application.h"
#include "framework/core/desktop.h"
#include "base/cp866.h"
#include "framework/terminal/memory_terminal.h"
#include "framework/core/window.h"

// Readable rectangles and points in failure messages.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.a.x << "," << r.a.y << ")-(" << r.b.x << "," << r.b.y << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

/// Handles every queued event and every scripted input of `terminal`, then paints.
inline void PumpQueuedInput(TApplication& app, MemoryTerminal& terminal) {
  for (;;) {
    TEvent event;
    app.GetEvent(event);
    if (event.what == evNothing) {
      if (terminal.PendingInputs() == 0) break;
      continue;
    }
    app.HandleEvent(event);
    if (event.what != evNothing) app.EventError(event);
  }
  app.UpdateScreen();
}

/// `width` cells of screen row y from column x, as UTF-8, once painted.
inline std::string ScreenText(TApplication& app, MemoryTerminal& terminal, int x, int y, int width) {
  app.UpdateScreen();
  return Cp866ToUtf8(terminal.RowText(y).substr(static_cast<std::size_t>(x),
                                                static_cast<std::size_t>(width)));
}

inline std::uint8_t ScreenAttr(TApplication& app, MemoryTerminal& terminal, int x, int y) {
  app.UpdateScreen();
  return terminal.Cell(x, y).attr;
}

struct AppFixture {
  explicit AppFixture(int columns = 80, int rows = 25)
      : ownTerminal(std::make_unique<MemoryTerminal>(columns, rows)),
        terminal(*ownTerminal),
        app(terminal) {
    app.InitViews();
  }
  /// On a terminal of the test's own (a subclass that watches something).
  explicit AppFixture(MemoryTerminal& external) : terminal(external), app(terminal) {
    app.InitViews();
  }

  /// Handles every queued event and every scripted input, then paints.
  void Pump() { PumpQueuedInput(app, terminal); }

  /// Row y of the terminal as UTF-8, for readable pictures.
  std::string Row(int y) {
    app.UpdateScreen();
    return Cp866ToUtf8(terminal.RowText(y));
  }

  /// `width` cells of row y from column x, as UTF-8.
  std::string Text(int x, int y, int width) { return ScreenText(app, terminal, x, y, width); }

  std::uint8_t Attr(int x, int y) { return ScreenAttr(app, terminal, x, y); }

  /// A window inserted into the desktop at `bounds` (desktop coordinates).
  TWindow* AddWindow(const TRect& bounds, std::string_view title, short number = wnNoNumber) {
    auto* window = new TWindow(bounds, title, number);
    TProgram::DeskTop()->Insert(window);
    return window;
  }

  void Drag(int fromX, int fromY, int toX, int toY) {
    terminal.PushMouse(TMouseAction::Down, fromX, fromY, mbLeftButton);
    terminal.PushMouse(TMouseAction::Move, toX, toY, mbLeftButton);
    terminal.PushMouse(TMouseAction::Up, toX, toY, 0);
    Pump();
  }

  std::unique_ptr<MemoryTerminal> ownTerminal;
  MemoryTerminal& terminal;
  TApplication app;
};
