// quorvex --test: vectors matched to the scheme by name, with don't-cares,
// any number of sources with one result line each and a total, failing
// rows reported one line each with the differing outputs marked, and the
// exit code telling a wrong circuit from a broken source, a renamed pin
// and a broken key.
#include <algorithm>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

class VectorTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    half_ = WriteSource("half.sch", kHalfAdderLines);
  }
  CommandResult Test(const std::string& vectors, std::vector<std::string> options = {}) {
    options.insert(options.begin(), "--test");
    options.push_back(WriteBytes("v.vec", vectors));
    options.push_back(half_);
    return Run(options);
  }
  std::string Vectors() const { return (dir_ / "v.vec").string(); }

  std::string half_;
};

TEST_F(VectorTest, AllCasesPass) {
  // Comments and blank lines anywhere, CR LF line ends, bits with or
  // without blanks between them, the last line without its line end.
  CommandResult result = Test("# half adder\r\n\r\nA B | S CY\r\n0 0 | 0 0\r\n  # carry\r\n11 | 01\r\n0 1|1 0");
  EXPECT_EQ(result.out, half_ + ": 3 passed, 0 failed\n3 passed, 0 failed\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Test("\xEF\xBB\xBF" "A B | S CY\n1 0 | 1 0\n").exitCode, 0) << "a byte-order mark";
}

TEST_F(VectorTest, FailingRowsAreReportedWithTheWrongOutputsMarked) {
  CommandResult result = Test("A B | S CY\n0 0 | 1 1\n0 1 | 1 0\n1 1 | 1 0\n");
  EXPECT_EQ(result.out, Vectors() + ":2: inputs A=0 B=0: expected S=1 CY=1, got S=0* CY=0*\n" + Vectors() +
                            ":4: inputs A=1 B=1: expected S=1 CY=0, got S=0* CY=1*\n" + half_ +
                            ": 1 passed, 2 failed\n1 passed, 2 failed\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(VectorTest, ColumnsMatchByNameAndXIsEitherValue) {
  struct Case {
    const char* vectors;
    std::string report;  // the lines before the total, after the vectors file's name or the source's
    int exitCode;
  } cases[] = {
      {"B A | CY S\n1 0 | 0 1\n", "half: 1 passed, 0 failed", 0},             // any order
      {"a b | s\n1 1 | 0\n0 1 | 1\n", "half: 2 passed, 0 failed", 0},         // a subset, any case
      {"A B | S CY\n1 1 | x 1\n1 1 | 1 x\n", ":3: inputs A=1 B=1: expected S=1 CY=x, got S=0* CY=1\n"
                                             "half: 1 passed, 1 failed", 1},  // x accepts either
      {"A B | S CY\nx 1 | 1 x\n", ":2: inputs A=1 B=1: expected S=1 CY=x, got S=0* CY=1\n"
                                  "half: 1 passed, 1 failed", 1},              // x input: both values
      {"A B | CY\nx x | 0\n", ":2: inputs A=1 B=1: expected CY=0, got CY=1*\nhalf: 3 passed, 1 failed", 1},
      {"A B | S CY\n1 1 | 0 1   # carry, no sum\n", "half: 1 passed, 0 failed", 0},  // a comment after a row
      {"A | S\n1 | 1\n", "half: interface differs: input B of the scheme has no column", 4},
      {"A B C | S\n1 1 1 | 1\n", "half: interface differs: input C is not one of the scheme's inputs (A B)", 4},
      {"A B | SUM\n1 1 | 1\n", "half: interface differs: output SUM is not one of the scheme's outputs (S CY)", 4},
      {"A B | S s\n1 1 | 0 0\n", "half: interface differs: output s has two columns", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vectors);
    CommandResult result = Test(c.vectors);
    std::string report = c.report;
    for (std::size_t at; (at = report.find("half:")) != std::string::npos;) report.replace(at, 4, half_);
    for (std::size_t at = 0; (at = report.find("\n:", at)) != std::string::npos; at += Vectors().size() + 2)
      report.replace(at, 2, "\n" + Vectors() + ":");
    if (report.starts_with(":")) report = Vectors() + report;
    EXPECT_TRUE(result.out.starts_with(report + "\n")) << result.out;
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
}

TEST_F(VectorTest, CyrillicNamesFoldAsTheLanguageFoldsThem) {
  // Latin and Cyrillic letters fold to capitals; small yo (F1h) does not.
  std::string cyrillic = WriteSource("cyr.sch", {"SCHEME (\x82\xE5\xAE\xA4 \xF1) M (\xA2\xEB\xE5\xAE\xA4)",
                                                 "(\x82\xE5\xAE\xA4 \xF1) AND (\xA2\xEB\xE5\xAE\xA4)", "END"});
  struct Case {
    const char* header;
    int exitCode;
  } cases[] = {{"вход ё | ВЫХОД", 0}, {"ВХОД ё | выход", 0}, {"Вход Ё | выход", 4}, {"ё Вход | выход", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    CommandResult result = Run({"--test", WriteBytes("cyr.vec", std::string(c.header) + "\n1 1 | 1\n"), cyrillic});
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
  }
}

TEST_F(VectorTest, FormatProblemsNameTheirLineAndRunNothing) {
  struct Case {
    const char* vectors;
    const char* problem;
  } cases[] = {
      {"A B | S CY\n0 0 | 0 0\n0 1 1 | 1 0\n", "3: 2 input bits expected, 3 found"},
      {"A B | S CY\n0 0 | 0\n", "2: 2 output bits expected, 1 found"},
      {"A B | S CY\n0 2 | 0 0\n", "2: \"2\" is not a bit (0, 1 or x)"},
      {"A B | S CY\n\n0 0 0 0\n", "3: expected \"INPUT BITS | OUTPUT BITS\""},
      {"A B | S CY\n0 0 | 0 | 0\n", "2: expected \"INPUT BITS | OUTPUT BITS\""},
      {"# only comments\n", "1: no names line \"INPUTS | OUTPUTS\""},
      {"", "1: no names line \"INPUTS | OUTPUTS\""},
      {"A B | S CY\n# no rows\n", "2: no cases: the file holds no row to test"},
      {"| S\n0 | 0\n", "1: the names line needs inputs and outputs on either side of \"|\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vectors);
    CommandResult result = Test(c.vectors);
    EXPECT_EQ(result.err, Vectors() + ":" + c.problem + "\n");
    EXPECT_EQ(result.out, "") << "no case runs with a broken key";
    EXPECT_EQ(result.exitCode, 2);
  }
}

TEST_F(VectorTest, AtMostMaxFailuresRowsArePrinted) {
  std::string allWrong = "A B | S CY\n0 0 | 1 1\n0 1 | 0 1\n1 0 | 0 1\n1 1 | 1 0\n";
  for (std::vector<std::string> options : {std::vector<std::string>{"--max-failures", "2"},
                                           std::vector<std::string>{"--max-failures=2"}}) {
    CommandResult result = Test(allWrong, options);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 5) << result.out;
    EXPECT_NE(result.out.find("\n... and 2 more\n" + half_ + ": 0 passed, 4 failed\n"), std::string::npos)
        << result.out;
  }
  EXPECT_EQ(Test(allWrong, {"--max-failures", "many"}).exitCode, 2);
}

// The cases are read, run and judged a batch at a time: two million
// failing rows give under a 64 MiB heap budget the report they give with
// room to spare. Holding them whole took 135 bytes a row, so the slower
// sanitizer build shows the same with 600,000.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kManyRows = 600'000;
#else
constexpr int kManyRows = 2'000'000;
#endif

TEST_F(VectorTest, MillionsOfFailingCasesRunWithinTheHeapBudget) {
  const char* const allWrong[] = {"0 0 | 1 1\n", "0 1 | 0 1\n", "1 0 | 0 1\n", "1 1 | 1 0\n"};
  std::string vectors = "A B | S CY\n";
  vectors.reserve(10 * kManyRows + 100);
  for (int row = 0; row < kManyRows; ++row) vectors += allWrong[row % 4];
  const std::string key = WriteBytes("many.vec", vectors);
  CommandResult roomy = Run({"--test", key, half_});
  CommandResult budgeted = Run({"--test", key, half_}, "QUORVEX_HEAP_LIMIT=67108864");
  const std::string failed = std::to_string(kManyRows) + " failed\n";
  EXPECT_TRUE(roomy.out.ends_with("\n... and " + std::to_string(kManyRows - 20) + " more\n" + half_ + ": 0 passed, " +
                                  failed + "0 passed, " + failed)) << roomy.out.substr(0, 500);
  EXPECT_TRUE(roomy.out.starts_with(key + ":2: inputs A=0 B=0: expected S=1 CY=1, got S=0* CY=0*\n"));
  EXPECT_EQ(budgeted.out, roomy.out);
  EXPECT_EQ(budgeted.err, "");
  EXPECT_EQ(budgeted.exitCode, 1);
  EXPECT_EQ(roomy.exitCode, 1);
}

// A row of x inputs stands for every input set: nineteen x's are 2^19
// cases, counted through a batch at a time and never held together, so
// sixteen such rows run within a small address space.
TEST_F(VectorTest, RowsOfManyXInputsRunInBoundedMemory) {
  const std::string nand = WriteSource("nand19.sch", Nand19Lines());
  const std::string key = WriteBytes("wide.vec", AllDontCareNand19Vectors(16));
#if defined(__SANITIZE_ADDRESS__)
  const std::string space;  // the sanitizer's shadow memory needs a large address space
#else
  const std::string space = "ulimit -v 131072;";  // 128 MiB: holding the cases whole needs twice that
#endif
  CommandResult result = Run({"--threads", "2", "--test", key, nand}, space);
  std::string allOnes;
  for (int k = 0; k < 19; ++k) allOnes += " I" + std::to_string(k) + "=1";
  EXPECT_TRUE(result.out.starts_with(key + ":2: inputs" + allOnes + ": expected O=1, got O=0*\n" + key +
                                     ":3: inputs")) << result.out.substr(0, 300);
  EXPECT_TRUE(result.out.ends_with(":17: inputs" + allOnes + ": expected O=1, got O=0*\n" + nand +
                                   ": 8388592 passed, 16 failed\n8388592 passed, 16 failed\n")) << result.err;
  EXPECT_EQ(result.exitCode, 1);
}

// Threads beyond what the address space holds are not made: those the
// system gives, or the calling thread alone, do the work.
TEST_F(VectorTest, ThreadsTheSystemCannotGiveAreDoneWithout) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs a large address space";
#endif
  std::string vectors = "A B | S CY\n";
  for (int row = 0; row < 40'000; ++row) vectors += row % 2 ? "1 1 | 0 1\n" : "0 1 | 0 1\n";
  const std::string key = WriteBytes("many.vec", vectors);
  CommandResult one = Run({"--threads", "1", "--test", key, half_});
  for (const char* space : {"ulimit -v 150000;", "ulimit -v 60000;"}) {
    SCOPED_TRACE(space);
    CommandResult many = Run({"--threads", "64", "--test", key, half_}, space);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, "");
    EXPECT_EQ(many.exitCode, 1);
  }
}

TEST_F(VectorTest, ManySourcesEachGetALineAndTheWorstCodeWins) {
  std::string vectors = WriteBytes("key.vec", "A B | S CY\n0 0 | 0 0\n1 1 | 0 1\n");
  std::string wrong = WriteSource("wrong.sch", {"SCHEME (A B) HALF (S CY)", "(A B) OR (S)", "(A B) AND (CY)", "END"});
  std::string broken = WriteSource("broken.sch", {"SCHEME (A B) HALF (S CY)", "(A B) NOPE (S)", "END"});
  std::string renamed = WriteSource("renamed.sch", {"SCHEME (X B) HALF (S CY)", "(X B) OR (S)", "(X B) AND (CY)", "END"});
  std::string missing = (dir_ / "missing.sch").string();
  CommandResult result = Run({"--test", vectors, half_, wrong});
  EXPECT_EQ(result.out, half_ + ": 2 passed, 0 failed\n" + vectors +
                            ":3: inputs A=1 B=1: expected S=0 CY=1, got S=1* CY=1\n" + wrong +
                            ": 1 passed, 1 failed\n3 passed, 1 failed\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Run({"--test", vectors, half_, renamed, wrong}).exitCode, 4);
  CommandResult worse = Run({"--test", vectors, renamed, broken, wrong});
  EXPECT_EQ(worse.exitCode, 3);
  EXPECT_NE(worse.out.find(broken + ": error: Call to unknown scheme\n"), std::string::npos) << worse.out;
  EXPECT_EQ(worse.err, Run({"--check", broken}).err) << "the diagnostic as --check gives it";
  CommandResult worst = Run({"--test", vectors, broken, missing});
  EXPECT_EQ(worst.exitCode, 2);
  EXPECT_NE(worst.out.find(missing + ": error: cannot open: No such file or directory\n"), std::string::npos);
}

TEST_F(VectorTest, TheOlderOrderStillWorksAndKeyProblemsAreUsageErrors) {
  std::string vectors = WriteBytes("ok.vec", "A B | S CY\n1 1 | 0 1\n");
  EXPECT_EQ(Run({"--test", half_, vectors}).out, half_ + ": 1 passed, 0 failed\n1 passed, 0 failed\n");
  CommandResult missing = Run({"--test", half_, (dir_ / "none.vec").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "quorvex: " + (dir_ / "none.vec").string() + ": cannot open: No such file or directory\n");
  for (std::vector<std::string> args :
       std::vector<std::vector<std::string>>{{"--test", half_}, {"--test"}, {"--test", "--format=xml", vectors, half_}}) {
    CommandResult usage = Run(args);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(std::count(usage.err.begin(), usage.err.end(), '\n'), 1);
  }
}

}  // namespace
