// The help file the build ships beside the program: a topic for every help
// context the program sets and for the Help menu's own topics, references
// that all lead somewhere, every error message explained, and examples that
// really compile.
#include <gtest/gtest.h>

#include <filesystem>

#include "compiler/messages.h"
#include "framework/help/help_file.h"
#include "help/help_contexts.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/source_loader.h"

namespace {

class ShippedHelpTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string path =
        (std::filesystem::path(QUORVEX_BINARY).parent_path() / "Quorvex.HLP").string();
    help = std::make_unique<THelpFile>(std::make_unique<TDosStream>(path, stOpenRead));
    ASSERT_TRUE(help->Stream().Ok()) << path;
  }

  std::string LanguageText() {
    std::unique_ptr<THelpTopic> language = help->GetTopic(hcHelpLanguage);
    EXPECT_NE(language, nullptr);
    std::string text;
    for (const std::string& line : language ? language->lines : std::vector<std::string>{})
      text += line + '\n';
    return text;
  }

  std::unique_ptr<THelpFile> help;
};

// Example lines are indented by two blanks, their statements by four.
bool IsExampleLine(const std::string& line) {
  return line.starts_with("  ") && (line[2] != ' ' || line.starts_with("    ("));
}

// The example sources of the language topic: from a comment or a SCHEME
// line to an END line that no further SCHEME follows. The outline of a
// scheme, with its "...", breaks off and is no example.
std::vector<std::string> ExampleSources(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
  }
  lines.emplace_back();
  std::vector<std::string> examples;
  std::string current;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    bool opens = line.starts_with("  SCHEME (") || line.starts_with("  {");
    if ((current.empty() && !opens) || !IsExampleLine(line)) {
      current.clear();
      continue;
    }
    current += line + "\r\n";
    if (line == "  END" && !lines[i + 1].starts_with("  SCHEME")) {
      examples.push_back(current);
      current.clear();
    }
  }
  return examples;
}

TEST_F(ShippedHelpTest, EveryContextTheProgramSetsHasATopic) {
  // 0 is the editor's: F1 while typing is the commonest request of all.
  const std::uint16_t contexts[] = {0,  3,  4,  6,  11, 12, 13, 14, 15, 16, 23, 24, 25,
                                    hcHelpContents, hcHelpLanguage, hcHelpHowToUse};
  for (std::uint16_t context : contexts) {
    SCOPED_TRACE(context);
    std::unique_ptr<THelpTopic> topic = help->GetTopic(context);
    ASSERT_NE(topic, nullptr);
    EXPECT_FALSE(topic->lines.empty());
  }
}

// A reference shows only its text, so a table whose source lines up may
// not line up on screen. Each case: the words that begin the second column.
TEST_F(ShippedHelpTest, TablesWithReferencesLineUpOnScreen) {
  struct Table {
    std::uint16_t context;
    std::vector<std::string> starts;
  };
  const Table tables[] = {
      {hcHelpContents,
       {"how to write", "and what every", "editing, menus", "the run screen", "the editing keys"}},
      {12,
       {"double-click", "the colours of", "and editor", "switches", "of the terminal", "writes the",
        "reads them"}},
  };
  for (const Table& table : tables) {
    SCOPED_TRACE(table.context);
    std::unique_ptr<THelpTopic> topic = help->GetTopic(table.context);
    ASSERT_NE(topic, nullptr);
    std::vector<std::size_t> columns;
    for (const std::string& start : table.starts) {
      for (const std::string& line : topic->lines) {
        if (std::size_t at = line.find(start); at != std::string::npos) {
          columns.push_back(at);
          break;
        }
      }
    }
    ASSERT_EQ(columns.size(), table.starts.size());
    for (std::size_t column : columns) EXPECT_EQ(column, columns.front());
  }
}

TEST_F(ShippedHelpTest, EveryCrossReferenceLeadsToATopic) {
  for (std::uint16_t context : help->Contexts()) {
    std::unique_ptr<THelpTopic> topic = help->GetTopic(context);
    ASSERT_NE(topic, nullptr) << context;
    for (const THelpCrossRef& ref : topic->crossRefs)
      EXPECT_NE(help->GetTopic(ref.target), nullptr) << context << " -> " << ref.target;
  }
}

TEST_F(ShippedHelpTest, LanguageTopicQuotesEveryErrorMessage) {
  std::string text = LanguageText();
  for (const MessageEntry& entry : kMessages) {
    SCOPED_TRACE(MessageNumber(entry.message));
    EXPECT_NE(text.find('"' + std::string(entry.text) + '"'), std::string::npos);
  }
}

TEST_F(ShippedHelpTest, LanguageExamplesCompileAndRun) {
  std::vector<std::string> examples = ExampleSources(LanguageText());
  EXPECT_EQ(examples.size(), 3u);  // half adder, a call of a later scheme, Cyrillic names
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    CompileOutcome outcome = CompileLinesForRun(SplitSourceText(example));
    EXPECT_EQ(outcome.status, CompileStatus::Ready) << MessageNumber(outcome.error.message);
  }
}

}  // namespace
