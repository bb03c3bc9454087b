// The ncurses terminal behind OpenRealTerminal.
#include "screen/real_terminal.h"

#include "framework/terminal/ncurses_terminal.h"

std::unique_ptr<Terminal> OpenRealTerminal() {
  return std::make_unique<NcursesTerminal>();
}
