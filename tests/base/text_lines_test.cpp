// Line-at-a-time reading: the lines are those of the whole file's decoding
// however the blocks cut it, a changed file is noticed, and a line is
// bounded.
#include "base/text_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/framework/text_forms.h"
#include "tests/scratch_directory.h"

namespace {

class TextLinesTest : public testing::Test, protected ScratchDirectory {
 protected:
  TextLinesTest() : ScratchDirectory("quorvex_text_lines_") {}

  // Every line a reader gives, or the problem it stopped at.
  static std::vector<std::string> LinesOf(TTextLineReader& reader) {
    std::vector<std::string> lines;
    for (std::string line; reader.NextLine(line);) lines.push_back(line);
    if (!reader.Problem().empty()) lines.push_back("problem: " + reader.Problem());
    return lines;
  }
  // The lines of the whole file decoded at once, as the loaders split them.
  static std::vector<std::string> WholeFileLines(const std::string& bytes) {
    std::string text = DecodeTextFile(bytes).text;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = std::min(text.find('\r', start), text.size());
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
      if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
  }
};

TEST_F(TextLinesTest, LinesAreTheWholeFilesLinesWhereverABlockEnds) {
  // A block is 64 KiB: line ends, a CR LF pair and UTF-8 sequences cut by
  // the block's end, the byte-order mark, a lone LF in a CR LF file.
  const std::string pad(65535, 'a');
  std::vector<std::pair<std::string, std::string>> files;
  for (const TextForm& form : SixTextForms()) files.emplace_back(form.name, form.bytes);
  files.emplace_back("cr lf cut", pad + "\r\nnext\r\n");
  files.emplace_back("lf at the cut", pad + "\nnext");
  files.emplace_back("utf-8 cut", pad + "\xD0\xB0\xD0\xB1\nлиния\n");
  files.emplace_back("bom and long lines", "\xEF\xBB\xBF" + pad + pad + "\nб\n\n");
  files.emplace_back("no line end", "A B | S");
  files.emplace_back("empty", "");
  files.emplace_back("lone cr", "one\rtwo\r\n\rthree");
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    Write(PathOf("f.txt"), bytes);
    TTextLineReader reader;
    ASSERT_TRUE(reader.Open(PathOf("f.txt"), 1 << 20)) << reader.Problem();
    EXPECT_EQ(reader.Format(), RecogniseTextFormat(bytes));
    EXPECT_EQ(LinesOf(reader), WholeFileLines(bytes));
    ASSERT_TRUE(reader.Rewind());
    EXPECT_EQ(LinesOf(reader), WholeFileLines(bytes)) << "a second pass";
  }
}

TEST_F(TextLinesTest, ProblemsStopTheReading) {
  TTextLineReader missing;
  EXPECT_FALSE(missing.Open(PathOf("none.txt"), 100));
  EXPECT_EQ(missing.Problem(), "cannot open: No such file or directory");

  Write(PathOf("long.txt"), "short\r\n" + std::string(101, 'x') + "\r\n");
  TTextLineReader reader;
  ASSERT_TRUE(reader.Open(PathOf("long.txt"), 100));
  EXPECT_EQ(LinesOf(reader), (std::vector<std::string>{"short", "problem: line 2 is longer than the 100 bytes allowed"}));

  // Written again after it was opened: the next pass is refused.
  Write(PathOf("changing.txt"), "one\r\n");
  TTextLineReader changing;
  ASSERT_TRUE(changing.Open(PathOf("changing.txt"), 100));
  Write(PathOf("changing.txt"), "one\r\ntwo\r\n");
  EXPECT_FALSE(changing.Rewind());
  EXPECT_EQ(changing.Problem(), "changed while it was read");
}

}  // namespace
