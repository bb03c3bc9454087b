// The event loop of a test application on a step terminal, run until the
// scripted input and the steps are used up, shared by the test fixtures.
#pragma once

#include "framework/core/program.h"
#include "step_terminal.h"

/// Handles every scripted input (and step) of `terminal`, then paints.
inline void PumpScriptedInput(TProgram& app, StepTerminal& terminal) {
  for (;;) {
    TEvent event;
    app.GetEvent(event);
    if (event.what == evNothing) {
      if (terminal.PendingInputs() == 0 && terminal.StepsDone()) break;
      continue;
    }
    app.DispatchEvent(event);
    if (event.what != evNothing) app.EventError(event);
  }
  app.UpdateScreen();
}
