// The help file the build ships beside the program: a topic for every help
// context the program sets and for the Help menu's own topics, references
// that all lead somewhere, and every error message explained.
#include <gtest/gtest.h>

#include <filesystem>

#include "compiler/diagnostics.h"
#include "framework/help_file.h"
#include "help/help_contexts.h"

namespace {

class ShippedHelpTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string path =
        (std::filesystem::path(QUORVEX_BINARY).parent_path() / "Quorvex.HLP").string();
    help = std::make_unique<THelpFile>(std::make_unique<TDosStream>(path, stOpenRead));
    ASSERT_TRUE(help->Stream().Ok()) << path;
  }

  std::unique_ptr<THelpFile> help;
};

TEST_F(ShippedHelpTest, EveryContextTheProgramSetsHasATopic) {
  const std::uint16_t contexts[] = {3,  4,  6,  11, 12, 13, 14, 15, 16, 23, 24, 25,
                                    hcHelpContents, hcHelpLanguage, hcHelpHowToUse};
  for (std::uint16_t context : contexts) {
    SCOPED_TRACE(context);
    std::unique_ptr<THelpTopic> topic = help->GetTopic(context);
    ASSERT_NE(topic, nullptr);
    EXPECT_FALSE(topic->lines.empty());
  }
  EXPECT_EQ(help->GetTopic(0), nullptr);  // no context: the viewer's own notice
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
  std::unique_ptr<THelpTopic> language = help->GetTopic(hcHelpLanguage);
  ASSERT_NE(language, nullptr);
  std::string text;
  for (const std::string& line : language->lines)
    text += line + '\n';
  for (int code = 1; code <= kMessageCount; ++code) {
    SCOPED_TRACE(code);
    EXPECT_NE(text.find('"' + std::string(MessageText(code)) + '"'), std::string::npos);
  }
}

}  // namespace
