// --threads and QUORVEX_THREADS: the table and the test and equivalence
// reports come out byte for byte the same on any number of threads, bad counts are usage
// problems, and the threads' buffers count against the heap budget.
#include <gtest/gtest.h>

#include <string>

#include "bench/circuit_generator.h"
#include "cli_fixture.h"

namespace {

class ThreadsOptionTest : public CliTest {
 protected:
  // A 16-input circuit big enough to be spread over threads: 128 chunks.
  std::string TreeFile() { return WriteBytes("TREE.SCH", TreeSource(6)); }
};

TEST_F(ThreadsOptionTest, TableIsTheSameOnAnyNumberOfThreads) {
  const std::string file = TreeFile();
  CommandResult one = Run({"--table", "--threads", "1", file});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out.size(), std::string("X0 X1 X2 X3 X4 X5 X6 X7 X8 X9 X10 X11 X12 X13 X14 X15 | "
                                        "Y0 Y1 Y2 Y3 Y4 Y5 Y6 Y7 Y8 Y9 Y10 Y11 Y12 Y13 Y14 Y15\n").size() +
                            65536u * 66);
  const struct {
    std::vector<std::string> args;
    const char* environment;
  } cases[] = {
      {{"--table", "--threads", "2", file}, ""},
      {{"--table", file, "--threads=8"}, ""},
      {{"--threads", "3", "--table", file}, ""},
      {{"--table", file}, "QUORVEX_THREADS=5"},
      {{"--table", file}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment + (" " + c.args[1]));
    CommandResult many = Run(c.args, c.environment);
    EXPECT_EQ(many.exitCode, 0) << many.err;
    EXPECT_TRUE(many.out == one.out) << "the tables differ";
  }
}

TEST_F(ThreadsOptionTest, TestReportIsTheSameOnAnyNumberOfThreads) {
  const std::string file = TreeFile();
  std::string table = Run({"--table", file}).out;
  // Every fifth row kept, every 97th with its first output bit turned over,
  // so the report names failing cases from every chunk.
  std::string vectors;
  std::size_t start = 0;
  for (int line = 0; start < table.size(); ++line) {
    std::size_t end = table.find('\n', start);
    std::string row = table.substr(start, end - start);
    start = end + 1;
    if (line > 0 && line % 5 != 0) continue;
    std::size_t bar = row.find('|');
    if (line > 0 && line % 97 == 0) row[bar + 2] = row[bar + 2] == '0' ? '1' : '0';
    vectors += row + "\n";
  }
  std::string vectorFile = WriteBytes("TREE.VEC", vectors);
  CommandResult one = Run({"--test", "--threads", "1", file, vectorFile});
  CommandResult many = Run({"--test", "--threads", "8", file, vectorFile});
  EXPECT_EQ(one.exitCode, 1);
  EXPECT_EQ(many.exitCode, 1);
  EXPECT_NE(one.out.find(" failed\n"), std::string::npos);
  EXPECT_TRUE(one.out == many.out) << one.out.substr(0, 300) << "\n--\n" << many.out.substr(0, 300);
}

// A copy of the tree with one AND of G1 made an OR differs on many of the
// 65,536 input sets, in every pass of 512: the report lists the same first
// failures and the same counts on any number of threads.
TEST_F(ThreadsOptionTest, EquivalenceReportIsTheSameOnAnyNumberOfThreads) {
  const std::string reference = TreeFile();
  std::string changed = TreeSource(6);
  const std::size_t gate = changed.find(") AND (A0)");
  ASSERT_NE(gate, std::string::npos);
  changed.replace(gate, 10, ") OR (A0)");
  const std::string source = WriteBytes("CHANGED.SCH", changed);
  CommandResult one = Run({"--equiv", "--threads", "1", reference, source});
  EXPECT_EQ(one.exitCode, 1) << one.err;
  EXPECT_NE(one.out.find("differs on"), std::string::npos) << one.out;
  for (const char* threads : {"2", "8"}) {
    SCOPED_TRACE(threads);
    CommandResult many = Run({"--equiv", "--threads", threads, reference, source});
    EXPECT_EQ(many.exitCode, one.exitCode);
    EXPECT_TRUE(many.out == one.out) << one.out.substr(0, 300) << "\n--\n" << many.out.substr(0, 300);
  }
  EXPECT_EQ(Run({"--equiv", "--threads", "8", reference, reference}).exitCode, 0);
}

// Many sources, each spread over the threads: the same text, errors and
// exit code as on one thread, in the order given.
TEST_F(ThreadsOptionTest, ManySourcesReportInOrderOnAnyNumberOfThreads) {
  const std::string good = TreeFile();
  std::string changed = TreeSource(6);
  changed.replace(changed.find(") AND (A0)"), 10, ") OR (A0)");
  const std::string wrong = WriteBytes("CHANGED.SCH", changed);
  const std::string broken = WriteSource("BROKEN.SCH", {"SCHEME (A) B (Y)", "  (A) NOT (Z)", "END"});
  const std::string missing = (dir_ / "MISSING.SCH").string();
  const std::string vectors = WriteBytes("TREE.VEC", Run({"--table", good}).out);
  const std::vector<std::string> sources = {wrong, good, broken, missing, good, wrong};
  for (const char* mode : {"--test", "--equiv"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> args = {mode, "--threads", "1", std::string(mode) == "--test" ? vectors : good};
    args.insert(args.end(), sources.begin(), sources.end());
    CommandResult one = Run(args);
    EXPECT_NE(one.out.find("CHANGED.SCH"), std::string::npos) << one.out.substr(0, 300);
    EXPECT_NE(one.err.find("BROKEN.SCH"), std::string::npos) << one.err;
    for (const char* threads : {"3", "8"}) {
      SCOPED_TRACE(threads);
      args[2] = threads;
      CommandResult many = Run(args);
      EXPECT_EQ(many.exitCode, one.exitCode);
      EXPECT_TRUE(many.out == one.out) << one.out.substr(0, 300) << "\n--\n" << many.out.substr(0, 300);
      EXPECT_EQ(many.err, one.err);
    }
  }
}

TEST_F(ThreadsOptionTest, BadCountsAreUsageProblems) {
  const std::string file = TreeFile();
  for (const char* count : {"0", "-1", "x", "257", "2x", ""}) {
    SCOPED_TRACE(count);
    CommandResult result = Run({"--table", "--threads", count, file});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--threads needs a count from 1 to 256"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  CommandResult missing = Run({"--table", file, "--threads"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("--threads needs a count"), std::string::npos);
  // A bad QUORVEX_THREADS falls back to the cores, as an unset one does.
  EXPECT_EQ(Run({"--eval", file, "0000000000000000"}, "QUORVEX_THREADS=zero").exitCode, 0);
}

// 256 threads' buffers do not fit in 4 MB, one thread's do: the first run
// ends with the out-of-memory message and nothing of the table.
TEST_F(ThreadsOptionTest, ThreadBuffersCountAgainstTheHeapBudget) {
  const std::string file = TreeFile();
  CommandResult many = Run({"--table", "--threads", "256", file}, "QUORVEX_HEAP_LIMIT=4000000");
  EXPECT_EQ(many.exitCode, 3);
  EXPECT_EQ(many.out, "\nOut of memory\nProgram aborting\n");
  CommandResult one = Run({"--table", "--threads", "1", file}, "QUORVEX_HEAP_LIMIT=4000000");
  EXPECT_EQ(one.exitCode, 0) << one.out.substr(0, 200);
}

}  // namespace
