// The help source compiler: markup to CP866 topics with resolved cross
// references, and a located message for every fault of the markup.
#include "framework/help/help_source.h"

#include <gtest/gtest.h>

namespace {

// Compiles `source` and reads the result back through THelpFile.
std::unique_ptr<THelpFile> Compile(const std::string& source, std::string& error) {
  THelpFileWriter writer;
  // On a fault the result is null and `error` holds the message; otherwise the topics make the
  // full trip through the file format.
  if (!CompileHelpSource(source, writer, error))
    return nullptr;
  auto out = std::make_unique<TMemoryStream>();
  EXPECT_TRUE(writer.WriteTo(*out));
  return std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(out->Bytes()));
}

TEST(HelpSourceTest, MarkupBecomesLinesAndReferences) {
  // "{{" stands for one brace and ".." at the start of a line for one dot, while a closing brace
  // outside a reference is plain text. Language is referred to before its topic appears, so names
  // can be resolved only once all headers are known.
  const std::string source =
      ".comment the contents come first\n"
      "\n"
      ".topic 1000 Contents\n"
      "Read {the language:Language} or {Схема:Language}.\n"
      "{{ a comment }\n"
      "..dot and a close brace }\n"
      "\r\n"
      "\n"
      ".topic 1001 Language\n"
      "Back to {Contents:Contents}\n";
  std::string error;
  std::unique_ptr<THelpFile> help = Compile(source, error);
  ASSERT_NE(help, nullptr) << error;
  std::unique_ptr<THelpTopic> contents = help->GetTopic(1000);
  ASSERT_NE(contents, nullptr);
  // "Схема" in CP866: С 91, х E5, е A5, м AC, а A0; trailing blank lines go
  EXPECT_EQ(contents->lines, (std::vector<std::string>{"Read the language or \x91\xE5\xA5\xAC\xA0.",
                                                       "{ a comment }", ".dot and a close brace }"}));
  // Columns count the finished text, without markup: "Read " is 5 long, the first reference 12,
  // and " or " brings the second to 21. Its length is 5 characters of CP866, not the 10 bytes of
  // UTF-8 in the source.
  EXPECT_EQ(contents->crossRefs,
            (std::vector<THelpCrossRef>{{0, 5, 12, 1001}, {0, 21, 5, 1001}}));
  std::unique_ptr<THelpTopic> language = help->GetTopic(1001);
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->crossRefs, (std::vector<THelpCrossRef>{{0, 8, 8, 1000}}));
}

TEST(HelpSourceTest, FaultsAreReportedWithTheirLine) {
  struct Case {
    std::string source;
    std::string error;
  };
  // Contexts are 16-bit, so 65536 is the first number too large. The three bytes E2 82 AC are
  // valid UTF-8 for the euro sign, which CP866 lacks, while D0 alone is a sequence cut short. In
  // the last width case 70 + 7 visible characters make 77. An unknown topic name is reported at
  // the line of the reference.
  const Case cases[] = {
      {"text first\n.topic 1 A\n", "line 1: text before the first topic"},
      {".topic x A\n", "line 1: a topic header is \".topic NUMBER NAME\""},
      {".topic 65536 A\n", "line 1: a topic header is \".topic NUMBER NAME\""},
      {".topic 1\n", "line 1: a topic header is \".topic NUMBER NAME\""},
      {".topic 1 A B\n", "line 1: a topic header is \".topic NUMBER NAME\""},
      {".topic 1 A\n.topic 1 B\n", "line 2: context 1 has a topic already"},
      {".topic 1 A\n.topic 2 A\n", "line 2: topic name A is taken"},
      {".topic 1 A\n.include x\n", "line 2: unknown directive"},
      {".topic 1 A\nsee {B:Nowhere}\n", "line 2: no topic named Nowhere"},
      {".topic 1 A\nsee {A\n", "line 2: a cross reference without its closing brace"},
      {".topic 1 A\nsee {A}\n", "line 2: a cross reference is {Text:topicname}"},
      {".topic 1 A\nsee {:A}\n", "line 2: a cross reference is {Text:topicname}"},
      {".topic 1 A\n\ttab\n", "line 2: a character that code page 866 lacks, a tab or bad UTF-8"},
      {".topic 1 A\n\xE2\x82\xAC\n", "line 2: a character that code page 866 lacks, a tab or bad UTF-8"},
      {".topic 1 A\n\xD0\n", "line 2: a character that code page 866 lacks, a tab or bad UTF-8"},
      {".topic 1 A\n" + std::string(77, 'x') + "\n", "line 2: line longer than 76"},
      {".topic 1 A\n" + std::string(70, 'x') + "{1234567:A}\n", "line 2: line longer than 76"},
      {".comment only\n", "line 1: no topics"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::string error;
    EXPECT_EQ(Compile(c.source, error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

TEST(HelpSourceTest, WidestLineIsAccepted) {
  std::string error;
  // The counterpart to the 77-character fault: 70 + 6 visible characters make exactly 76. The
  // source line itself is 80 long, but the braces, the colon and the topic name do not count.
  std::unique_ptr<THelpFile> help = Compile(".topic 1 A\n" + std::string(70, 'x') + "{123456:A}\n", error);
  ASSERT_NE(help, nullptr) << error;
  EXPECT_EQ(help->GetTopic(1)->lines[0].size(), kHelpLineWidth);
}

}  // namespace
