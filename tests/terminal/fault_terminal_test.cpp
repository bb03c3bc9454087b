// The program in a real terminal under the ways it can be ended or
// disturbed from outside: a normal quit, SIGTERM, SIGHUP (with the modified
// windows saved aside), a fault, a stop and continue, a storm of resizes.
// After each the pane must be a usable shell again.
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/doubling_source.h"
#include "tmux_session.h"

namespace {

constexpr const char* kMenuBar = "  File  Edit  Search  Windows  Options  Help";
// Every pane mode the program switches; the shell must get each one back.
constexpr const char* kPaneModes =
    "#{cursor_flag},#{alternate_on},#{mouse_any_flag},#{mouse_button_flag},"
    "#{mouse_all_flag},#{mouse_standard_flag},#{mouse_sgr_flag},#{mouse_utf8_flag},"
    "#{keypad_cursor_flag},#{insert_flag}";

class FaultTerminalTest : public TmuxShellTest {
 protected:
  FaultTerminalTest() : TmuxShellTest("quorvex_fault_") {}

  void SetUp() override {
    TmuxShellTest::SetUp();
    if (!ShellReady()) return;
    session_->TypeLine("Q='" QUORVEX_BINARY "'; stty -g >before.txt; echo READY\"\"1");
    ASSERT_TRUE(session_->WaitForText("READY1"));
    shellModes_ = session_->Format(kPaneModes);
  }

  /// Starts the program on `arguments` through a shell that leaves its pid
  /// in pid.txt; `marker` and the exit status are printed when it ends.
  void StartProgram(const std::string& environment, const std::string& arguments,
                    const std::string& marker) {
    std::filesystem::remove(dir_ / "pid.txt");
    session_->TypeLine(environment + " sh -c 'echo $$ >pid.txt; exec \"$0\" \"$@\"' \"$Q\" " +
                       arguments + "; echo \"" + marker.substr(0, 2) + "\"\"" + marker.substr(2) +
                       " $?\"");
  }
  bool WaitForProgramScreen() {
    return session_->WaitFor([](const std::vector<std::string>& rows) {
      return rows[0].rfind(kMenuBar, 0) == 0;
    });
  }
  pid_t ProgramPid() { return static_cast<pid_t>(std::stol(ReadFile(dir_ / "pid.txt"))); }

  /// Starts the program on a source whose run never ends, presses Ctrl-F9
  /// and waits for the progress box; returns the source.
  std::string StartEndlessRun(const std::string& marker) {
    const std::string source = DoublingChainSource(60);
    std::ofstream(dir_ / "DOUBLE.SCH", std::ios::binary) << source;
    StartProgram("", "DOUBLE.SCH", marker);
    EXPECT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
      return rows[0].rfind(kMenuBar, 0) == 0 && AnyRowHas(rows, "SCHEME (A B) L0 (C)") &&
             rows[24].rfind(" F1 Help", 0) == 0;
    }));
    session_->Press("C-F9");
    EXPECT_TRUE(session_->WaitForText("Esc cancels the run"));
    return source;
  }

  /// The pane's modes and the tty's settings are the shell's again, and a
  /// paste reaches the shell without bracketed-paste marks.
  void ExpectUsableShell() {
    EXPECT_EQ(session_->Format(kPaneModes), shellModes_);
    session_->TypeLine("stty -g >after.txt; echo STTY\"\"DONE");
    ASSERT_TRUE(session_->WaitForText("STTYDONE"));
    EXPECT_EQ(ReadFile(dir_ / "after.txt"), ReadFile(dir_ / "before.txt"));
    session_->TypeLine("cat -v >paste.txt");
    session_->Command({"set-buffer", "PASTED"});
    session_->Command({"paste-buffer", "-p"});
    session_->Press("Enter");
    session_->Press("C-d");
    session_->TypeLine("echo PASTE\"\"DONE");
    ASSERT_TRUE(session_->WaitForText("PASTEDONE"));
    EXPECT_EQ(ReadFile(dir_ / "paste.txt"), "PASTED\n");
    session_->TypeLine("clear");
  }

  std::string shellModes_;
};

TEST_F(FaultTerminalTest, EveryWayOutGivesTheShellItsTerminalBackAndHangUpsSaveTheEdits) {
  struct Case {
    const char* name;
    const char* environment;
    int signalNumber;   // sent once the screen is up; 0: Alt+X, or none
    bool edit;          // type into the window first
    int exitStatus;     // as the shell reports it: 128 + signal
    bool saved;         // a .save file with the edit is expected
  };
  const Case cases[] = {
      {"normal quit", "", 0, false, 0, false},
      {"SIGTERM", "", SIGTERM, true, 128 + SIGTERM, true},
      {"SIGHUP", "", SIGHUP, true, 128 + SIGHUP, true},
      {"SIGSEGV", "QUORVEX_TEST_CRASH=1", 0, false, 128 + SIGSEGV, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = "FAULT" + std::to_string(++index) + ".SCH";
    const std::string original = "OLD LINE\r\n";
    std::ofstream(dir_ / file, std::ios::binary) << original;
    const std::string marker = "APPEND" + std::to_string(index);
    StartProgram(c.environment, file, marker);
    if (c.environment[0] == '\0') {
      ASSERT_TRUE(WaitForProgramScreen());
      if (c.edit) {
        session_->Command({"send-keys", "-l", "new "});
        ASSERT_TRUE(session_->WaitForText("new OLD LINE"));
      }
      if (c.signalNumber != 0) {
        ASSERT_EQ(kill(ProgramPid(), c.signalNumber), 0);
      } else {
        session_->Press("M-x");
      }
    }
    ASSERT_TRUE(session_->WaitForText(marker + " " + std::to_string(c.exitStatus)));
    EXPECT_EQ(ReadFile(dir_ / file), original) << "the file itself is never written";
    const std::filesystem::path save = dir_ / (file + ".save");
    EXPECT_EQ(std::filesystem::exists(save), c.saved);
    if (c.saved) {
      EXPECT_EQ(ReadFile(save), "new " + original);
      struct stat info {};
      ASSERT_EQ(stat(save.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    ExpectUsableShell();
  }
}

TEST_F(FaultTerminalTest, AStopGivesTheTerminalBackAndAContinueRedrawsTheScreen) {
  std::ofstream(dir_ / "STOP.SCH", std::ios::binary) << "STOPPED TEXT\r\n";
  StartProgram("", "STOP.SCH", "APPEND");
  ASSERT_TRUE(WaitForProgramScreen());
  ASSERT_EQ(kill(ProgramPid(), SIGTSTP), 0);
  // The shell sees the stop and goes on with the echo after the program.
  ASSERT_TRUE(session_->WaitForText("APPEND " + std::to_string(128 + SIGTSTP)));
  ExpectUsableShell();

  session_->TypeLine("fg; echo FG\"\"END $?");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return rows[0].rfind(kMenuBar, 0) == 0 && AnyRowHas(rows, "STOPPED TEXT");
  }));
  session_->Press("M-x");
  ASSERT_TRUE(session_->WaitForText("FGEND 0"));
  ExpectUsableShell();
}

TEST_F(FaultTerminalTest, AResizeStormDownToTwentyBySixLeavesAWorkingScreen) {
  std::ofstream(dir_ / "STORM.SCH", std::ios::binary) << "STORM TEXT\r\n";
  StartProgram("", "STORM.SCH", "APPEND");
  ASSERT_TRUE(WaitForProgramScreen());
  session_->Press("F10");  // the menu bar open through the storm
  for (int step = 0; step < 200; ++step) {
    const int columns = 20 + (step * 37) % 100;
    const int rows = 6 + (step * 11) % 40;
    session_->Command({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }
  session_->Command({"resize-window", "-x", "20", "-y", "6"});
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    // The top left of the smallest layout: menu bar, then the window's frame.
    return rows[0].rfind("  File", 0) == 0 && rows[1].rfind("╔", 0) == 0;
  }));
  session_->Command({"resize-window", "-x", "80", "-y", "25"});
  session_->Press("Escape");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return rows[0].rfind(kMenuBar, 0) == 0 && AnyRowHas(rows, "STORM TEXT") &&
           rows[24].find(" F1 Help") == 0;
  }));
  session_->Press("M-x");
  ASSERT_TRUE(session_->WaitForText("APPEND 0"));
  ExpectUsableShell();
}

// A scheme whose one evaluation would take 2^59 built-in statements: after
// a second the progress box shows, Esc ends the run at once, and the
// editor is back with its text; no run file is left.
TEST_F(FaultTerminalTest, EscEndsARunThatWouldNeverFinish) {
  const std::string source = StartEndlessRun("DOUBLED");
  if (HasFailure()) return;
  const auto pressed = std::chrono::steady_clock::now();
  session_->Press("Escape");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return rows[0].rfind(kMenuBar, 0) == 0 && AnyRowHas(rows, "SCHEME (A B) L0 (C)") &&
           !AnyRowHas(rows, "Esc cancels the run");
  }));
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(1));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "EditFile.$$$"));
  session_->Press("M-x");  // nothing was changed, so nothing is asked
  ASSERT_TRUE(session_->WaitForText("DOUBLED 0"));
  EXPECT_EQ(ReadFile(dir_ / "DOUBLE.SCH"), source);
  ExpectUsableShell();
}

// SIGTERM in the middle of a run: the run file goes with the program.
TEST_F(FaultTerminalTest, ASignalDuringARunRemovesTheRunFile) {
  StartEndlessRun("ENDED");
  if (HasFailure()) return;
  ASSERT_TRUE(std::filesystem::exists(dir_ / "EditFile.$$$"));
  ASSERT_EQ(kill(ProgramPid(), SIGTERM), 0);
  ASSERT_TRUE(session_->WaitForText("ENDED " + std::to_string(128 + SIGTERM)));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "EditFile.$$$"));
  ExpectUsableShell();
}

// A terminal that cannot place the cursor is refused before anything is
// drawn, as an unknown terminal type is.
TEST_F(FaultTerminalTest, ADumbTerminalIsRefusedWithAMessage) {
  session_->TypeLine("TERM=dumb \"$Q\" A.SCH; echo DUMB\"\"END $?");
  ASSERT_TRUE(session_->WaitForText("DUMBEND 2"));
  EXPECT_TRUE(session_->WaitForText("quorvex: the terminal (TERM=dumb) cannot show the environment"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "A.SCH"));
  ExpectUsableShell();
}

// A save slowed by the test-only delay and ended by kill -9 half-way: the
// desktop saved before is there byte for byte and nothing else is left.
TEST_F(FaultTerminalTest, AKillDuringSaveDesktopKeepsTheOldDesktopByteForByte) {
  std::ofstream(dir_ / "A.SCH", std::ios::binary) << "A TEXT\r\n";
  std::ofstream(dir_ / "B.SCH", std::ios::binary) << "B TEXT\r\n";
  StartProgram("", "A.SCH", "FIRST");
  ASSERT_TRUE(WaitForProgramScreen());
  session_->Press("M-o");
  session_->Press("s");
  session_->Press("M-x");
  ASSERT_TRUE(session_->WaitForText("FIRST 0"));
  const std::string saved = ReadFile(dir_ / "Quorvex.DSK");
  ASSERT_FALSE(saved.empty());

  StartProgram("QUORVEX_TEST_SAVE_DELAY=30", "A.SCH B.SCH", "KILLED");
  ASSERT_TRUE(session_->WaitForText("B TEXT"));
  session_->Press("M-o");
  session_->Press("s");
  // The save is now writing its new file, which it holds for 30 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ASSERT_EQ(kill(ProgramPid(), SIGKILL), 0);
  ASSERT_TRUE(session_->WaitForText("KILLED " + std::to_string(128 + SIGKILL)));
  EXPECT_EQ(ReadFile(dir_ / "Quorvex.DSK"), saved);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.SCH", "B.SCH", "Quorvex.DSK", "before.txt", "pid.txt"}));
}

// SIGHUP with an untitled window while the current directory is closed to
// the user: the text goes to $HOME, and the shell's screen says so. Run as
// the user nobody when the tests run as root, whom modes do not stop.
TEST_F(FaultTerminalTest, AHangUpInAReadOnlyDirectorySavesTheUntitledWindowAtHome) {
  const bool root = geteuid() == 0;
  std::filesystem::create_directory(dir_ / "closed");
  std::filesystem::create_directory(dir_ / "home");
  std::filesystem::permissions(dir_, std::filesystem::perms(0755));
  std::filesystem::permissions(dir_ / "closed", std::filesystem::perms(0555));
  if (root) {
    ASSERT_EQ(chown((dir_ / "home").c_str(), 65534, 65534), 0);
  }
  const std::string asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  session_->TypeLine("sh -c 'echo $$ >pid.txt; cd closed; HOME=\"$1\" exec " + asUser + "\"$0\"' \"$Q\" \"" +
                     (dir_ / "home").string() + "\"; echo HUP\"\"END $?");
  ASSERT_TRUE(WaitForProgramScreen());
  session_->Press("Enter");  // the About box
  session_->Command({"send-keys", "-l", "draft text"});
  ASSERT_TRUE(session_->WaitForText("draft text"));
  ASSERT_EQ(kill(ProgramPid(), SIGHUP), 0);
  ASSERT_TRUE(session_->WaitForText("HUPEND " + std::to_string(128 + SIGHUP)));
  const std::filesystem::path save = dir_ / "home" / "untitled.save";
  EXPECT_EQ(ReadFile(save), "draft text");
  EXPECT_TRUE(session_->WaitForText("quorvex: untitled saved as " + save.string()));
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "closed"));
  ExpectUsableShell();
}

}  // namespace
