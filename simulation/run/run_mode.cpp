// Real-terminal run: the ncurses terminal lives exactly as long as the run,
// so its destructor (or the restore handlers on a fatal signal) gives the
// shell its screen, modes and cursor back.
#include "simulation/run/run_mode.h"

#include "screen/real_terminal.h"

RunOutcome RunOnRealTerminal(CompileOutcome compiled) {
  const std::unique_ptr<Terminal> terminal = OpenRealTerminal();
  return RunCompiledScheme(std::move(compiled), *terminal);
}
