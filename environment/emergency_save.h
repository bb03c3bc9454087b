// The last-moment save on a hang-up or a termination: every modified editor
// window is written next to its file as NAME.save (untitled ones to
// untitled.save in the current directory), never over the file itself.
#pragma once

#include <cstddef>

/// Writes each modified editor window on the desktop (not the clipboard) to
/// a file created exclusively with mode 0600: NAME.save, or NAME1.save,
/// NAME2.save ... when that exists; NAME is the editor's file name, or
/// "untitled" for an untitled window. Uses only open/write/fsync/close and
/// fixed storage, so it may run inside a signal handler. Returns the number
/// of files written.
std::size_t EmergencySaveEditors();

/// Registers EmergencySaveEditors to run on SIGHUP and SIGTERM.
void InstallEmergencySave();
