// Source loading: the byte rules that cut a file into lines, and file
// problems reported to the caller instead of ending the program.
#include "simulation/evaluation/source_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/scratch_directory.h"

namespace {

struct SplitCase {
  const char* what;
  // Built from a C string in most rows below, so a NUL byte inside a literal would end the input
  // there.
  std::string bytes;
  StringList expected;
};

// 255 a's, then 45 b's: a cut at the right place leaves only a's, so a single b in a result means
// the limit slipped.
const std::string kLong300 = std::string(255, 'a') + std::string(45, 'b');

// The Ctrl-Z literal is split before D because a hex escape takes in each hex digit that follows
// it.
const SplitCase kSplitCases[] = {
    {"empty file", "", {}},
    {"last line without line end", "A\rB", {"A", "B"}},
    {"final line end adds no empty line", "A\rB\r", {"A", "B"}},
    {"CR LF is one line end", "A\r\nB\r\n", {"A", "B"}},
    {"lone LF is an ordinary character", "A\nB\r", {"A\nB"}},
    {"LF after CR LF belongs to the next line", "A\r\n\nB", {"A", "\nB"}},
    {"empty lines are kept as entries", "A\r\r\r\nB", {"A", "", "", "B"}},
    {"a lone line end is one empty line", "\r", {""}},
    {"Ctrl-Z ends the text mid-line", "A\rBC\x1A" "D\rE", {"A", "BC"}},
    {"Ctrl-Z right after a line end", "A\r\n\x1A\rB", {"A"}},
    {"line cut at 255, its rest skipped", kLong300 + "\rX", {std::string(255, 'a'), "X"}},
    {"exactly 255 characters stay", std::string(255, 'c'), {std::string(255, 'c')}},
    {"CR LF right after a cut line", kLong300 + "\r\nX\r\n", {std::string(255, 'a'), "X"}},
    {"tabs and CP866 bytes pass unchanged", "\t\x80\xF1\r", {"\t\x80\xF1"}},
};

TEST(SourceLoaderTest, SplitsBytesIntoLines) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SplitSourceText(c.bytes), c.expected);
  }
}

class SourceFileTest : public ::testing::Test {
 protected:
  // Must stay declared before dir_, whose initializer reads it; members are built in declaration
  // order.
  ScratchDirectory scratch_{"quorvex_loader_"};
  const std::filesystem::path dir_ = scratch_.dir;
};

TEST_F(SourceFileTest, LoadsAFileByTheSameRules) {
  std::string name = (dir_ / "a.sch").string();
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // load; binary mode keeps CR LF as written.
  std::ofstream(name, std::ios::binary) << "SCHEME\r\n(A)\x1A" "rest";
  SourceLoad load = LoadSourceLines(name);
  ASSERT_TRUE(load.Loaded()) << load.problem;
  EXPECT_EQ(load.lines, (StringList{"SCHEME", "(A)"}));
}

TEST_F(SourceFileTest, MissingFileAndDirectoryAreReportedNotFatal) {
  SourceLoad missing = LoadSourceLines((dir_ / "none.sch").string());
  EXPECT_FALSE(missing.Loaded());
  EXPECT_EQ(missing.problem.rfind("cannot open", 0), 0u) << missing.problem;

  // On Linux a directory can be opened for reading and fail only at the first read, so a check of
  // the open alone may miss it.
  SourceLoad directory = LoadSourceLines(dir_.string());
  EXPECT_FALSE(directory.Loaded());
  EXPECT_TRUE(directory.lines.Empty());
}

}  // namespace
