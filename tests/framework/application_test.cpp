// The application's shell command: the terminal is given up around the
// shell and everything is repainted afterwards.
#include "framework/core/application.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <string>

#include "app_fixture.h"

namespace {

// Notes the order of suspends, resumes and cell writes.
class TShellWatcher : public MemoryTerminal {
 public:
  TShellWatcher() : MemoryTerminal(80, 25) {}
  void Suspend() override {
    log += "S";
    MemoryTerminal::Suspend();
  }
  void Resume() override {
    log += "R";
    MemoryTerminal::Resume();
  }
  void WriteCells(int x, int y, const TScreenCell* cells, int count) override {
    if (log.empty() || log.back() != 'W') log += "W";
    written += count;
    MemoryTerminal::WriteCells(x, y, cells, count);
  }
  std::string log;
  int written = 0;
};

// An application whose shell command prints nothing of its own.
struct TQuietApp : TApplication {
  using TApplication::TApplication;
  void WriteShellMsg() override {}
};

TEST(ApplicationShell, ShellRunsWithTheTerminalSuspendedThenAllIsResent) {
  const char* saved = std::getenv("SHELL");
  std::string savedShell = saved != nullptr ? saved : "";
  setenv("SHELL", "/bin/true", 1);
  TShellWatcher terminal;
  TQuietApp app(terminal);
  app.InitViews();
  app.UpdateScreen();
  terminal.written = 0;
  TEvent event = TEvent::Message(evCommand, cmDosShell);
  app.HandleEvent(event);
  EXPECT_EQ(event.what, evNothing);
  app.UpdateScreen();
  EXPECT_EQ(terminal.log, "WSRW");
  EXPECT_EQ(terminal.written, 80 * 25);
  EXPECT_FALSE(terminal.Suspended());
  if (saved != nullptr) {
    setenv("SHELL", savedShell.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
}

// A parent that ignored SIGCHLD passes that on; the shell command must
// still see its shell end instead of waiting (and spinning) for ever. The
// child process gives up after ten seconds.
TEST(ApplicationShell, AnInheritedIgnoredChildSignalDoesNotHangTheShellCommand) {
  pid_t child = fork();
  if (child == 0) {
    signal(SIGCHLD, SIG_IGN);
    alarm(10);
    setenv("SHELL", "/bin/true", 1);
    TShellWatcher terminal;
    TQuietApp app(terminal);
    app.InitViews();
    TEvent event = TEvent::Message(evCommand, cmDosShell);
    app.HandleEvent(event);
    _exit(terminal.log == "SR" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
