// Signal handlers and exit hook that restore the terminal. Everything the
// handlers touch is fixed storage set up before they are installed.
#include "framework/terminal/terminal_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Arming copies the shell's tty settings and the reset bytes into static storage, then installs
// handlers that work from it. A fatal signal runs the first hooks, restores the terminal, runs the
// second hooks and ends the process by that same signal. Stop, continue and resize set a flag and
// write a byte to the self-pipe, so a loop waiting on its read end wakes and collects the flag
// with a Take function. While programModeActive is 0, neither the handlers nor the exit hook touch
// the terminal.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
// The signals that come from outside; the others are the program's own faults.
constexpr int kOutsideSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::size_t kMaxHooks = 8;
constexpr std::size_t kMaxResetBytes = 256;

int terminalFd = -1;
int outputFdForReset = -1;
termios savedShellState;
char resetBytes[kMaxResetBytes];
std::size_t resetLength = 0;
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t programModeActive = 0;
volatile std::sig_atomic_t resizeRequested = 0;
volatile std::sig_atomic_t continueRequested = 0;
std::atomic<TEmergencyHook> hooks[kMaxHooks];
std::atomic<TEmergencyHook> afterRestoreHooks[kMaxHooks];

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Both pipe ends are non-blocking, so a full pipe makes the write fail at once instead of hanging
// the handler. No wake-up is lost then, because the bytes already waiting keep the read end
// readable.
void WakeInputLoop() {
  if (wakePipe[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);
  }
}

void SetHandler(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  // Fatal signals wait while any of these handlers runs, so none can cut into the hooks or a
  // half-done restore.
  for (int fatal : kFatalSignals) sigaddset(&action.sa_mask, fatal);
  sigaction(signalNumber, &action, nullptr);
}

void RunHooks(std::atomic<TEmergencyHook> (&slots)[kMaxHooks], int signalNumber) {
  for (auto& hook : slots)
    if (TEmergencyHook run = hook.load()) run(signalNumber);
}

void OnFatalSignal(int signalNumber) {
  RunHooks(hooks, signalNumber);
  if (programModeActive) RestoreShellTerminal();
  RunHooks(afterRestoreHooks, signalNumber);
  // The signal is blocked inside its own handler, so raise leaves it pending and it takes effect
  // on return.
  raise(signalNumber);  // the handler was reset: the default action follows
}

bool AddHook(std::atomic<TEmergencyHook> (&slots)[kMaxHooks], TEmergencyHook hook) {
  for (auto& slot : slots) {
    // A failed exchange overwrites `empty` with the slot's hook, so each slot needs a fresh null.
    TEmergencyHook empty = nullptr;
    if (slot.compare_exchange_strong(empty, hook)) return true;
  }
  return false;
}

void OnStop(int) {
  const int savedErrno = errno;
  if (programModeActive) RestoreShellTerminal();
  // SIGTSTP is caught and also blocked here, so both the default action and the unblocking must
  // come before raise, or the process would not stop.
  SetHandler(SIGTSTP, SIG_DFL, 0);
  sigset_t stop, previous;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, &previous);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  SetHandler(SIGTSTP, OnStop, SA_RESTART);
  continueRequested = 1;
  WakeInputLoop();
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  continueRequested = 1;
  WakeInputLoop();
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  resizeRequested = 1;
  WakeInputLoop();
  errno = savedErrno;
}

void RestoreAtExit() {
  if (armed && programModeActive) RestoreShellTerminal();
}

void OpenWakePipe() {
  // Arming again keeps the existing pipe, so a descriptor handed out earlier stays valid.
  if (wakePipe[0] >= 0) return;
  if (pipe(wakePipe) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (int fd : wakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

bool TakeFlag(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  // Signals arriving before the flag is taken merge: two resizes give one true.
  flag = 0;
  return true;
}

}  // namespace

void ArmTerminalRestore(int ttyFd, int outputFd, const termios& shellState,
                        std::string_view resetSequence) {
  static bool exitHookSet = false;
  terminalFd = ttyFd;
  outputFdForReset = outputFd;
  savedShellState = shellState;
  resetLength = std::min(resetSequence.size(), kMaxResetBytes);
  std::memcpy(resetBytes, resetSequence.data(), resetLength);
  OpenWakePipe();
  for (int fatal : kFatalSignals) SetHandler(fatal, OnFatalSignal, SA_RESETHAND);
  SetHandler(SIGTSTP, OnStop, SA_RESTART);
  SetHandler(SIGCONT, OnContinue, SA_RESTART);
  SetHandler(SIGWINCH, OnResize, SA_RESTART);
  // An exit hook cannot be withdrawn, so it is registered once however often the terminal is
  // armed; a failed registration is tried again next time.
  if (!exitHookSet) exitHookSet = std::atexit(RestoreAtExit) == 0;
  programModeActive = 1;
  armed = 1;
}

void DisarmTerminalRestore() {
  armed = 0;
  programModeActive = 0;
  for (int fatal : kFatalSignals) SetHandler(fatal, SIG_DFL, 0);
  for (int other : {SIGTSTP, SIGCONT, SIGWINCH}) SetHandler(other, SIG_DFL, 0);
}

void SetProgramModeActive(bool active) { programModeActive = active ? 1 : 0; }

void RestoreShellTerminal() {
  if (terminalFd < 0) return;
  WriteAll(outputFdForReset, resetBytes, resetLength);
  // TCSADRAIN lets the reset bytes leave before the settings change.
  tcsetattr(terminalFd, TCSADRAIN, &savedShellState);
  // Input meant for the program would otherwise reach the shell as typed text.
  tcflush(terminalFd, TCIFLUSH);
}

int TerminalWakeFd() { return wakePipe[0]; }

void DrainTerminalWakeFd() {
  char buffer[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

bool TakeResizeRequest() { return TakeFlag(resizeRequested); }
bool TakeContinueRequest() { return TakeFlag(continueRequested); }

bool AddEmergencyHook(TEmergencyHook hook) { return AddHook(hooks, hook); }
bool AddAfterRestoreHook(TEmergencyHook hook) { return AddHook(afterRestoreHooks, hook); }

void RemoveEmergencyHook(TEmergencyHook hook) {
  for (auto* slots : {&hooks, &afterRestoreHooks})
    for (auto& slot : *slots) {
      TEmergencyHook expected = hook;
      slot.compare_exchange_strong(expected, nullptr);
    }
}

TSaveSignalBlock::TSaveSignalBlock() {
  sigset_t outside;
  sigemptyset(&outside);
  for (int signalNumber : kOutsideSignals) sigaddset(&outside, signalNumber);
  // The earlier mask is kept, so in nested blocks the inner destructor leaves the signals blocked
  // for the outer one.
  pthread_sigmask(SIG_BLOCK, &outside, &previous_);
}

TSaveSignalBlock::~TSaveSignalBlock() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
