// Real-terminal run: the ncurses terminal lives exactly as long as the run,
// so its destructor (or the restore handlers on a fatal signal) gives the
// shell its screen, modes and cursor back.
#include "simulation/run_mode.h"

#include "framework/terminal/ncurses_terminal.h"

RunOutcome RunOnRealTerminal(CompileOutcome compiled) {
  NcursesTerminal terminal;
  return RunCompiledScheme(std::move(compiled), terminal);
}
