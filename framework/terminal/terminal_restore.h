// Gives the terminal back to the shell on every way out: normal exit, fatal
// signals and stops from outside. Also owns the self-pipe through which the
// signal handlers wake the input loop for a resize or a continue.
#pragma once

#include <termios.h>

#include <string_view>

/// Called on SIGHUP and SIGTERM before the terminal is restored, for an
/// emergency save. It runs inside the signal handler.
using TEmergencyHook = void (*)(int signalNumber);

/// Remembers the shell's settings of the tty `ttyFd` and the bytes that,
/// written to `outputFd`, undo the program's terminal modes; installs the
/// handlers (fatal signals, SIGTSTP, SIGCONT, SIGWINCH) and an exit hook.
void ArmTerminalRestore(int ttyFd, int outputFd, const termios& shellState,
                        std::string_view resetSequence);

/// Removes the handlers again, after the owner restored the terminal itself.
void DisarmTerminalRestore();

/// Whether the program's modes are on; while off (around a shell command)
/// a stop or a fatal signal leaves the terminal alone.
void SetProgramModeActive(bool active);

/// Writes the reset bytes, sets the shell's settings back and drops unread
/// input. Async-signal-safe.
void RestoreShellTerminal();

/// Read end of the self-pipe; readable after a resize or a continue.
int TerminalWakeFd();
/// Empties the self-pipe.
void DrainTerminalWakeFd();
/// Each returns true once per signal that came since the last call.
bool TakeResizeRequest();
bool TakeContinueRequest();

/// At most eight hooks; false when full.
bool AddEmergencyHook(TEmergencyHook hook);
void RemoveEmergencyHook(TEmergencyHook hook);
