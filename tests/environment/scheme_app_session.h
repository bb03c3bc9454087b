// The whole application on a step terminal for the environment's tests:
// started without the About box, pumped until the script and its steps are
// used up, the screen read back as UTF-8 rows and attributes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "environment/scheme_app.h"
#include "base/cp866.h"
#include "tests/framework/step_pump.h"
#include "tests/framework/step_terminal.h"

/// True when some row of `terminal` shows `text` (UTF-8).
inline bool TerminalShows(const StepTerminal& terminal, std::string_view text) {
  for (int y = 0; y < terminal.Rows(); ++y) {
    if (Cp866ToUtf8(terminal.RowText(y)).find(text) != std::string::npos) return true;
  }
  return false;
}

struct SchemeAppSession {
  SchemeAppSession() : terminal(80, 25) {}

  /// A file argument keeps the About box away.
  void Start() { app = std::make_unique<TSchemeApp>(terminal, std::vector<std::string>{"x"}); }

  void Pump() { PumpScriptedInput(*app, terminal); }

  std::string Row(int y) { return Cp866ToUtf8(terminal.RowText(y)); }
  std::uint8_t Attr(int x, int y) { return terminal.Cell(x, y).attr; }
  /// True when some row shows `text`.
  bool Shows(const std::string& text) const { return TerminalShows(terminal, text); }

  StepTerminal terminal;
  std::unique_ptr<TSchemeApp> app;
};
