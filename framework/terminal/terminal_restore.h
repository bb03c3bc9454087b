// Gives the terminal back to the shell on every way out: normal exit, fatal
// signals and stops from outside. Also owns the self-pipe through which the
// signal handlers wake the input loop for a resize or a continue.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

/// Called on a fatal signal (SIGHUP, SIGTERM, SIGINT, SIGQUIT from
/// outside; SIGSEGV, SIGABRT, SIGBUS, SIGFPE as best effort) before the
/// terminal is restored, for an emergency save, or after it, to tell the
/// shell's screen what was saved. It runs inside the signal handler.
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

/// At most eight hooks of each kind; false when full.
bool AddEmergencyHook(TEmergencyHook hook);
bool AddAfterRestoreHook(TEmergencyHook hook);
/// Removes every registration of `hook`, of either kind.
void RemoveEmergencyHook(TEmergencyHook hook);

/// Holds back the signals from outside (SIGHUP, SIGTERM, SIGINT, SIGQUIT)
/// while it lives, so an emergency hook never sees data half changed.
class TSaveSignalBlock {
 public:
  TSaveSignalBlock();
  ~TSaveSignalBlock();
  TSaveSignalBlock(const TSaveSignalBlock&) = delete;
  TSaveSignalBlock& operator=(const TSaveSignalBlock&) = delete;

 private:
  sigset_t previous_;
};
