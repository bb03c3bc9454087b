// Static text: wrapping within the width, line breaks (13, 13 10, 10),
// centring by a leading 3, and drawing in the dialog's static text colour.
#include "framework/controls/static_text.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace {

// Rows as "indent|text" for compact expectations.
std::vector<std::string> Rows(std::string_view text, int width, int maxRows = 20) {
  std::vector<std::string> rows;
  for (const TTextRow& row : WrapStaticText(text, width, maxRows)) {
    rows.push_back(std::to_string(row.indent) + "|" + row.text);
  }
  return rows;
}

TEST(StaticTextWrap, RowsFollowWordsBreaksAndCentring) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {"fits", "one two", 10, {"0|one two"}},
      {"wraps before the word that does not fit", "one two three", 9, {"0|one two", "0|three"}},
      {"blanks at the wrap are dropped", "one   two", 5, {"0|one", "0|two"}},
      {"a word wider than the view is cut", "abcdefghij xy", 4, {"0|abcd", "0|efgh", "0|ij", "0|xy"}},
      {"a long path breaks after a slash", "/home/user/schemes/adder.sch x", 12,
       {"0|/home/user/", "0|schemes/", "0|adder.sch x"}},
      {"a path follows its sentence onto the next row", "Save /usr/local/x.sch now?", 12,
       {"0|Save", "0|/usr/local/", "0|x.sch now?"}},
      {"a part wider than the row is cut", "/abcdefghijklmn/b", 6, {"0|/abcde", "0|fghijk", "0|lmn/b"}},
      {"13 breaks", "ab\rcd", 10, {"0|ab", "0|cd"}},
      {"13 10 is one break, a lone 10 too", "ab\r\ncd\nef", 10, {"0|ab", "0|cd", "0|ef"}},
      {"13 13 leaves an empty row", "ab\r\rcd", 10, {"0|ab", "0|", "0|cd"}},
      {"a leading 13 leaves the first row empty", "\rab", 10, {"0|", "0|ab"}},
      {"a final 13 adds no row", "ab\r", 10, {"0|ab"}},
      // Indents: (10 - 4) / 2 = 3; then (9 - 7) / 2 = 1 and (9 - 3) / 2 = 3.
      {"3 centres its line only", "\x03" "abcd\rleft", 10, {"3|abcd", "0|left"}},
      {"every wrapped row of it", "\x03" "one two six", 9, {"1|one two", "3|six"}},
      {"3 later in a line is a character", "a\x03" "b", 10, {"0|a\x03" "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rows(c.text, c.width), c.rows);
  }
}

TEST(StaticTextWrap, StopsAtTheViewsHeight) {
  EXPECT_EQ(Rows("a\rb\rc\rd", 5, 3).size(), 3u);
}

TEST(StaticTextWrap, FiveCentredLinesWithEmptyRowsFillNineRows) {
  // The layout of an About text: an empty first row, two centred lines, an
  // empty row, a centred line, two empty rows, two centred credit lines.
  std::string text = "\r\x03" "Title\r\x03" "Subtitle\r\r\x03" "Version\r\r\r\x03" "Credit one\r\x03" "Credit two";
  std::vector<std::string> rows = Rows(text, 53);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], "0|");
  EXPECT_EQ(rows[1], "24|Title");  // (53 - 5) / 2
  EXPECT_EQ(rows[3], "0|");
  EXPECT_EQ(rows[5], "0|");
  EXPECT_EQ(rows[6], "0|");
  EXPECT_EQ(rows[8], "21|Credit two");  // (53 - 10) / 2
}

TEST(StaticTextDraw, FillsItsAreaInTheStaticTextColour) {
  DialogFixture fx;
  auto* dialog = new TDialog(TRect(0, 0, 20, 6), "");
  dialog->Insert(new TStaticText(TRect(2, 1, 12, 4), "\x03" "ab\rcdef"));
  TProgram::DeskTop()->Insert(dialog);
  // Dialog at screen (0, 1); the text at (2, 2), 10 wide, 3 rows.
  EXPECT_EQ(fx.Text(2, 2, 10), "    ab    ");
  EXPECT_EQ(fx.Text(2, 3, 10), "cdef      ");
  EXPECT_EQ(fx.Text(2, 4, 10), "          ");
  EXPECT_EQ(fx.Attr(2, 2), 0x70);
  EXPECT_EQ(fx.Attr(11, 4), 0x70);
}

}  // namespace
