// An application on the in-memory terminal for driving dialogs, modal or
// not. In a modal run the scripted input is read by the real modal loops;
// when it runs out the next step runs (to look at the screen or script
// more), and with no step left the innermost modal view ends with
// cmTimedOut (a held mouse button is let go), so a dialog that fails to
// close cannot hang a test.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "base/cp866.h"
#include "framework/core/application.h"
#include "framework/core/desktop.h"
#include "framework/core/framework_state.h"
#include "framework/dialogs/dialog.h"
#include "framework/terminal/memory_terminal.h"
#include "tests/framework/app_fixture.h"

inline constexpr std::uint16_t cmTimedOut = 0x0EEE;

class TScriptedApp : public TApplication {
 public:
  explicit TScriptedApp(MemoryTerminal& terminal) : TApplication(terminal), terminal_(terminal) {
    InitViews();
  }

  void GetEvent(TEvent& event) override {
    TApplication::GetEvent(event);
    // Nothing came in (or only the repeats of a held mouse button).
    bool waiting = event.what == evNothing || event.what == evMouseAuto;
    if (!waiting || terminal_.PendingInputs() != 0 || Framework().views.topView == nullptr) return;
    if (!steps.empty()) {
      std::function<void()> step = std::move(steps.front());
      steps.pop_front();
      step();
      return;
    }
    if (event.what == evMouseAuto) {
      terminal_.PushMouse(TMouseAction::Up, event.mouse.where.x, event.mouse.where.y, 0);
    }
    Framework().views.topView->EndModal(cmTimedOut);
  }

  std::deque<std::function<void()>> steps;

 private:
  MemoryTerminal& terminal_;
};

struct DialogFixture {
  DialogFixture() : terminal(80, 25), app(terminal) {}

  /// Runs `dialog` modally on the desktop, then deletes it.
  std::uint16_t Run(TDialog* dialog) {
    std::uint16_t result = TProgram::DeskTop()->ExecView(dialog);
    delete dialog;
    return result;
  }

  /// Something to do once the input scripted so far is used up.
  void Then(std::function<void()> step) { app.steps.push_back(std::move(step)); }

  /// Handles every scripted input outside a modal run, then paints.
  void Pump() { PumpQueuedInput(app, terminal); }

  /// `width` cells of screen row y from column x, as UTF-8.
  std::string Text(int x, int y, int width) { return ScreenText(app, terminal, x, y, width); }

  std::uint8_t Attr(int x, int y) { return ScreenAttr(app, terminal, x, y); }

  MemoryTerminal terminal;
  TScriptedApp app;
};
