// Program entry: options beginning with "--" select a batch mode; anything
// else starts the interactive environment.
#include <cstdio>
#include <string>
#include <vector>

#include "simulation/batch_front_end.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (IsBatchCommandLine(args)) return RunBatchFrontEnd(args);
  std::fputs("quorvex: the interactive environment is not available in this build; see quorvex --help\n", stderr);
  return 2;
}
