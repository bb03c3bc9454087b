// The batch command line: check sources, print a main scheme's truth table,
// evaluate it once, grade it against vectors or a reference, write it as
// Verilog, or run its simulation on the terminal. Exit codes (grading.h):
// 0 ok, 1 the circuit is wrong, 2 usage or a file, 3 a source error, 4 the
// interface differs.
#pragma once

#include <string>
#include <vector>

/// Whether the arguments (without the program name) ask for a batch mode:
/// the first one is an option beginning with "--" (a lone "--" is not).
bool IsBatchCommandLine(const std::vector<std::string>& args);

/// Runs the batch mode the arguments name; returns the exit code.
int RunBatchFrontEnd(const std::vector<std::string>& args);
