// The last-moment save on a hang-up, a termination or a fault: every
// modified editor window is written next to its file as NAME.save (untitled
// ones to untitled.save in the current directory), never over the file
// itself; where that place refuses, in $HOME, then in $TMPDIR or /tmp.
#pragma once

#include <cstddef>
#include <string_view>

/// Writes each modified editor window on the desktop (not the clipboard) to
/// a file created exclusively with mode 0600: NAME.save, or NAME1.save,
/// NAME2.save ... when that exists; NAME is the editor's file name, or
/// "untitled" for an untitled window. Where none can be written whole
/// there, the same last name is tried in $HOME, then in $TMPDIR or /tmp (as
/// they were at InstallEmergencySave); a partial file is removed. Uses only
/// open/write/fsync/close/unlink and fixed storage, so it may run inside a
/// signal handler. Returns the number of files written.
std::size_t EmergencySaveEditors();

/// What the last EmergencySaveEditors did, one line per window: "quorvex:
/// NAME saved as PATH" or "quorvex: NAME could not be saved anywhere".
std::string_view EmergencySaveReport();

/// Registers EmergencySaveEditors to run on every fatal signal, and its
/// report to go to standard error once the terminal is the shell's again.
void InstallEmergencySave();
