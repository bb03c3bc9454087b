// The Run command: the text of an editor goes byte for byte to a run file,
// the run screen compiles and runs that file on the application's terminal,
// and the first error of the scheme is shown in a message box.
#pragma once

#include <functional>
#include <string>

#include "framework/terminal/terminal.h"
#include "simulation/run/run_screen.h"

class TEditor;

/// The run file's name in the current directory.
inline constexpr char kRunFileName[] = "EditFile.$$$";

/// Compiles and runs a run file on a terminal.
using TRunEntry = std::function<RunOutcome(const std::string& fileName, Terminal& terminal)>;
/// RunScheme with a low-memory test and the progress line, which Esc
/// cancels; a cancelled run has nothing to report.
RunOutcome RunWithLowMemoryTest(const std::string& fileName, Terminal& terminal);

/// Creates the run file for writing and names it in `name`: a new
/// "EditFile.$$$" of mode 0600 in the current directory when nothing of
/// that name exists there, else a private file of a unique name in $TMPDIR
/// or /tmp.
/// Returns its descriptor, or -1 when neither can be made.
int CreateRunFile(std::string& name);

/// The text of the box that shows a scheme error: its message, then its
/// line and column, each line centred.
std::string RunErrorText(const SourceError& error);

/// Runs the editor's text as it stands (saved or not) and reports what went
/// wrong; the editor, its text and its cursor are left as they were.
void RunActiveEditor(TEditor& editor);
