// quorvex --test: cases that fail are reported one line each with the
// differing outputs marked, names are checked against the main header as
// the language compares names, and file and format problems name the line.
#include <algorithm>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

const std::vector<std::string> kHalfAdder = {
    "SCHEME (A B) HALF (S CY) : LOCAL T N", "(A B) OR (T)", "(A B) AND (CY)", "(CY) NOT (N)", "(T N) AND (S)",
    "END"};

class VectorTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    half_ = WriteSource("half.sch", kHalfAdder);
  }
  CommandResult Test(const std::string& vectors) { return Run({"--test", half_, WriteBytes("v.vec", vectors)}); }
  std::string Vectors() const { return (dir_ / "v.vec").string(); }

  std::string half_;
};

TEST_F(VectorTest, AllCasesPass) {
  // Comments and blank lines anywhere, CR LF line ends, bits with or
  // without blanks between them, the last line without its line end.
  CommandResult result = Test("# half adder\r\n\r\nA B | S CY\r\n0 0 | 0 0\r\n  # carry\r\n11 | 01\r\n0 1|1 0");
  EXPECT_EQ(result.out, "3 passed, 0 failed\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Test("\xEF\xBB\xBF" "A B | S CY\n1 0 | 1 0\n").out, "1 passed, 0 failed\n") << "a byte-order mark";
}

TEST_F(VectorTest, OneWrongRowIsReportedAlone) {
  // 1 + 1 gives S=0 CY=1; the case on line 5 claims S=1 CY=1.
  CommandResult result = Test("A B | S CY\n0 0 | 0 0\n0 1 | 1 0\n1 0 | 1 0\n1 1 | 1 1\n");
  EXPECT_EQ(result.out, Vectors() + ":5: inputs A=1 B=1: expected S=1 CY=1, got S=0* CY=1\n3 passed, 1 failed\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(VectorTest, EveryFailingRowIsReported) {
  CommandResult result = Test("A B | S CY\n0 0 | 1 1\n0 1 | 1 0\n1 1 | 1 0\n");
  EXPECT_EQ(result.out, Vectors() + ":2: inputs A=0 B=0: expected S=1 CY=1, got S=0* CY=0*\n" + Vectors() +
                            ":4: inputs A=1 B=1: expected S=1 CY=0, got S=0* CY=1*\n1 passed, 2 failed\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(VectorTest, NamesCompareAsTheLanguageComparesThem) {
  // Latin and Cyrillic letters fold to capitals; small yo (F1h) does not.
  std::string cyrillic = WriteSource("cyr.sch", {"SCHEME (\x82\xE5\xAE\xA4 \xF1) M (\xA2\xEB\xE5\xAE\xA4)",
                                                 "(\x82\xE5\xAE\xA4 \xF1) AND (\xA2\xEB\xE5\xAE\xA4)", "END"});
  struct Case {
    const char* header;
    int exitCode;
  } cases[] = {
      {"вход ё | ВЫХОД", 0},
      {"ВХОД ё | выход", 0},
      {"Вход Ё | выход", 2},
      {"Вход | выход", 2},
      {"Вход ё выход |", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    std::string vectors = WriteBytes("cyr.vec", std::string(c.header) + "\n1 1 | 1\n");
    CommandResult result = Run({"--test", cyrillic, vectors});
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.exitCode == 2) {
      EXPECT_EQ(result.err, vectors + ":1: names \"" + c.header + "\" are not the scheme's \"Вход ё | выход\"\n");
    }
  }
  EXPECT_EQ(Test("a b | s cy\n1 1 | 0 1\n").exitCode, 0);
}

TEST_F(VectorTest, FormatProblemsNameTheirLine) {
  struct Case {
    const char* vectors;
    const char* problem;
  } cases[] = {
      {"A B | S CY\n0 0 | 0 0\n0 1 1 | 1 0\n", "3: 2 input bits expected, 3 found"},
      {"A B | S CY\n0 0 | 0\n", "2: 2 output bits expected, 1 found"},
      {"A B | S CY\n0 2 | 0 0\n", "2: \"2\" is not a bit (0 or 1)"},
      {"A B | S CY\n\n0 0 0 0\n", "3: expected \"INPUT BITS | OUTPUT BITS\""},
      {"A B | S CY\n0 0 | 0 | 0\n", "2: expected \"INPUT BITS | OUTPUT BITS\""},
      {"# no header\n\nA B S CY\n", "3: expected the names line \"A B | S CY\""},
      {"# only comments\n", "1: no names line \"INPUTS | OUTPUTS\""},
      {"", "1: no names line \"INPUTS | OUTPUTS\""},
      {"# first\nA B | S C\n0 0 | 0 0\n", "2: names \"A B | S C\" are not the scheme's \"A B | S CY\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vectors);
    CommandResult result = Test(c.vectors);
    EXPECT_EQ(result.err, Vectors() + ":" + c.problem + "\n");
    EXPECT_EQ(result.out, "") << "no case runs in a file with a problem";
    EXPECT_EQ(result.exitCode, 2);
  }
}

TEST_F(VectorTest, FileAndSchemeProblems) {
  CommandResult missing = Run({"--test", half_, (dir_ / "none.vec").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "quorvex: " + (dir_ / "none.vec").string() + ": cannot open: No such file or directory\n");

  std::string vectors = WriteBytes("ok.vec", "A | B\n0 | 1\n");
  std::string bad = WriteSource("bad.sch", {"SCHEME (A) M (B)", "(A) NOPE (B)", "END"});
  CommandResult broken = Run({"--test", bad, vectors});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_EQ(broken.err, Run({"--check", bad}).out);
  EXPECT_EQ(broken.out, "");

  EXPECT_EQ(Run({"--test", (dir_ / "none.sch").string(), vectors}).exitCode, 2);
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--test", half_}, {"--test"}}) {
    CommandResult usage = Run(args);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(std::count(usage.err.begin(), usage.err.end(), '\n'), 1);
  }
}

}  // namespace
