// Terminal restore on fatal signals and stops, in a child process on a
// pseudo-terminal so the parent can look at what the child left behind.
#include "framework/terminal/terminal_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

constexpr char kReset[] = "<reset>";
constexpr char kReport[] = "<saved>";
int hookPipe = -1;
int reportFd = -1;

void SaveHook(int signalNumber) {
  const char mark = static_cast<char>('0' + signalNumber % 10);
  [[maybe_unused]] ssize_t ignored = write(hookPipe, &mark, 1);
}

void ReportHook(int) { [[maybe_unused]] ssize_t ignored = write(reportFd, kReport, sizeof kReport - 1); }

// A pty pair; the child works on the terminal side as the program would.
class TerminalRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    ASSERT_EQ(pipe(hooks_), 0);
  }
  void TearDown() override {
    for (int fd : {master_, slave_, hooks_[0], hooks_[1]}) close(fd);
  }

  // In the child: program modes on, restore armed, then `act`.
  template <typename Action>
  pid_t StartChild(Action act) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    hookPipe = hooks_[1];
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    termios shell{};
    tcgetattr(slave_, &shell);
    termios program = shell;
    cfmakeraw(&program);
    tcsetattr(slave_, TCSANOW, &program);
    ArmTerminalRestore(slave_, slave_, shell, kReset);
    AddEmergencyHook(SaveHook);
    reportFd = slave_;
    AddAfterRestoreHook(ReportHook);
    act();
    _exit(0);
  }

  // Reads until `length` bytes came (or a second passed), then whatever
  // else is already there.
  static std::string ReadBytes(int fd, std::size_t length) {
    std::string text;
    char buffer[256];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, text.size() < length ? 1000 : 0) > 0) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

  bool SlaveIsCanonical() {
    termios now{};
    tcgetattr(slave_, &now);
    return (now.c_lflag & ICANON) != 0;
  }

  int master_ = -1;
  int slave_ = -1;
  int hooks_[2] = {-1, -1};
};

}  // namespace

// Every fatal signal, from outside or a fault, gets the emergency save
// before the restore and the report after it, on the shell's screen.
TEST_F(TerminalRestoreTest, FatalSignalsRestoreTheTerminalAndKeepTheirDefaultAction) {
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
    SCOPED_TRACE(signalNumber);
    ASSERT_TRUE(SlaveIsCanonical());
    const pid_t child = StartChild([&] { raise(signalNumber); });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_TRUE(SlaveIsCanonical());
    EXPECT_EQ(ReadBytes(master_, sizeof kReset + sizeof kReport - 2), std::string(kReset) + kReport);
    // The hook ran before the child died, so its mark is there or never.
    EXPECT_EQ(ReadBytes(hooks_[0], 0), std::string(1, static_cast<char>('0' + signalNumber % 10)));
  }
}

// A signal from outside waits while a block is held and is handled once
// it ends.
TEST_F(TerminalRestoreTest, ASaveSignalBlockHoldsOutsideSignalsBack) {
  const pid_t child = StartChild([] {
    {
      TSaveSignalBlock block;
      raise(SIGTERM);
      [[maybe_unused]] ssize_t ignored = write(hookPipe, "B", 1);
    }
    _exit(3);
  });
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(ReadBytes(hooks_[0], 2), "B5");
}

TEST_F(TerminalRestoreTest, StopRestoresAndContinueIsReported) {
  const pid_t child = StartChild([] {
    // A group of its own whose parent is in this session: the kernel drops
    // stop signals sent to an orphaned group, as under a detached CI runner.
    setpgid(0, 0);
    raise(SIGTSTP);
    _exit(TakeContinueRequest() ? 7 : 1);
  });
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SlaveIsCanonical());  // the shell gets its terminal back
  EXPECT_EQ(ReadBytes(master_, sizeof kReset - 1), kReset);
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST_F(TerminalRestoreTest, NormalExitRestoresTooWhenNobodyDidIt) {
  const pid_t child = StartChild([] { std::exit(0); });
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(SlaveIsCanonical());
  EXPECT_EQ(ReadBytes(master_, sizeof kReset - 1), kReset);
}

TEST(EmergencyHookTest, RegistryHoldsEightAndFreesRemovedSlots) {
  static auto hook = [](int) {};
  TEmergencyHook fn = +hook;
  int added = 0;
  while (added < 20 && AddEmergencyHook(fn)) ++added;
  EXPECT_EQ(added, 8);
  RemoveEmergencyHook(fn);  // every registration of it
  EXPECT_TRUE(AddEmergencyHook(fn));
  RemoveEmergencyHook(fn);
}
