// Window arrangement commands and running the user's shell.
#include "framework/core/application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "framework/core/desktop.h"

TApplication::TApplication(Terminal& terminal) : TProgram(terminal) {}

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile: Tile(); break;
    case cmCascade: Cascade(); break;
    case cmDosShell: DosShell(); break;
    default: return;
  }
  ClearEvent(event);
}

void TApplication::Tile() {
  if (DeskTop() != nullptr) DeskTop()->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (DeskTop() != nullptr) DeskTop()->Cascade(GetTileRect());
}

TRect TApplication::GetTileRect() {
  return DeskTop() != nullptr ? DeskTop()->GetExtent() : GetExtent();
}

namespace {

// SIGCHLD inherited as ignored would make the kernel reap the shell by
// itself and waitpid fail for ever; the default gives the program its child.
void RunShell() {
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  std::signal(SIGCHLD, SIG_DFL);
  pid_t child = fork();
  if (child == 0) {
    execl(shell, shell, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child < 0) return;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void TApplication::DosShell() {
  Terminal& terminal = GetTerminal();
  terminal.Suspend();
  WriteShellMsg();
  RunShell();
  terminal.Resume();
  RedrawAll();
}

void TApplication::WriteShellMsg() {
  std::fputs("Type EXIT to return...\n", stdout);
  std::fflush(stdout);
}
