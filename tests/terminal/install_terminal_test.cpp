// The program as a new user gets it: the README's Quick start from another
// directory, `cmake --install` under a prefix of one's own, and the Debian
// package unpacked into a scratch root. Each time F1 must find the help
// file through where the program itself lies.
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kEditorHelpTitle = "The editor window and its dialogs";
constexpr const char* kAboutLine = "Интегрированная среда";
// A first build by scripts/run.sh may take a while.
constexpr std::chrono::minutes kBuildDeadline{10};

struct CommandResult {
  std::string out;
  int exitCode = -1;
};

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, count);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

const std::string kBuildDir = fs::path(QUORVEX_BINARY).parent_path().string();

class InstallTerminalTest : public TmuxShellTest {
 protected:
  InstallTerminalTest() : TmuxShellTest("quorvex_install_") {}

  /// With the environment up and an editor window in front: F1 shows the
  /// editor's help topic, Esc closes it, Alt+X ends the program with 0.
  void ExpectHelpOnF1ThenQuit() {
    session_->Press("F1");
    ASSERT_TRUE(session_->WaitForText(kEditorHelpTitle));
    EXPECT_FALSE(AnyRowHas(session_->Rows(), "Could not open help file."));
    session_->Press("Escape");
    ASSERT_TRUE(session_->WaitFor(
        [](const std::vector<std::string>& rows) { return !AnyRowHas(rows, kEditorHelpTitle); }));
    session_->Press("M-x");
    ASSERT_TRUE(session_->WaitForText("RUNEND 0"));
  }

  /// Starts `program` with no file from an empty directory, past the About box.
  void StartFromAnEmptyDirectory(const std::string& program) {
    fs::create_directory(dir_ / "empty");
    session_->TypeLine("cd empty && " + Quoted(program) + "; echo RUN\"\"END $?");
    ASSERT_TRUE(session_->WaitForText(kAboutLine));
    session_->Press("Enter");
    ASSERT_TRUE(session_->WaitFor(
        [](const std::vector<std::string>& rows) { return !AnyRowHas(rows, kAboutLine); }));
  }
};

TEST_F(InstallTerminalTest, QuickStartFromAnotherDirectoryOpensTheCallersFileAndFindsHelp) {
  // The Quick start's command as written, then from examples/ with a name
  // relative to it.
  const std::pair<const char*, const char*> starts[] = {
      {"", "scripts/run.sh examples/half_adder.sch"},
      {"/examples", "../scripts/run.sh half_adder.sch"},
  };
  for (auto [directory, command] : starts) {
    SCOPED_TRACE(command);
    session_->TypeLine("clear; cd " + Quoted(std::string(QUORVEX_SOURCE_DIR) + directory) + " && " + command +
                       "; echo RUN\"\"END $?");
    ASSERT_TRUE(session_->WaitFor(
        [](const std::vector<std::string>& rows) {
          return AnyRowHas(rows, "half_adder.sch") && AnyRowHas(rows, "SCHEME (A B) HALF (S CY)");
        },
        kBuildDeadline));
    ExpectHelpOnF1ThenQuit();
  }
}

TEST_F(InstallTerminalTest, CmakeInstallUnderAPrefixFindsHelpInShare) {
  const CommandResult install = RunCommand("cmake --install " + Quoted(kBuildDir) + " --prefix " +
                                           Quoted((dir_ / "prefix").string()));
  ASSERT_EQ(install.exitCode, 0) << install.out;
  EXPECT_TRUE(fs::is_regular_file(dir_ / "prefix/share/quorvex/Quorvex.HLP"));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "prefix/share/man/man1/quorvex.1"));
  StartFromAnEmptyDirectory((dir_ / "prefix/bin/quorvex").string());
  ExpectHelpOnF1ThenQuit();
}

TEST_F(InstallTerminalTest, DebianPackageUnpackedIntoAScratchRootWorks) {
  const CommandResult made = RunCommand(Quoted(std::string(QUORVEX_SOURCE_DIR) + "/scripts/make-deb.sh") +
                                        " " + Quoted(kBuildDir) + " " + Quoted((dir_ / "deb").string()));
  ASSERT_EQ(made.exitCode, 0) << made.out;
  const std::string deb = made.out.substr(0, made.out.find('\n'));  // the script names the package
  ASSERT_EQ(fs::path(deb).filename().string().rfind("quorvex_", 0), 0u) << made.out;

  const fs::path root = dir_ / "root";
  ASSERT_EQ(RunCommand("dpkg -x " + Quoted(deb) + " " + Quoted(root.string())).exitCode, 0);
  const std::string program = (root / "usr/bin/quorvex").string();
  const std::string version = RunCommand("dpkg-deb -f " + Quoted(deb) + " Version").out;
  EXPECT_EQ(RunCommand(Quoted(program) + " --version").out, "quorvex " + version);
  EXPECT_NE(RunCommand("dpkg-deb -f " + Quoted(deb) + " Recommends").out.find("libgvc6"), std::string::npos);

  const fs::path example = root / "usr/share/doc/quorvex/examples/half_adder.sch";
  const CommandResult check = RunCommand(Quoted(program) + " --check " + Quoted(example.string()));
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_NE(check.out.find("half_adder.sch: ok"), std::string::npos) << check.out;
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/man/man1/quorvex.1"));

  StartFromAnEmptyDirectory(program);
  ExpectHelpOnF1ThenQuit();
}

}  // namespace
