// The batch command line: check sources, print a main scheme's truth table,
// evaluate it once, test it against vectors, write it as Verilog, or run its
// simulation on the terminal. Exit codes: 0 ok, 1 a scheme error, a failing
// case or low memory, 2 a usage, file, vectors format or terminal problem.
#pragma once

#include <string>
#include <vector>

/// Whether the arguments (without the program name) ask for a batch mode:
/// the first one is an option beginning with "--" (a lone "--" is not).
bool IsBatchCommandLine(const std::vector<std::string>& args);

/// Runs the batch mode the arguments name; returns the exit code.
int RunBatchFrontEnd(const std::vector<std::string>& args);
