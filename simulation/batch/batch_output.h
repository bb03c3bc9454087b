// What every batch mode shares: its output, gathered and written at once,
// the usage and low-memory messages, the operands of the command line, and
// compiling a source with its error reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulation/evaluation/compile_driver.h"

/// Output of a mode, written in one piece when the mode ends.
struct BatchOutput {
  std::string out;
  std::string err;

  /// Whether text appended to `text`, which is `out` or `err`, may carry colour.
  bool Colour(const std::string& text) const;
  /// Writes `out` to standard output, which is then closed, and `err` to
  /// standard error. False, with "quorvex: write error: REASON" on
  /// standard error, when any write, the flush or the close failed.
  bool Flush() const;
  /// Writes `out` so far and then `text` to standard output at once, in
  /// large writes that bypass the C library's buffer, for output too large
  /// to gather. After a failed write the rest is dropped and Flush reports it.
  void Stream(std::string_view text);

  int streamError = 0;  ///< errno of the first streamed write that failed
};

/// "quorvex: PROBLEM (see quorvex --help)" on standard error; the usage exit code.
int UsageProblem(BatchOutput& output, const std::string& problem);

/// Low memory ends the program as the compiler's fatal stop does; the
/// source error exit code.
int OutOfMemory(BatchOutput& output);

/// The operands after the mode: every argument that is not an option, and
/// all after "--". False (reported) for an unknown option or a second "-".
bool CollectFiles(const std::vector<std::string>& args, std::vector<std::string>& files, BatchOutput& output);

/// The name messages give a source: standard input is "<stdin>".
std::string ShownSourceName(const std::string& file);

/// Loads and compiles one source; a status other than Ready has been
/// reported on standard error already (the file's problem, or the error as
/// compilers show it).
CompileOutcome CompileReported(const std::string& file, BatchOutput& output);

/// The exit code of a compile that is not Ready (low memory reported too).
int ExitCodeOf(const CompileOutcome& outcome, BatchOutput& output);
