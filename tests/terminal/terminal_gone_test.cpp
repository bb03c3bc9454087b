// The terminal can vanish without a hang-up signal: a pseudo-terminal that
// is not the program's controlling terminal has its other side closed. The
// program must end as on a hang-up (edits saved, no busy loop), not wait or
// spin for ever.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/scratch_directory.h"

namespace {

// Reads what the program drew for `milliseconds`, so it never blocks on a
// full terminal.
void Drain(int master, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  char buffer[4096];
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) > 0 && read(master, buffer, sizeof buffer) <= 0) return;
  }
}

TEST(TerminalGoneTest, ClosingTheTerminalWithoutAHangUpSavesAndEnds) {
  const ScratchDirectory scratch("quorvex_gone_");
  const std::filesystem::path& dir = scratch.dir;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string slaveName = ptsname(master);
  pid_t child = fork();
  if (child == 0) {
    setsid();  // a session of its own: the pseudo-terminal never becomes its controlling terminal
    int slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    for (int fd : {0, 1, 2}) dup2(slave, fd);
    close(master);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(QUORVEX_BINARY, QUORVEX_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  Drain(master, 1000);
  ASSERT_EQ(write(master, "\r", 1), 1);  // the About box
  Drain(master, 300);
  ASSERT_EQ(write(master, "lost?", 5), 5);
  Drain(master, 300);
  close(master);

  int status = 0;
  pid_t ended = 0;
  for (int wait = 0; wait < 100 && ended == 0; ++wait) {
    ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the program went on after its terminal was gone";
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
  std::ifstream saved(dir / "untitled.save", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "lost?");
}

}  // namespace
