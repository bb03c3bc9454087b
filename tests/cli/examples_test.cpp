// The example library: every valid example passes the vectors beside it,
// its truth table read back as vectors passes too, and every broken
// example gives the error its header comment promises.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ExampleSources() {
  std::vector<fs::path> sources;
  // The iterator gives entries in no set order and does not enter subdirectories; the sort below
  // makes the order of the runs repeatable.
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QUORVEX_SOURCE_DIR) / "examples"))
    if (entry.path().extension() == ".sch") sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  return sources;
}

// The name alone decides: an example without this prefix must have a vectors file beside it and
// pass.
bool IsBroken(const fs::path& source) { return source.filename().string().starts_with("broken_"); }

// Counts LF characters, so text after the last LF is not counted as a line.
std::size_t CountLines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST_F(CliTest, ExampleSourcesAreCommentedCp866WithCrLf) {
  std::vector<fs::path> sources = ExampleSources();
  // Ten valid examples and four broken ones. Without this check an empty directory would let the
  // loop pass with nothing tested.
  ASSERT_GE(sources.size(), 14u);
  for (const fs::path& source : sources) {
    SCOPED_TRACE(source.filename().string());
    std::string text = ReadFile(source.string());
    EXPECT_TRUE(text.starts_with("{ ")) << "a header comment in braces opens the file";
    EXPECT_TRUE(text.ends_with("\r\n"));
    // Visits each LF in turn. The test of at > 0 comes first so that an LF at byte 0 is reported
    // without reading before the text.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a lone LF at byte " << at;
  }
}

TEST_F(CliTest, EveryValidExamplePassesItsVectors) {
  int valid = 0;
  for (const fs::path& source : ExampleSources()) {
    if (IsBroken(source)) continue;
    ++valid;
    SCOPED_TRACE(source.filename().string());
    // Works on a copy because replace_extension changes the path in place.
    fs::path vectors = fs::path(source).replace_extension(".vec");
    ASSERT_TRUE(fs::exists(vectors));
    CommandResult result = Run({"--test", source.string(), vectors.string()});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(result.out.starts_with(source.string() + ": ")) << result.out;
    EXPECT_TRUE(result.out.ends_with(" passed, 0 failed\n")) << result.out;
    // An empty vectors file would also end in "0 failed", so the zero count is ruled out
    // separately. The colon and space keep "10 passed" from matching.
    EXPECT_EQ(result.out.find(": 0 passed"), std::string::npos) << "the vectors hold cases";
    EXPECT_EQ(CountLines(result.out), 2u) << "no failing case: the source's line and the total";
  }
  // An exact count: adding or removing a valid example means changing it.
  EXPECT_EQ(valid, 10);
}

TEST_F(CliTest, ATruthTableIsAVectorsFileOfTheSchemeAsItIs) {
  for (const fs::path& source : ExampleSources()) {
    if (IsBroken(source)) continue;
    SCOPED_TRACE(source.filename().string());
    CommandResult table = Run({"--table", source.string()});
    ASSERT_EQ(table.exitCode, 0);
    // The same file is overwritten for each example, which works because the table is used before
    // the next one is made.
    std::string vectors = WriteBytes("table.vec", table.out);
    CommandResult result = Run({"--test", source.string(), vectors});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    // The header line of the table is no case: two inputs give 5 lines and so "4 passed, 0
    // failed". With a single source the total repeats the source's counts, hence the string
    // appears twice below.
    std::string counts = std::to_string(CountLines(table.out) - 1) + " passed, 0 failed\n";
    EXPECT_EQ(result.out, source.string() + ": " + counts + counts);
  }
}

TEST_F(CliTest, BrokenExamplesGiveTheirErrors) {
  // Positions counted by hand in the files: the header comments take the
  // first lines, the error stands where the rule in the comment says.
  struct Case {
    const char* file;
    // Holds line, column and the whole message, that is, all that follows "FILE:" on the first
    // error line.
    const char* position;
  } cases[] = {
      {"broken_unknown_contact.sch", "7:6: error: Unknown contact name [1]"},  // C in "  (T C) OR (Y)"
      {"broken_missing_end.sch", "6:1: error: Expected End [15]"},            // 5 lines, then the end
      {"broken_undriven_output.sch", "5:22: error: Value of contact is not defined [5]"},  // CY in the header
      {"broken_recursion.sch", "10:7: error: Recursive definitions [2]"},     // LOOP called inside LOOP
  };
  std::set<std::string> listed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    listed.insert(c.file);
    std::string source = (fs::path(QUORVEX_SOURCE_DIR) / "examples" / c.file).string();
    CommandResult check = Run({"--check", source});
    EXPECT_EQ(check.exitCode, 3);
    EXPECT_EQ(check.err.substr(0, check.err.find('\n')), source + ":" + c.position);
    // One small vectors file serves all cases, since the source error is reported whether or not
    // its columns fit the scheme. It stands before the source here and after it in the tests
    // above; both orders are accepted.
    CommandResult test = Run({"--test", WriteBytes("any.vec", "A | Y\n0 | 0\n"), source});
    EXPECT_EQ(test.exitCode, 3);
    EXPECT_EQ(test.err, check.err) << "--test reports the --check message";
    std::string message = c.position;
    // Cuts the position and then the code: "7:6: error: Unknown contact name [1]" becomes "error:
    // Unknown contact name", the form that the report on standard output uses.
    message = message.substr(message.find("error: "));
    EXPECT_EQ(test.out, source + ": " + message.substr(0, message.find(" [")) + "\n0 passed, 0 failed\n");
  }
  // The check in the other direction: a broken example added to the directory without an entry in
  // the table fails here.
  for (const fs::path& source : ExampleSources()) {
    if (!IsBroken(source)) continue;
    EXPECT_TRUE(listed.count(source.filename().string())) << source << " has no case";
  }
}

}  // namespace
