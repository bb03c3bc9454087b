// Where the batch modes' input and output are not ordinary files: standard
// output on a full disk or closed must be reported, never exit 0 with
// nothing written, and a pipe or a device named as a source or a vectors
// file is refused at once.
#include <sys/stat.h>

#include "cli_fixture.h"
#include "tests/doubling_source.h"

namespace {

class HostileOutputTest : public CliTest {
 protected:
  /// Runs the binary with standard output redirected as `redirect` says
  /// (">/dev/full", ">&-") and standard error captured.
  CommandResult RunWithOutput(const std::vector<std::string>& args, const std::string& redirect) {
    std::string command = "'" QUORVEX_BINARY "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    std::string errPath = (dir_ / "stderr.txt").string();
    command += " " + redirect + " 2>'" + errPath + "'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", ReadFile(errPath)};
  }
};

TEST_F(HostileOutputTest, AFullOrClosedStandardOutputIsAWriteError) {
  std::string source = WriteSource("and.sch", {"SCHEME (A B) X (C)", "(A B) AND (C)", "END"});
  struct Case {
    std::vector<std::string> args;
    const char* redirect;
    const char* reason;
  };
  const Case cases[] = {
      {{"--table", source}, ">/dev/full", "No space left on device"},
      {{"--table", source}, ">&-", "Bad file descriptor"},
      {{"--verilog", source}, ">/dev/full", "No space left on device"},
      {{"--check", source}, ">/dev/full", "No space left on device"},
      {{"--eval", source, "11"}, ">&-", "Bad file descriptor"},
      {{"--help"}, ">&-", "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + std::string(" ") + c.redirect);
    CommandResult result = RunWithOutput(c.args, c.redirect);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, std::string("quorvex: write error: ") + c.reason + "\n");
  }
}

// Past the user's file-size limit a write fails like any other, where the
// limit's signal used to end the program; what fitted is the table's start.
TEST_F(HostileOutputTest, AFileSizeLimitIsAWriteError) {
  std::vector<std::string> wide = {"SCHEME (A B C D E F G H I J) X (Y)", "(A B) AND (Y)", "END"};
  const std::string source = WriteSource("wide.sch", wide);
  const std::string table = Run({"--table", source}).out;
  CommandResult result = Run({"--table", source}, "ulimit -f 1;");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "quorvex: write error: File too large\n");
  EXPECT_FALSE(result.out.empty());
  EXPECT_EQ(result.out, table.substr(0, result.out.size()));
}

TEST_F(HostileOutputTest, PipesAndDevicesAreRefusedAsSourcesAndVectors) {
  std::string pipe = (dir_ / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string source = WriteSource("and.sch", {"SCHEME (A B) X (C)", "(A B) AND (C)", "END"});
  for (const std::string& odd : {pipe, std::string("/dev/zero")}) {
    const std::vector<std::vector<std::string>> commands = {
        {"--check", odd}, {"--table", odd}, {"--eval", odd, "1"}, {"--verilog", odd},
        {"--test", odd, source}, {"--test", WriteBytes("v.vec", "A B | C\n1 1 | 1\n"), odd},
    };
    for (const std::vector<std::string>& args : commands) {
      SCOPED_TRACE(args[0] + " " + args[1]);
      CommandResult result = Run(args);
      EXPECT_EQ(result.exitCode, 2);
      EXPECT_EQ(result.err, "quorvex: " + odd + ": not a regular file\n");
      // --test reports each source on its own line of the summary as well.
      if (args[0] != "--test") {
        EXPECT_EQ(result.out, "");
      }
    }
  }
}

// An escape sequence in a vectors file must not reach the terminal through
// a message: control bytes show as the code page's glyphs.
TEST_F(HostileOutputTest, VectorFileMessagesCarryNoControlBytes) {
  std::string source = WriteSource("and.sch", {"SCHEME (A B) X (C)", "(A B) AND (C)", "END"});
  for (const char* vectors : {"A\x1b[2J B | C\r\n1 1 | 1\r\n", "A B | C\r\n1 \x1b]0;x\x07 | 1\r\n"}) {
    SCOPED_TRACE(vectors);
    CommandResult result = Run({"--test", WriteBytes("v.vec", vectors), source});
    std::string all = result.out + result.err;
    EXPECT_NE(all.find("\xE2\x86\x90"), std::string::npos) << all;  // ESC as its glyph
    for (char c : all) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << static_cast<int>(c);
  }
}

}  // namespace

namespace {

// Each scheme calls the next twice, 60 levels deep: one evaluation would
// take 2^59 built-in statements. Every mode refuses at once, with nothing
// on standard output.
TEST_F(HostileOutputTest, AnExponentialSchemeIsRefusedBeforeItRuns) {
  std::string file = WriteBytes("double.sch", DoublingChainSource(60));
  std::string vectors = WriteBytes("double.vec", "A B | C\n1 1 | 1\n");
  const std::string message =
      "the main scheme needs 576460752303423488 gate evaluations per input set; too large to simulate";
  const std::vector<std::vector<std::string>> commands = {
      {"--check", file}, {"--table", file}, {"--eval", file, "11"}, {"--verilog", file}};
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[0]);
    CommandResult result = Run(args);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, "quorvex: " + file + ": " + message + "\n");
    EXPECT_EQ(result.out, "");
  }
  CommandResult graded = Run({"--test", vectors, file});
  EXPECT_EQ(graded.exitCode, 3);
  EXPECT_NE(graded.out.find(message), std::string::npos) << graded.out;
}

}  // namespace
