// The diagnostics as editors and CI systems read them: VS Code's and
// GitHub's gcc problem matcher, and vim's quickfix list with its default
// errorformat, each find the file, line, column and message.
#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

// The pattern of VS Code's "$gcc" matcher (also GitHub's gcc matcher).
const std::regex kGccMatcher(R"(^(.*):(\d+):(\d+):\s+(?:fatal\s+)?(warning|error):\s+(.*)$)");

// One reported problem reduced to the four values an editor needs. Both readers below are judged
// against the same list, so gcc-style matching and Vim have to agree on the positions.
struct Diagnostic {
  std::string file;
  int line;
  int column;
  std::string message;
};

// Columns count what is seen on screen, not bytes. In the first file a tab fills columns 1 to 8,
// so the ";" after it stands at 9. In the second, "(В) NOT (" is nine characters, so the
// undeclared name is at 10; counted in UTF-8 bytes it would be at 11.
std::vector<Diagnostic> Expected(const std::string& tabbed, const std::string& cyrillic) {
  return {{tabbed, 2, 9, "Incorrect token [10]"}, {cyrillic, 2, 10, "Unknown contact name [1]"}};
}

class ProblemMatcherTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    tabbed_ = WriteBytes("tabbed.sch", "SCHEME (A) M (B)\n\t;\n(A) NOT (B)\nEND\n");
    cyrillic_ = WriteBytes("cyrillic.sch", "SCHEME (В) M (Б)\n(В) NOT (щ)\nEND\n");
    result_ = Run({"--check", tabbed_, cyrillic_});
  }
  std::string tabbed_;
  std::string cyrillic_;
  CommandResult result_;
};

TEST_F(ProblemMatcherTest, TheGccMatcherFindsEveryDiagnostic) {
  std::vector<Diagnostic> found;
  std::istringstream lines(result_.err);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    // Groups 1, 2, 3 and 5 are file, line, column and message. Group 4, the severity, is matched
    // but not compared.
    if (std::regex_match(line, match, kGccMatcher))
      found.push_back({match[1], std::stoi(match[2]), std::stoi(match[3]), match[5]});
    else
      EXPECT_TRUE(line.starts_with("    ")) << "only the excerpt does not match: " << line;
  }
  std::vector<Diagnostic> expected = Expected(tabbed_, cyrillic_);
  // Fatal on a mismatch, because the loop below indexes both lists by the same k.
  ASSERT_EQ(found.size(), expected.size()) << result_.err;
  for (std::size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k].file, expected[k].file);
    EXPECT_EQ(found[k].line, expected[k].line);
    EXPECT_EQ(found[k].column, expected[k].column);
    EXPECT_EQ(found[k].message, expected[k].message);
  }
}

TEST_F(ProblemMatcherTest, VimsQuickfixListTakesThemWithItsDefaultErrorformat) {
  if (std::system("command -v vim >/dev/null 2>&1") != 0) GTEST_SKIP() << "vim is not installed";
  std::string diagnostics = WriteBytes("diagnostics.txt", result_.err);
  std::string list = (dir_ / "quickfix.json").string();
  // No vimrc or viminfo is loaded, so errorformat keeps its default. Excerpt lines also enter the
  // quickfix list, but as invalid entries, and the filter drops them. The result goes through a
  // file because Vim's own output is discarded.
  std::string command = "vim -es -u NONE -i NONE -N -c 'set encoding=utf-8' -c 'cgetfile " + diagnostics +
                        "' -c 'call writefile([json_encode(map(filter(getqflist(), \"v:val.valid\"), "
                        "\"[bufname(v:val.bufnr), v:val.lnum, v:val.col, v:val.text]\"))], \"" + list +
                        "\")' -c 'qa!' </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  nlohmann::json entries = nlohmann::json::parse(ReadFile(list));
  std::vector<Diagnostic> expected = Expected(tabbed_, cyrillic_);
  ASSERT_EQ(entries.size(), expected.size()) << entries.dump();
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(entries[k][0], expected[k].file);
    EXPECT_EQ(entries[k][1], expected[k].line);
    EXPECT_EQ(entries[k][2], expected[k].column);
    // The text Vim keeps after the column may still start with the severity word, so the message
    // is searched for within it.
    EXPECT_NE(entries[k][3].get<std::string>().find(expected[k].message), std::string::npos) << entries[k][3];
  }
}

}  // namespace
