// quorvex --table and --eval: truth tables of known circuits checked
// against their Boolean functions, the names line, and the BITS rules.
#include <functional>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

using BitFunction = std::function<std::vector<int>(const std::vector<int>&)>;

// The table the command must print: rows in binary counting order with
// the first input as the top bit, outputs from `function`.
std::string ExpectedTable(const std::string& names, int inputs, const BitFunction& function) {
  std::string table = names + "\n";
  for (int row = 0; row < (1 << inputs); ++row) {
    std::vector<int> in(inputs);
    // The shift puts the top bit first: with three inputs, row 6 gives 6>>2, 6>>1 and 6>>0, whose
    // low bits are 1 1 0. For the full adder that row reads "1 1 0 | 0 1".
    for (int k = 0; k < inputs; ++k) in[k] = (row >> (inputs - 1 - k)) & 1;
    std::vector<int> out = function(in);
    for (int k = 0; k < inputs; ++k) table += (k ? " " : "") + std::to_string(in[k]);
    table += " |";
    for (int bit : out) table += " " + std::to_string(bit);
    table += "\n";
  }
  return table;
}

// A ripple-carry adder: the carry of each bit position feeds the next through C0, C1 and C2, and
// the last one becomes output C. ADD4 stands first, and its pins are the ones the expected names
// line shows; the lines appended after it bring in called schemes.
std::vector<std::string> Adder4() {
  std::vector<std::string> lines = {"SCHEME (A3 A2 A1 A0 B3 B2 B1 B0) ADD4 (C S3 S2 S1 S0)", ": LOCAL C0 C1 C2",
                                    "(A0 B0) HALF (S0 C0)", "(A1 B1 C0) FULL (S1 C1)", "(A2 B2 C1) FULL (S2 C2)",
                                    "(A3 B3 C2) FULL (S3 C)", "END"};
  std::vector<std::string> full = FullAdderLines();
  lines.insert(lines.end(), full.begin(), full.end());
  return lines;
}

// Reads 1 0 1 1 as 1, 2, 5, 11, doubling before each bit is added. The caller keeps from + count
// within the vector.
int Word(const std::vector<int>& bits, int from, int count) {  // bits[from] is the top bit
  int value = 0;
  for (int k = 0; k < count; ++k) value = value * 2 + bits[from + k];
  return value;
}

// The inverse of Word: 17 in five places is 1 0 0 0 1. Bits above `count` are dropped, which the
// adder never meets, as 15 + 15 = 30 still fits in five.
std::vector<int> Bits(int value, int count) {  // top bit first
  std::vector<int> bits(count);
  for (int k = 0; k < count; ++k) bits[k] = (value >> (count - 1 - k)) & 1;
  return bits;
}

TEST_F(CliTest, TruthTablesOfKnownCircuits) {
  // `names` and `function` have to follow the scheme's pin order, since the function receives its
  // inputs by position and its results are printed in the order returned.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string names;
    int inputs;
    BitFunction function;
  } cases[] = {
      {"half adder", kHalfAdderLines, "A B | S CY", 2,
       [](const std::vector<int>& x) { return std::vector<int>{x[0] ^ x[1], x[0] & x[1]}; }},
      {"full adder", FullAdderLines(), "A B CI | S CO", 3,
       [](const std::vector<int>& x) {
         // The sum runs from 0 to 3, so its low bit is S and its high bit is CO: three ones give
         // 3, printed as 1 1.
         int sum = x[0] + x[1] + x[2];
         return std::vector<int>{sum & 1, sum >> 1};
       }},
      {"4-bit adder", Adder4(), "A3 A2 A1 A0 B3 B2 B1 B0 | C S3 S2 S1 S0", 8,
       [](const std::vector<int>& x) { return Bits(Word(x, 0, 4) + Word(x, 4, 4), 5); }},
      {"4-to-1 multiplexer",
       {"SCHEME (S1 S0 D0 D1 D2 D3) MUX4 (Y) : LOCAL N1 N0 E0 E1 E2 E3 F0 F1 F2 F3 G0 G1",
        "(S1) NOT (N1)", "(S0) NOT (N0)", "(N1 N0) AND (E0)", "(N1 S0) AND (E1)", "(S1 N0) AND (E2)",
        "(S1 S0) AND (E3)", "(E0 D0) AND (F0)", "(E1 D1) AND (F1)", "(E2 D2) AND (F2)", "(E3 D3) AND (F3)",
        "(F0 F1) OR (G0)", "(F2 F3) OR (G1)", "(G0 G1) OR (Y)", "END"},
       "S1 S0 D0 D1 D2 D3 | Y", 6,
       [](const std::vector<int>& x) { return std::vector<int>{x[2 + Word(x, 0, 2)]}; }},
      {"statements written from the output back to the inputs",
       {"SCHEME (A B C) BACKWARDS (Y Z) : LOCAL P Q R", "(R C) OR (Z)", "(Q) NOT (R)", "(P C) AND (Q)",
        "(P) NOT (Y)", "(A B) OR (P)", "END"},
       "A B C | Y Z", 3,
       [](const std::vector<int>& x) {
         // P is the last statement in the source, yet two statements above it read it. Working it
         // out first here means the tables agree only if evaluation follows the signals and not
         // the written order. Z is 1 in every row: with C=0, Q is 0 and R is 1; with C=1, C itself
         // sets it. Y is what varies.
         int p = x[0] | x[1];
         return std::vector<int>{1 - p, (1 - (p & x[2])) | x[2]};
       }},
  };
  // Numbers the source files, so that no case overwrites the one before it.
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = WriteSource("table" + std::to_string(++number) + ".sch", c.lines);
    CommandResult result = Run({"--table", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The whole text is compared, so row order, blanks and line ends count as well as the bits.
    EXPECT_EQ(result.out, ExpectedTable(c.names, c.inputs, c.function));
  }
}

TEST_F(CliTest, TableNamesAreWrittenAsTypedInUtf8) {
  // "Вход" (82h E5h AEh A4h) and "выход" in CP866 bytes.
  std::string file = WriteSource("cyr.sch", {"SCHEME (\x82\xE5\xAE\xA4) M (\xA2\xEB\xE5\xAE\xA4)",
                                             "(\x82\xE5\xAE\xA4) NOT (\xA2\xEB\xE5\xAE\xA4)", "END"});
  // The source holds CP866 bytes while the output is expected in UTF-8, and the capital and small
  // first letters stay as written instead of being folded.
  EXPECT_EQ(Run({"--table", file}).out, "Вход | выход\n0 | 1\n1 | 0\n");
}

TEST_F(CliTest, EvalPrintsTheOutputsAsOneWord) {
  // The word is split by pin order: A3 to A0 take 1011 (11) and B3 to B0 take 0110 (6). The sum 17
  // comes back as C S3 S2 S1 S0, without the blanks a table row has.
  std::string file = WriteSource("add4.sch", Adder4());
  // 1011 + 0110 = 10001.
  CommandResult sum = Run({"--eval", file, "10110110"});
  EXPECT_EQ(sum.out, "10001\n");
  EXPECT_EQ(sum.exitCode, 0);

  // One bit too few, one too many, a letter O in place of a zero, and no bits at all. The scheme
  // itself is good, so these end with 2, the code for wrong usage, and one line of message.
  for (const char* bits : {"1011011", "101101101", "1011O110", ""}) {
    SCOPED_TRACE(bits);
    CommandResult wrong = Run({"--eval", file, bits});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.out.empty());
    EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1);
  }
}

TEST_F(CliTest, TableAndEvalReportSchemeAndFileErrors) {
  std::string bad = WriteSource("bad.sch", {"SCHEME (A) M (B)", "(A) NOPE (B)", "END"});
  CommandResult table = Run({"--table", bad});
  EXPECT_EQ(table.exitCode, 3);
  // NOPE starts at column 5, after "(A) ", and the caret line points at the same place.
  EXPECT_EQ(table.err, bad + ":2:5: error: Call to unknown scheme [4]\n    2 | (A) NOPE (B)\n      |     ^\n");
  EXPECT_EQ(Run({"--eval", bad, "1"}).exitCode, 3);
  // A file that cannot be opened gives 2, while a source that fails to compile gives 3.
  EXPECT_EQ(Run({"--table", (dir_ / "none.sch").string()}).exitCode, 2);
}

}  // namespace
