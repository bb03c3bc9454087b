// quorvex --run without a terminal: a source is compiled before the
// terminal is taken, so its errors are reported like --check's and only a
// ready run needs a terminal.
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

const std::vector<std::string> kInverter = {"SCHEME (A) M (B)", "(A) NOT (B)", "END"};

TEST_F(CliTest, RunReportsSchemeErrorsAsCheckDoes) {
  // The call of the unknown XOR is reported at its name, column 7.
  const std::string bad = WriteSource("bad.sch", {"SCHEME (A B) M (S)", "(A B) XOR (S)", "END"});
  const CommandResult run = Run({"--run", bad});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.err, bad + ":2:7: error: Call to unknown scheme [4]\n    2 | (A B) XOR (S)\n      |       ^\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, Run({"--check", bad}).err);
}

TEST_F(CliTest, RunNeedsOneReadableFileAndATerminal) {
  const std::string good = WriteSource("good.sch", kInverter);
  const std::string absent = (dir_ / "absent.sch").string();
  struct Case {
    std::vector<std::string> args;
    std::string err;  // the start of the message
  } cases[] = {
      {{"--run"}, "quorvex: --run needs one file name"},
      {{"--run", good, good}, "quorvex: --run needs one file name"},
      {{"--run", absent}, "quorvex: " + absent + ": "},
      // Output goes to a file here, so a ready run has no terminal to take.
      {{"--run", good}, "quorvex: standard input and output must be a terminal\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "no file");
    const CommandResult run = Run(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CliTest, HelpNamesTheRunMode) {
  EXPECT_NE(Run({"--help"}).out.find("quorvex --run FILE "), std::string::npos);
}

}  // namespace
