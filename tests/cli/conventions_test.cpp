// Command-line conventions: the help lists every mode and the man page
// describes each of them and renders cleanly; colour appears only on a
// terminal and never with NO_COLOR set.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

const std::string kManPage = std::string(QUORVEX_SOURCE_DIR) + "/doc/quorvex.1";

// Asks the shell through command -v, which exits with a nonzero status for a name it cannot find.
// The name enters the command unquoted, so pass a plain word without spaces or shell characters.
bool HaveCommand(const std::string& name) { return std::system(("command -v " + name + " >/dev/null").c_str()) == 0; }

// The options that the mode lines of --help begin with ("--check", ...).
std::set<std::string> HelpModes(const std::string& help) {
  // A set, so a mode with several usage lines counts once and the count of 1 in the test means
  // "listed at all".
  std::set<std::string> modes;
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t at = line.find("quorvex --");
    if (at == std::string::npos) continue;
    // Steps over "quorvex " (8 characters) to the first dash of the option: with the match at 2,
    // the option starts at 10.
    std::size_t start = at + 8;
    // For "  quorvex --check FILE" the next space is at 17, so 7 characters are taken from 10.
    // When the option ends the line, find gives npos and the huge count is cut at the line's end.
    modes.insert(line.substr(start, line.find(' ', start) - start));
  }
  return modes;
}

TEST_F(CliTest, HelpGivesEveryModeALineAndTheManPageDescribesIt) {
  CommandResult help = Run({"--help"});
  // Kept for the man page check below, so that a mode added to the help but not to the page fails
  // the test.
  std::set<std::string> modes = HelpModes(help.out);
  for (const char* mode : {"--check", "--table", "--eval", "--test", "--verilog", "--help"})
    EXPECT_EQ(modes.count(mode), 1u) << mode;
  EXPECT_NE(help.out.find("* marks"), std::string::npos) << "the mark of a differing output is explained";

  // Skips just the rest of the test; the expectations on the help above have already run and still
  // count.
  if (!HaveCommand("man")) GTEST_SKIP() << "man is not installed";
  std::string page = (dir_ / "page.txt").string();
  std::string errors = (dir_ / "errors.txt").string();
  // The fixed width keeps the layout independent of the caller's terminal, -P cat keeps a pager
  // from waiting for a key, and -l reads the page from the source tree, not an installed one. The
  // errors get a file of their own so that a single warning can be told from the page text.
  int status = std::system(("MANWIDTH=80 man -P cat -l '" + kManPage + "' >'" + page + "' 2>'" + errors + "'").c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(errors), "") << "no warning from the formatter";
  std::string text = ReadFile(page);
  EXPECT_NE(text.find("QUORVEX(1)"), std::string::npos);
  for (const std::string& mode : modes) EXPECT_NE(text.find(mode), std::string::npos) << mode;
  EXPECT_NE(text.find("--version"), std::string::npos);
}

class TerminalOutputTest : public CliTest {
 protected:
  // Runs quorvex with standard output on a pseudo-terminal.
  std::string OnTerminal(const std::vector<std::string>& args, const std::string& environment = "") {
    // The command ends up inside double quotes for script -c, with each argument in single quotes.
    // The outer shell still expands "$" and backquotes there, so arguments must hold none of
    // these, nor either kind of quote.
    std::string command = environment + " '" QUORVEX_BINARY "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    std::string out = (dir_ / "terminal.txt").string();
    // The program's error output reaches the pseudo-terminal too, so one file holds both streams.
    // The terminal normally turns LF into CR LF, which is why callers look for pieces within a
    // line. The exit status is dropped; callers judge the text alone.
    std::system(("script -qec \"" + command + "\" /dev/null </dev/null >'" + out + "' 2>&1").c_str());
    return ReadFile(out);
  }
};

TEST_F(TerminalOutputTest, ColourOnlyOnATerminalWithoutNoColor) {
  if (!HaveCommand("script")) GTEST_SKIP() << "script is not installed";
  std::string good = WriteSource("good.sch", {"SCHEME (A) M (B)", "(A) NOT (B)", "END"});
  std::string bad = WriteSource("bad.sch", {"SCHEME (A) M (B)", "(A) NOT (C)", "END"});
  // One case that must fail: NOT turns A=0 into B=1 while the vector expects 0, which gives the
  // coloured "got" and "1 failed" below.
  std::string vectors = WriteBytes("v.vec", "A | B\n0 | 0\n");

  std::string check = OnTerminal({"--check", good, bad});
  EXPECT_NE(check.find(": \x1b[32mok\x1b[0m, 1 inputs"), std::string::npos) << check;
  EXPECT_NE(check.find(":2:10: \x1b[31merror\x1b[0m: Unknown contact name [1]"), std::string::npos) << check;
  std::string test = OnTerminal({"--test", good, vectors});
  EXPECT_NE(test.find("got \x1b[31mB=1*\x1b[0m"), std::string::npos) << test;
  EXPECT_NE(test.find("\x1b[31m1 failed\x1b[0m"), std::string::npos) << test;

  // The first two runs still have a terminal and lose the colour through NO_COLOR alone; the third
  // has no NO_COLOR set here, but its error output goes to a file.
  for (const std::string& plain : {OnTerminal({"--check", good, bad}, "NO_COLOR=1"),
                                   OnTerminal({"--test", good, vectors}, "NO_COLOR=1"),
                                   Run({"--check", good, bad}).err})
    EXPECT_EQ(plain.find('\x1b'), std::string::npos) << plain;
}

}  // namespace

namespace {

TEST_F(CliTest, AnOutputThatCannotBeWrittenIsAUsageError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::string good = WriteSource("good.sch", {"SCHEME (A) M (B)", "(A) NOT (B)", "END"});
  std::string err = (dir_ / "err.txt").string();
  for (const char* mode : {"--check", "--table"}) {
    SCOPED_TRACE(mode);
    // Calls the shell directly because Run sends standard output to a file of its own. Writes to
    // /dev/full fail with "no space left", while the error output goes to a real file that each
    // pass truncates.
    int status = std::system(("'" QUORVEX_BINARY "' " + std::string(mode) + " '" + good + "' >/dev/full 2>'" + err + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(ReadFile(err), "quorvex: write error: No space left on device\n");
  }
}

}  // namespace
