// Program entry: options beginning with "--" select a batch mode; anything
// else starts the interactive environment on the real terminal.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "environment/scheme_app.h"
#include "framework/terminal/ncurses_terminal.h"
#include "simulation/batch/batch_front_end.h"

int main(int argc, char** argv) {
  // A write past the user's file-size limit fails (EFBIG) and is reported
  // as any failed write is, rather than ending the program in mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (IsBatchCommandLine(args)) return RunBatchFrontEnd(args);
  try {
    NcursesTerminal terminal;
    TSchemeApp app(terminal, args);
    // Test-only: a fault once the screen is up, to show the terminal restored.
    if (std::getenv("QUORVEX_TEST_CRASH") != nullptr) {
      app.UpdateScreen();
      std::raise(SIGSEGV);
    }
    app.Run();
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "quorvex: %s\n", error.what());
    return 2;
  }
  return 0;
}
