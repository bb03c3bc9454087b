// quorvex --check: every error a source can have, at the line and column a
// user is shown, the source line and caret under it, and the report and
// exit code of a run over several files.
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "program_version.h"

namespace {

// Small sources are written to scratch files, checked by the program, and its output compared with
// the exact text expected. Most cases sit in tables, each giving a source and the position where
// its error must be shown, with lines and columns counted from 1. The builders make sources that
// reach or pass the limits of 19 inputs, 19 outputs and 90 contacts. Errors are expected on
// standard error and "ok" lines on standard output; the exit code is 0 for a good source, 3 for an
// error in one, and 2 for wrong usage or a file that cannot be read.
struct ErrorCase {
  // Says which spot the position belongs to and why; it appears only in the trace of a failure and
  // is not compared.
  const char* rule;
  std::vector<std::string> lines;
  // The number shown in square brackets after the message, the same one --explain takes.
  int code;
  // Kept with the blank that some messages end in, as in "Expected ( "; the test trims it before
  // comparing.
  const char* message;
  int line;
  // The column as shown, so a tab before it counts as 8.
  int column;
};

const std::vector<std::string> kInverter = {"SCHEME (A) M (B)", "(A) NOT (B)", "END"};

std::vector<std::string> WithSecondScheme(const std::string& header, const std::string& statement) {
  std::vector<std::string> lines = kInverter;
  lines.insert(lines.end(), {header, statement, "END"});
  return lines;
}

// Names("I", 3) gives "I1 I2 I3", and a count of 0 gives an empty text.
std::string Names(const char* prefix, int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) list += (i > 1 ? " " : "") + std::string(prefix) + std::to_string(i);
  return list;
}

// A main scheme of 19 inputs and 19 outputs (each output NOT of I1) with
// `locals` local names declared on a line of their own.
std::vector<std::string> WideScheme(int locals) {
  std::vector<std::string> lines = {"SCHEME (" + Names("I", 19) + ") M (" + Names("O", 19) + ") :",
                                    "LOCAL " + Names("L", locals)};
  for (int k = 1; k <= 19; ++k) lines.push_back("(I1) NOT (O" + std::to_string(k) + ")");
  lines.push_back("END");
  return lines;
}

// "(A A ... A) NOPE (B)" with `count` arguments.
std::string CallWithArguments(int count) {
  // No scheme is called NOPE, yet the case using this with 91 arguments expects error 8 and not 4:
  // the number of arguments is judged before the name is looked up.
  std::string line = "(";
  for (int i = 0; i < count; ++i) line += i ? " A" : "A";
  return line + ") NOPE (B)";
}

// The report's first line: the position and the message.
std::string FirstLine(const std::string& out) { return out.substr(0, out.find('\n') + 1); }

// A message as diagnostics give it, without the trailing blank some have.
std::string TrimmedMessage(std::string message) {
  while (!message.empty() && message.back() == ' ') message.pop_back();
  // The loop asks for empty() before back(), so a message of blanks alone would come out empty.
  return message;
}

// The blank before the word keeps it from matching inside another: M is not found in SCHEME. The
// index of that blank counts from 0 and the word is one further on, so adding 2 gives a column
// from 1. In "(A) NOT (B)" the blank is at 3 and NOT at column 5.
int ColumnOf(const std::string& line, const std::string& word) {
  return static_cast<int>(line.find(" " + word) + 2);
}

std::vector<ErrorCase> ErrorCases() {
  std::vector<std::string> twenty = {"SCHEME (" + Names("I", 20) + ") M (B)", "(I1) NOT (B)", "END"};
  // The inputs stop at the permitted 19, so that the 20 outputs are the only limit passed.
  std::vector<std::string> twentyOut = {"SCHEME (" + Names("I", 19) + ") M (" + Names("O", 20) + ")",
                                        "(I1) NOT (O1)", "END"};
  std::vector<std::string> tooMany = WideScheme(53);
  // Each code from 1 to 28 has at least one case; those whose position depends on the
  // circumstances have more. The first shows how columns are counted: in "(A) NOT (C)" the second
  // bracket is column 9 and C column 10. The positions differ by kind of error: a contact, a
  // call's name, a header's name, or the gap where something was expected. Messages are compared
  // letter for letter, so a change of wording in the program needs the same change here.
  return {
      {"C, the second contact of the statement", {"SCHEME (A) M (B)", "(A) NOT (C)", "END"}, 1,
       "Unknown contact name", 2, 10},
      {"the statement calling M from M, at its name", {"SCHEME (A) M (B)", "(A) M (B)", "END"}, 2,
       "Recursive definitions", 2, 5},
      {"19 + 19 + 53 = 91 contacts: the local record, at its 53rd name", tooMany, 3, "Too many contacts", 2,
       ColumnOf(tooMany[1], "L53")},
      {"the call, at its name", {"SCHEME (A) M (B)", "(A) NOPE (B)", "END"}, 4, "Call to unknown scheme", 2, 5},
      {"undriven main output C: column 1 input + 2 gives contact C", {"SCHEME (A) M (B C)", "(A) NOT (B)", "END"},
       5, "Value of contact is not defined", 1, 17},
      {"no inputs: the main header's name", {"SCHEME () M (B)", "()ONE(B)", "END"}, 6,
       "It should be at least one input contacts", 1, 11},
      {"no outputs: the main header's name", {"SCHEME (A) M () : LOCAL X", "(A) NOT (X)", "END"}, 7,
       "It should be at least one output contacts", 1, 12},
      {"NOT with two inputs, at its name", {"SCHEME (A) M (B)", "(A A) NOT (B)", "END"}, 8,
       "Incorrect number of parameters", 2, 7},
      {"A and a are one name: the first occurrence", {"SCHEME (A a) M (B)", "(A) NOT (B)", "END"}, 9,
       "Duplicate contact name", 1, 9},
      {"the semicolon", {"SCHEME (A) M (B)", "(A) NOT (B);", "END"}, 10, "Incorrect token", 2, 12},
      {"a comma after a tab counts the tab as 8 columns", {"SCHEME (A) M (B)", "\t,(A) NOT (B)", "END"}, 10,
       "Incorrect token", 2, 9},
      {"text after END that is not SCHEME", {"SCHEME (A) M (B)", "(A) NOT (B)", "END X"}, 11, "Expected Scheme",
       3, 5},
      {"a source of blank lines", {"", "   "}, 11, "Expected Scheme", 1, 1},
      {"X where the input group should open", {"SCHEME X (A) M (B)", "(A) NOT (B)", "END"}, 12, "Expected ( ",
       1, 8},
      {"a header followed directly by END: the gap after the header", {"SCHEME (A) M (B)", "END"}, 12,
       "Expected ( ", 2, 1},
      {"the second ( of a header without a name", {"SCHEME (A B) (S)", "(A) NOT (B)", "END"}, 13,
       "Expected Name", 1, 14},
      {"the ( opened inside a group", {"SCHEME ((A) M (B)", "(A) NOT (B)", "END"}, 14, "Expected ) ", 1, 9},
      {"missing END: the line after the last, column 1", {"SCHEME (A) M (B)", "(A) NOT (B)"}, 15,
       "Expected End", 3, 1},
      {"LOCAX after the colon: the gap after \": \"", {"SCHEME (A) M (B) : LOCAX T", "(A) NOT (B)", "END"}, 16,
       "Expected Local", 1, 20},
      {"20 inputs: the main header's name", twenty, 17, "Too many input contacts", 1,
       ColumnOf(twenty[0], "M")},
      {"19 inputs, 20 outputs: the main header's name", twentyOut, 18, "Too many output contacts", 1,
       ColumnOf(twentyOut[0], "M")},
      {"} without {", {"SCHEME (A) M (B) }", "(A) NOT (B)", "END"}, 19, "Expected { ", 1, 18},
      {"the { opened inside a comment", {"{ a { b } }", "SCHEME (A) M (B)", "(A) NOT (B)", "END"}, 20,
       "Expected } ", 1, 5},
      {"a word after the header: the column right after its )",
       {"SCHEME (A) M (B) FOO (A) NOT (B)", "END"}, 21, "Expected :", 1, 17},
      // Entries "X 10" sort before "X 4", so the pair's second is the
      // header of line 4, though it comes first.
      {"X defined at records 4 and 10: record 4",
       {"SCHEME (A) M (B)", "(A) X (B)", "END", "SCHEME (A) X (B)", "(A) NOT (B)", "END", "SCHEME (A) Y (B)",
        "(A) NOT (B)", "END", "SCHEME (A) x (B)", "(A) NOT (B)", "END"},
       22, "Redefinition of scheme", 4, 12},
      {"a scheme named and", WithSecondScheme("SCHEME (A B) and (C)", "(A B) OR (C)"), 23,
       "Redifinition of AND scheme", 4, 14},
      {"a scheme named Or", WithSecondScheme("SCHEME (A B) Or (C)", "(A B) AND (C)"), 24,
       "Redifinition of OR scheme", 4, 14},
      {"a scheme named NOT", WithSecondScheme("SCHEME (A) NOT (B)", "(A A) AND (B)"), 25,
       "Redifinition of NOT scheme", 4, 12},
      {"a scheme named zero", WithSecondScheme("SCHEME (A) zero (B)", "(A) NOT (B)"), 26,
       "Redifinition of ZERO scheme", 4, 12},
      {"a scheme named ONE", WithSecondScheme("SCHEME (A) ONE (B)", "(A) NOT (B)"), 27,
       "Redifinition of ONE scheme", 4, 12},
      {"two schemes named AND: the redefinition wins",
       {"SCHEME (A) M (B)", "(A) NOT (B)", "END", "SCHEME (A B) AND (C)", "(A B) OR (C)", "END",
        "SCHEME (A B) AND (C)", "(A B) OR (C)", "END"},
       22, "Redefinition of scheme", 7, 14},
      {"a contact named end: the second contact", {"SCHEME (A) M (end)", "(A) NOT (end)", "END"}, 28,
       "Wrong contact name", 1, 15},
  };
}

TEST_F(CliTest, EveryErrorAtTheLineAndColumnShown) {
  int number = 0;
  for (const ErrorCase& c : ErrorCases()) {
    SCOPED_TRACE(std::to_string(c.code) + ": " + c.rule);
    // The running number gives each case a file of its own, so the path in a failure shows which
    // source it was.
    std::string file = WriteSource("case" + std::to_string(++number) + ".sch", c.lines);
    CommandResult result = Run({"--check", file});
    // Only the first line is compared here; the source line and caret below it have their own
    // test.
    EXPECT_EQ(FirstLine(result.err), file + ":" + std::to_string(c.line) + ":" + std::to_string(c.column) +
                                         ": error: " + TrimmedMessage(c.message) + " [" + std::to_string(c.code) +
                                         "]\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.exitCode, 3);
  }
}

TEST_F(CliTest, ErrorsInsideCalledSchemes) {
  struct Case {
    const char* rule;
    std::vector<std::string> lines;
    std::string expected;  // LINE:COLUMN: error: MESSAGE [N]
  } cases[] = {
      {"undefined T read by NOT inside INNER, at T",
       {"SCHEME (A) M (B)", "(A) INNER (B)", "END", "SCHEME (A) INNER (B) : LOCAL T", "(T) NOT (B)", "END"},
       "5:2: error: Value of contact is not defined [5]"},
      {"INNER leaves its second output undriven: the call, at contact 1 + 2 = C",
       {"SCHEME (A) M (B C)", "(A) INNER (B C)", "END", "SCHEME (A) INNER (X Y)", "(A) NOT (X)", "END"},
       "2:14: error: Value of contact is not defined [5]"},
      {"M calls P calls M: the call inside P",
       {"SCHEME (A) M (B)", "(A) P (B)", "END", "SCHEME (A) P (B)", "  (A) M (B)", "END"}, "5:7: error: Recursive definitions [2]"},
      {"INNER calls an unknown scheme: that call",
       {"SCHEME (A) M (B)", "(A) INNER (B)", "END", "SCHEME (A) INNER (B)", "(A) GONE (B)", "END"},
       "5:5: error: Call to unknown scheme [4]"},
      {"INNER called with two arguments for one input: the call",
       {"SCHEME (A) M (B)", "(A A) INNER (B)", "END", "SCHEME (A) INNER (B)", "(A) NOT (B)", "END"},
       "2:7: error: Incorrect number of parameters [8]"},
      {"AND with one input inside INNER: that statement",
       {"SCHEME (A) M (B)", "(A) INNER (B)", "END", "SCHEME (A) INNER (B)", "(A) AND (B)", "END"},
       "5:5: error: Incorrect number of parameters [8]"},
      // 91 names and 90 blanks fill columns 2 to 182; NOPE starts at 185.
      {"91 arguments, more than the parameter vector holds: the call",
       {"SCHEME (A) M (B)", CallWithArguments(91), "END"}, "2:185: error: Incorrect number of parameters [8]"},
      {"an unknown scheme in a scheme nobody calls is not seen",
       {"SCHEME (A) M (B)", "(A) NOT (B)", "END", "SCHEME (A) IDLE (B)", "(A) GONE (B)", "END"}, ""},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    std::string file = WriteSource("called" + std::to_string(++number) + ".sch", c.lines);
    CommandResult result = Run({"--check", file});
    // An empty expectation stands for a source that passes. Its result is the "ok" line on
    // standard output, so the comparison with standard error is left out.
    if (c.expected.empty()) {
      EXPECT_EQ(result.out, file + ": ok, 1 inputs, 1 outputs\n");
      continue;
    }
    EXPECT_EQ(FirstLine(result.err), file + ":" + c.expected + "\n");
  }
}

TEST_F(CliTest, ErrorsShowTheSourceLineAndACaret) {
  // `report` is all of standard error after the file name, so anything printed beyond it fails the
  // case. With the tab as 8 blanks and the 9 characters of "(A) NOT (", the contact C is at column
  // 18, and the caret line has 17 blanks after its bar.
  struct Case {
    const char* rule;
    std::vector<std::string> lines;
    std::string report;  // after "FILE:"
  } cases[] = {
      {"a tab is shown as the 8 blanks the column counts",
       {"SCHEME (A) M (B)", "\t(A) NOT (C)", "END"},
       "2:18: error: Unknown contact name [1]\n    2 |         (A) NOT (C)\n      |                  ^\n"},
      {"Cyrillic shown in UTF-8, the caret placed by characters, not bytes",
       {"SCHEME (\x82) M (\xA1)", "(\x82) NOT (\xE9)", "END"},
       "2:10: error: Unknown contact name [1]\n    2 | (В) NOT (щ)\n      |          ^\n"},
      {"no line to show past the last one", {"SCHEME (A) M (B)", "(A) NOT (B)"}, "3:1: error: Expected End [15]\n"},
      {"an unclosed comment is reported at the empty last line, column 0 shown as 1", {"{ open", ""},
       "2:1: error: Expected } [20]\n    2 | \n      | ^\n"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    std::string file = WriteSource("shown" + std::to_string(++number) + ".sch", c.lines);
    EXPECT_EQ(Run({"--check", file}).err, file + ":" + c.report);
  }
}

TEST_F(CliTest, ReorderedStatementsReportTheWrittenLine) {
  // Ordering runs the statements as OR, AND, NOT, AND(S); the errors stand
  // in the statements written first and third.
  std::string unknown = WriteSource("unknown.sch", {"SCHEME (A B) HALF (S CY) : LOCAL T N", "(T N) XAND (S)",
                                                    "(A B) OR (T)", "(A B) AND (CY)", "(CY) NOT (N)", "END"});
  EXPECT_EQ(FirstLine(Run({"--check", unknown}).err), unknown + ":2:7: error: Call to unknown scheme [4]\n");
  std::string count = WriteSource("count.sch", {"SCHEME (A B) HALF (S CY) : LOCAL T N", "(T N) AND (S)",
                                                "(A B) OR (T)", "(A B) AND (CY)", "(CY CY) NOT (N)", "END"});
  EXPECT_EQ(FirstLine(Run({"--check", count}).err), count + ":5:9: error: Incorrect number of parameters [8]\n");
}

TEST_F(CliTest, NinetyContactsAreAccepted) {
  // 19 inputs + 19 outputs + 52 locals.
  std::string file = WriteSource("ninety.sch", WideScheme(52));
  // This is the highest number allowed; the case for error 3 has one local more and is refused.
  CommandResult result = Run({"--check", file});
  EXPECT_EQ(result.out, file + ": ok, 19 inputs, 19 outputs\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(CliTest, SeveralFilesReportInOrderAndTheWorstExitCodeWins) {
  std::string good = WriteSource("good.sch", kInverter);
  std::string bad = WriteSource("bad.sch", {"SCHEME (A) M (B)", "(A) NOPE (B)", "END"});
  // The good file stands on both sides of the bad one to show that an error does not end the run.
  CommandResult both = Run({"--check", good, bad, good});
  EXPECT_EQ(both.out, good + ": ok, 1 inputs, 1 outputs\n" + good + ": ok, 1 inputs, 1 outputs\n");
  // The two streams are captured apart, so the order is checked within each but not between them.
  EXPECT_EQ(both.err, bad + ":2:5: error: Call to unknown scheme [4]\n    2 | (A) NOPE (B)\n      |     ^\n");
  EXPECT_EQ(both.exitCode, 3);

  CommandResult missing = Run({"--check", bad, (dir_ / "missing.sch").string()});
  // The worst code is not the highest number: 2 wins over 3, and it does so although the source
  // error came first.
  EXPECT_EQ(missing.exitCode, 2) << "an unreadable file outweighs a source error";
  EXPECT_NE(missing.err.find("missing.sch"), std::string::npos);
  // Three lines belong to the bad source, namely message, source line and caret, and one to the
  // missing file.
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 4);

  EXPECT_EQ(Run({"--check", good}).exitCode, 0);
}

TEST_F(CliTest, FileNamesBeginningWithDashesFollowADoubleDash) {
  WriteSource("--odd.sch", kInverter);
  std::string odd = (dir_ / "--odd.sch").string();
  // The double dash itself is not taken for a file, as the output is one line for one file.
  EXPECT_EQ(Run({"--check", "--", odd}).out, odd + ": ok, 1 inputs, 1 outputs\n");
  // Without the double dash the same name is read as an option, and nothing is checked.
  CommandResult asOption = Run({"--check", "--odd.sch"});
  EXPECT_EQ(asOption.exitCode, 2);
  EXPECT_TRUE(asOption.out.empty());
}

TEST_F(CliTest, ByteRulesOfTheLoaderApply) {
  // In a file that holds a CR, a lone LF is an ordinary character, so the
  // checker meets it at column 17 of line 1, which shows it as its glyph;
  // Ctrl-Z ends the text before the garbage.
  std::string lf = WriteBytes("lf.sch", "SCHEME (A) M (B)\n(A) NOT (B)\r\nEND\r\n");
  EXPECT_EQ(Run({"--check", lf}).err, lf + ":1:17: error: Incorrect token [10]\n" +
                                          "    1 | SCHEME (A) M (B)◙(A) NOT (B)\n      |                 ^\n");
  // The semicolons after the Ctrl-Z would be error 10 if they were read. In the literal they also
  // end the hexadecimal escape, which takes in as many hex digits as follow it.
  std::string ctrlZ = WriteBytes("z.sch", "SCHEME (A) M (B)\r\n(A) NOT (B)\r\nEND\r\n\x1A;;;");
  EXPECT_EQ(Run({"--check", ctrlZ}).out, ctrlZ + ": ok, 1 inputs, 1 outputs\n");
}

TEST_F(CliTest, LowMemoryAbortsTheProgram) {
  std::string file = WriteSource("inverter.sch", kInverter);
  // The limit is given through the environment. The abort shares exit code 3 with source errors,
  // so only the text on standard output tells the two apart.
  CommandResult result = Run({"--check", file}, "QUORVEX_HEAP_LIMIT=1000");
  EXPECT_EQ(result.out, "\nOut of memory\nProgram aborting\n");
  EXPECT_EQ(result.exitCode, 3);
}

TEST_F(CliTest, UsageProblemsExitWithTwo) {
  // The cases are a mode without its file, an option that does not exist, two files where one is
  // allowed, --eval without its values, and --help with something after it.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--check"}, {"--bogus"}, {"--table"}, {"--table", "a", "b"}, {"--eval", "a"}, {"--help", "x"}}) {
    SCOPED_TRACE(args[0] + " with " + std::to_string(args.size() - 1) + " operands");
    CommandResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    // A usage problem gets a single line, not the whole help text.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  }
}

TEST_F(CliTest, HelpAndVersion) {
  CommandResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("exit codes: 0 success; 1 the circuit is wrong"), std::string::npos) << help.out;
  for (const char* mode : {"--check", "--table", "--eval", "--run", "--test", "--equiv", "--verilog", "--explain"}) {
    SCOPED_TRACE(mode);
    // The seven blanks are the width of "usage: ", so the modes line up under the first line of
    // the help.
    EXPECT_NE(help.out.find(std::string("       quorvex ") + mode + " "), std::string::npos);
    // --help after a mode gives that mode's usage alone, with the exit codes repeated, and counts
    // as success although no file was named.
    CommandResult one = Run({mode, "--help"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_TRUE(one.out.starts_with(std::string("usage: quorvex ") + mode + " ")) << one.out;
    EXPECT_NE(one.out.find("exit codes:"), std::string::npos);
  }
  EXPECT_EQ(Run({"--test", "--", "--help"}).exitCode, 2) << "after -- it is a file name";
  // The unknown option is reported although --help follows it; help does not cover up a wrong
  // mode.
  EXPECT_EQ(Run({"--bogus", "--help"}).err, "quorvex: unknown option --bogus (see quorvex --help)\n");
  // The number comes from the program's own constant, so a new version needs no change here.
  EXPECT_EQ(Run({"--version"}).out, "quorvex " + std::string(kProgramVersion) + "\n");
}

}  // namespace

namespace {

TEST_F(CliTest, ExplainTellsWhatEveryMessageMeans) {
  // The same range of codes as in the table of error cases; a new error code means extending both.
  for (int code = 1; code <= 28; ++code) {
    SCOPED_TRACE(code);
    CommandResult result = Run({"--explain", std::to_string(code)});
    EXPECT_EQ(result.exitCode, 0);
    std::string first = FirstLine(result.out);
    EXPECT_TRUE(first.ends_with(" [" + std::to_string(code) + "]\n")) << first;
    // The explanation follows on a line of its own, indented by two blanks. Its length is only
    // checked to be more than 20 characters, so the wording may change freely.
    std::string explanation = result.out.substr(first.size());
    EXPECT_TRUE(explanation.starts_with("  ") && explanation.size() > 20) << result.out;
  }
  // One entry is compared in full to fix the layout of the heading and the text below it.
  EXPECT_EQ(Run({"--explain", "19"}).out, "Expected { [19]\n  A \"}\" closes a comment that was never opened.\n");
  // 0 and 29 lie just outside the range and x is no number. 007 is refused for its leading zeros,
  // though 7 itself is accepted above.
  for (const char* bad : {"0", "29", "x", "007"}) EXPECT_EQ(Run({"--explain", bad}).exitCode, 2) << bad;
}

}  // namespace
