// The simulation of a compiled run on the real terminal, for the command
// line: the terminal is taken for the run and handed back to the shell on
// every way out.
#pragma once

#include "simulation/evaluation/compile_driver.h"
#include "simulation/run/run_screen.h"

/// Runs the screen of a ready outcome on the terminal of standard input and
/// output until Esc. Throws std::runtime_error when they are not a terminal.
RunOutcome RunOnRealTerminal(CompileOutcome compiled);
