// quorvex --verilog: the modules of a small source written out in full,
// and, under Icarus Verilog when it is installed, every example and the
// awkward fixtures compiled and run against the evaluator's truth table.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

namespace fs = std::filesystem;

// A contact driven twice with a reader between the drivers, an input
// driven inside the called scheme, and a scheme that nothing calls.
const std::vector<std::string> kTwice = {
    "SCHEME (A B) TWICE (X Y) : LOCAL T", "  (A) NOT (X)", "  (X B) AND (T)", "  (T) NOT (X)", "  (X B) FLIP (Y)",
    "END", "SCHEME (A) IDLE (B)", "  (A) GONE (B)", "END", "SCHEME (P Q) FLIP (R)", "  (Q) NOT (Q)",
    "  (P Q) AND (R)", "END"};

// Names that Verilog lacks or reserves (logic in SystemVerilog and Icarus
// Verilog), and names that meet once made legal.
const std::vector<std::string> kAwkwardNames = {
    "SCHEME (wire \x98 Sh) xor (module 1A) : LOCAL u1", "  (wire \x98) KEEP (module)", "  (Sh) NOT (u1)",
    "  (u1 wire) AND (1A)", "END", "SCHEME (reg logic) KEEP (output)", "  (reg logic) OR (output)", "END"};

struct ShellResult {
  int exitCode = -1;
  std::string out;
};

class VerilogTest : public CliTest {
 protected:
  // Runs a shell command in the test directory with its output captured.
  ShellResult Shell(const std::string& command) {
    std::string outPath = (dir_ / "shell.txt").string();
    int status = std::system(("cd '" + dir_.string() + "' && " + command + " >'" + outPath + "' 2>&1").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath)};
  }

  static bool HaveIcarus() { return std::system("command -v iverilog >/dev/null && command -v vvp >/dev/null") == 0; }

  // Exports the source, builds a testbench that applies every row of its
  // truth table to the last module and simulates both; returns the
  // simulator's report.
  std::string SimulateAgainstTable(const std::string& source) {
    CommandResult verilog = Run({"--verilog", source});
    EXPECT_EQ(verilog.exitCode, 0) << verilog.err;
    CommandResult table = Run({"--table", source});
    WriteBytes("design.v", verilog.out);
    WriteBytes("bench.v", Testbench(verilog.out, table.out));
    for (const char* generation : {"-g2001", "-g2005", "-g2012"}) {
      ShellResult design = Shell("iverilog " + std::string(generation) + " -Wall -o design.vvp design.v");
      EXPECT_EQ(design.exitCode, 0) << generation << "\n" << design.out;
      EXPECT_EQ(design.out, "") << generation << ": the design compiles without a warning";
    }
    ShellResult bench = Shell("iverilog -g2001 -o bench.vvp design.v bench.v && vvp -n bench.vvp");
    EXPECT_EQ(bench.exitCode, 0) << bench.out;
    return bench.out;
  }

  static std::size_t RowCount(const std::string& table) { return std::count(table.begin(), table.end(), '\n') - 1; }

 private:
  static std::string LastModuleName(const std::string& verilog) {
    std::size_t at = verilog.rfind("\nmodule ") + 8;
    return verilog.substr(at, verilog.find_first_of(" ;", at) - at);
  }

  // Ports by position: the inputs, then the outputs, first bit first.
  static std::string Testbench(const std::string& verilog, const std::string& table) {
    std::size_t bar = table.find('|');
    int inputs = static_cast<int>(std::count(table.begin(), table.begin() + bar, ' '));
    int outputs = static_cast<int>(std::count(table.begin() + bar, table.begin() + table.find('\n'), ' '));
    std::string bench = "module quorvex_bench;\n  reg [" + std::to_string(inputs - 1) + ":0] in;\n  wire [" +
                        std::to_string(outputs - 1) + ":0] out;\n  integer rows = 0, failures = 0;\n  " +
                        LastModuleName(verilog) + " dut (";
    for (int k = inputs - 1; k >= 0; --k) bench += "in[" + std::to_string(k) + "], ";
    for (int k = outputs - 1; k >= 0; --k) bench += "out[" + std::to_string(k) + "]" + (k ? ", " : ");\n");
    bench += "  initial begin\n";
    std::size_t start = table.find('\n') + 1;
    while (start < table.size()) {
      std::string row = table.substr(start, table.find('\n', start) - start);
      start += row.size() + 1;
      std::string bits;
      for (char c : row)
        if (c == '0' || c == '1' || c == '|') bits += c;
      std::string in = bits.substr(0, bits.find('|'));
      std::string out = bits.substr(bits.find('|') + 1);
      bench += "    in = " + std::to_string(inputs) + "'b" + in + "; #1 rows = rows + 1; if (out !== " +
               std::to_string(outputs) + "'b" + out + ") failures = failures + 1;\n";
    }
    return bench + "    $display(\"rows=%0d failures=%0d\", rows, failures);\n  end\nendmodule\n";
  }
};

TEST_F(VerilogTest, ModulesInCallOrderWithANetPerValue) {
  // FLIP before its caller, IDLE (called by nobody) left out; X takes the
  // net X_1 for its first value and its own for the last, which the call
  // reads; Q's new value inside FLIP is a wire of its own.
  std::string source = WriteSource("twice.sch", kTwice);
  CommandResult result = Run({"--verilog", source});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "// Structural Verilog-2001 of " + source + ", written by quorvex --verilog.\n" +
                            R"(
// SCHEME (P Q) FLIP (R)
module FLIP (
  input P,
  input Q,
  output R
);
  wire Q_1;
  not (Q_1, Q);
  and (R, P, Q_1);
endmodule

// SCHEME (A B) TWICE (X Y)
module TWICE (
  input A,
  input B,
  output X,
  output Y
);
  wire T, X_1;
  not (X_1, A);
  and (T, X_1, B);
  not (X, T);
  FLIP u1 (.P(X), .Q(B), .R(Y));
endmodule
)");
}

TEST_F(VerilogTest, ConstantsAndLegalNames) {
  std::string source = WriteSource("awkward.sch", {"SCHEME (A) ONES (Y Z)", "  () ONE (Y)", "  () ZERO (Z)",
                                                   "END"});
  EXPECT_NE(Run({"--verilog", source}).out.find("  assign Y = 1'b1;\n  assign Z = 1'b0;\n"), std::string::npos);
  // \x98 is Ш, spelt Sh, so the contact Sh becomes Sh_2; the instance takes
  // u1_2 as the local u1 has u1.
  std::string awkward = WriteSource("names.sch", kAwkwardNames);
  std::string text = Run({"--verilog", awkward}).out;
  for (const char* expected :
       {"module KEEP (\n  input reg_,\n  input logic_,\n  output output_\n);", "module xor_ (\n  input wire_,",
        "  input Sh,\n  input Sh_2,\n  output module_,\n  output _1A\n);\n  wire u1;",
        "  KEEP u1_2 (.reg_(wire_), .logic_(Sh), .output_(module_));"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
}

TEST_F(VerilogTest, OnlyCheckedSourcesAreExported) {
  std::string bad = WriteSource("bad.sch", {"SCHEME (A) M (B)", "(A) NOPE (B)", "END"});
  CommandResult result = Run({"--verilog", bad});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, Run({"--check", bad}).err);
  EXPECT_EQ(Run({"--verilog", (dir_ / "none.sch").string()}).exitCode, 2);
  EXPECT_EQ(Run({"--verilog"}).exitCode, 2);
}

TEST_F(VerilogTest, EveryExampleSimulatesAsItsTruthTable) {
  if (!HaveIcarus()) GTEST_SKIP() << "iverilog is not installed";
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QUORVEX_SOURCE_DIR) / "examples")) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".sch" || name.starts_with("broken_")) continue;
    SCOPED_TRACE(name);
    std::size_t rows = RowCount(Run({"--table", entry.path().string()}).out);
    EXPECT_EQ(SimulateAgainstTable(entry.path().string()), "rows=" + std::to_string(rows) + " failures=0\n");
  }
}

TEST_F(VerilogTest, AwkwardSourcesSimulateAsTheirTruthTables) {
  if (!HaveIcarus()) GTEST_SKIP() << "iverilog is not installed";
  // TWICE by hand: X = NOT (NOT A AND B) = A OR NOT B; FLIP gives
  // X AND NOT B = NOT B.
  std::string twice = WriteSource("twice.sch", kTwice);
  EXPECT_EQ(Run({"--table", twice}).out, "A B | X Y\n0 0 | 1 1\n0 1 | 0 0\n1 0 | 1 1\n1 1 | 1 0\n");
  EXPECT_EQ(SimulateAgainstTable(twice), "rows=4 failures=0\n");
  EXPECT_EQ(SimulateAgainstTable(WriteSource("names.sch", kAwkwardNames)), "rows=8 failures=0\n");
}

}  // namespace

namespace {

// --verilog FILE --testbench VECTORS: Icarus Verilog's verdict on the
// testbench is --test's total, for every example and for a key whose rows
// fail, hold x's and check a subset of the outputs in another order.
TEST_F(VerilogTest, TestbenchVerdictIsTheVerdictOfTest) {
  if (!HaveIcarus()) GTEST_SKIP() << "Icarus Verilog is not installed";
  struct Case {
    std::string source;
    std::string vectors;
  };
  std::vector<Case> cases;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QUORVEX_SOURCE_DIR) / "examples"))
    if (entry.path().extension() == ".vec")
      cases.push_back({fs::path(entry.path()).replace_extension(".sch").string(), entry.path().string()});
  ASSERT_GE(cases.size(), 10u);
  std::string half = (fs::path(QUORVEX_SOURCE_DIR) / "examples" / "half_adder.sch").string();
  // 0 1 passes, 1 1 fails (CY is 1), 1 1 fails, 0 0 passes whatever CY is.
  cases.push_back({half, WriteBytes("wrong.vec", "B A | CY\nx 1 | 1\n1 1 | 0\n0 0 | x\n")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vectors);
    CommandResult test = Run({"--test", c.vectors, c.source});
    CommandResult bench = Run({"--verilog", c.source, "--testbench", c.vectors});
    ASSERT_EQ(bench.exitCode, 0) << bench.err;
    WriteBytes("bench.v", bench.out);
    ShellResult run = Shell("iverilog -g2001 -o bench.vvp bench.v && vvp -n bench.vvp");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::string total = test.out.substr(test.out.rfind('\n', test.out.size() - 2) + 1);
    EXPECT_TRUE(run.out.ends_with(total)) << run.out << "\n--test: " << total;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), std::count(test.out.begin(), test.out.end(), '\n') - 1)
        << "one line per failing case and the summary";
  }
}

// Every case is one step of the testbench, rows of x's counted through:
// a text that would outgrow the heap budget ends as low memory does, with
// nothing of it written.
TEST_F(VerilogTest, ATestbenchTooLargeForTheHeapBudgetIsOutOfMemory) {
  const std::string nand = WriteSource("nand19.sch", Nand19Lines());
  const std::string key = WriteBytes("wide.vec", AllDontCareNand19Vectors(16));  // 8.4 million steps
  CommandResult result = Run({"--verilog", nand, "--testbench", key}, "QUORVEX_HEAP_LIMIT=67108864");
  EXPECT_EQ(result.out, "\nOut of memory\nProgram aborting\n");
  EXPECT_EQ(result.exitCode, 3);
  // Two x's are four steps, which fit.
  CommandResult small = Run({"--verilog", nand, "--testbench",
                             WriteBytes("two.vec", AllDontCareNand19Vectors(0) + "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 x x | 1\n")},
                            "QUORVEX_HEAP_LIMIT=67108864");
  EXPECT_EQ(small.exitCode, 0);
  std::size_t steps = 0;
  for (std::size_t at = 0; (at = small.out.find("    in = ", at)) != std::string::npos; ++at) ++steps;
  EXPECT_EQ(steps, 4u);
}

TEST_F(VerilogTest, TestbenchNeedsAKeyThatFits) {
  std::string half = (fs::path(QUORVEX_SOURCE_DIR) / "examples" / "half_adder.sch").string();
  EXPECT_EQ(Run({"--verilog", half, "--testbench", WriteBytes("renamed.vec", "A X | S\n0 0 | 0\n")}).exitCode, 4);
  EXPECT_EQ(Run({"--verilog", half, "--testbench", WriteBytes("empty.vec", "A B | S\n")}).exitCode, 2);
  EXPECT_EQ(Run({"--verilog", half, "--testbench"}).exitCode, 2);
}

}  // namespace
