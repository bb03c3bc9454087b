/*
 * Checks the character-level pass over the source, which runs before any records exist. Most tests
 * build a Compilation from a few lines, run one check on it and compare the error it leaves, with
 * no error shown as position 0:0. CheckSource reports a single fault by rank and not by place:
 * braces come before parentheses, and parentheses before incorrect tokens. Comments are blanked
 * and tabs expanded in the stored lines, which lets columns still be counted after cleaning.
 */
#include "compiler/lexical_checks.h"

#include <gtest/gtest.h>

#include "compiler/error_position.h"
#include "tests/error_printing.h"

namespace {

using enum ErrorMessage;

struct LexicalCase {
  const char* name;
  StringList lines;
  SourceError expected;
};

// The lexical checks report source positions only.
SourceError ErrorOf(const Compilation& compilation) {
  return {compilation.error.message, std::get<SourcePosition>(compilation.error.position)};
}

SourceError RunCheckSource(StringList lines) {
  Compilation compilation(std::move(lines));
  CheckSource(compilation);
  return ErrorOf(compilation);
}

// Gives both sides of a comparison one readable form; no error reads "0 at 0:0".
std::string Dump(const SourceError& e) {
  return std::to_string(MessageNumber(e.message)) + " at " + std::to_string(e.position.line) + ":" +
         std::to_string(e.position.column);
}

// Completes a header into a whole scheme. The names need not match that header, since the lexical
// checks do not resolve contacts: the case with Cyrillic names uses this tail too.
const char* const kValidTail = "(A) NOT (B) END";

}  // namespace

// A comment or group left open shows only when the source runs out, so it is reported on the last
// line, with that line's expanded length as the column. "a\t" gives 1 + 8 = 9, and an empty line
// gives 0.
TEST(LexicalChecks, ReportsFirstFaultWithPosition) {
  // Columns count a tab as 8 blanks.
  const LexicalCase cases[] = {
      {"valid", {"SCHEME (A) X (B)", kValidTail}, {None, {0, 0}}},
      {"comment inside comment", {"{ a { b } }"}, {ExpectedCloseBrace, {1, 5}}},
      {"closing brace first", {"  x } {"}, {ExpectedOpenBrace, {1, 5}}},
      {"brace after tabs", {"\t\t}"}, {ExpectedOpenBrace, {1, 17}}},
      {"comment over lines 3 to 5", {"SCHEME (A)", "X (B)", "{ one", "two", "three }", kValidTail}, {None, {0, 0}}},
      {"unclosed comment reported at the last line", {"SCHEME (A) X (B) { open", "(A) NOT (B)", "END"},
       {ExpectedCloseBrace, {3, 3}}},
      {"unclosed comment, empty last line", {"{", ""}, {ExpectedCloseBrace, {2, 0}}},
      {"unclosed comment, tab on the last line", {"{", "a\t"}, {ExpectedCloseBrace, {2, 9}}},
      {"group inside group", {"SCHEME ((A) X (B)"}, {ExpectedCloseParen, {1, 9}}},
      {"closing parenthesis alone", {") A"}, {ExpectedOpenParen, {1, 1}}},
      {"closing parenthesis after a tab", {"\t)"}, {ExpectedOpenParen, {1, 9}}},
      {"unclosed group reported at the last line", {"SCHEME (A", "B", "  C D"}, {ExpectedCloseParen, {3, 5}}},
      {"parentheses in a comment are not counted", {"SCHEME (A) X (B) { ( ) ) }", kValidTail}, {None, {0, 0}}},
      {"a group over lines", {"SCHEME (A", "B) X (C)", "(A B) AND (C) END"}, {None, {0, 0}}},
      {"comma in a comment", {"{ a, b; }", "SCHEME (A) X (B)", kValidTail}, {None, {0, 0}}},
      {"comma after a tab", {"\t,"}, {IncorrectToken, {1, 9}}},
      {"incorrect token on a later line", {"SCHEME (A) X (B)", "(A) NOT (B-)"}, {IncorrectToken, {2, 11}}},
      {"brace fault wins over an earlier parenthesis fault", {"((", "}"}, {ExpectedOpenBrace, {2, 1}}},
      {"parenthesis fault wins over an earlier token fault", {"a , (("}, {ExpectedCloseParen, {1, 6}}},
      {"blank lines only", {"", "   ", ""}, {ExpectedScheme, {1, 1}}},
      {"no lines at all", {}, {ExpectedScheme, {1, 1}}},
      {"comments only", {"{ c }", "", "  { d", " e }"}, {ExpectedScheme, {1, 1}}},
      {"tabs and comments only", {"\t", " \t{x}\t"}, {ExpectedScheme, {1, 1}}},
      {"Cyrillic names, digits, _ and :", {"SCHEME (\x80\xAF \xE0\xF1) X_1 (A:2)", kValidTail}, {None, {0, 0}}},
  };
  for (const LexicalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Dump(RunCheckSource(c.lines)), Dump(c.expected));
  }
}

TEST(LexicalChecks, CharacterSetBoundaries) {
  struct CharacterCase {
    // Unsigned, because values from 0x80 up do not fit a signed char and would not compile in the
    // braced list.
    unsigned char byte;
    bool allowed;
  };
  // The bytes sit on both sides of each range's edge. The colon (0x3A) directly follows the digits
  // and is allowed, so the first refused byte there is 0x3B.
  const CharacterCase cases[] = {
      {0x41, true},  {0x5A, true},  {0x61, true},  {0x7A, true},  {0x30, true},
      {0x3A, true},  {0x5F, true},  {0x80, true},  {0xAF, true},  {0xE0, true},
      {0xF1, true},  {0x40, false}, {0x5B, false}, {0x60, false}, {0x7B, false},
      {0x2F, false}, {0x3B, false}, {0x2C, false}, {0x2E, false}, {0x2D, false},
      {0x3D, false}, {0x22, false}, {0x27, false}, {0x7F, false}, {0x00, false},
      {0x0A, false}, {0x0D, false}, {0xB0, false}, {0xB1, false}, {0xB2, false},
      {0xB3, false}, {0xDF, false}, {0xF2, false}, {0xFF, false},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    // A tab is always eight columns wide, not a jump to the next tab stop: A is column 1, the tab
    // covers 2 to 9 and the tested byte is column 10. Appending it as a char keeps even 0x00 as a
    // real character of the line.
    Compilation compilation(StringList{std::string("A\t") + static_cast<char>(c.byte)});
    CheckCharacters(compilation);
    SourceError expected = c.allowed ? SourceError{} : SourceError{IncorrectToken, {1, 10}};
    EXPECT_EQ(Dump(ErrorOf(compilation)), Dump(expected));
  }
}

TEST(LexicalChecks, CleanedLinesHaveTabsExpandedAndCommentsBlanked) {
  Compilation compilation(StringList{"A {x", "yy", "", "z} B\t(C)", "\tD { e }"});
  CheckCommentsAndParens(compilation);
  ASSERT_EQ(compilation.error.message, None);
  // Each comment character becomes one blank and no line is dropped, so positions found later
  // still fit the source: "z} B" keeps its B at column 4.
  const StringList expected{"A   ", "  ", "", "   B        (C)", "        D      "};
  EXPECT_EQ(DumpList(compilation.sourceLines), DumpList(expected));
}

TEST(LexicalChecks, CheckSourceClearsAnEarlierError) {
  Compilation compilation(StringList{"SCHEME (A) X (B)", kValidTail});
  // Leaves an error behind as a previous run would. Without a reset in CheckSource, this valid
  // source would still be reported as faulty.
  compilation.Fail(ExpectedEnd, SourcePosition{4, 1});
  CheckSource(compilation);
  EXPECT_EQ(Dump(ErrorOf(compilation)), "0 at 0:0");
}

// A tab does not count as blank here, so on lines whose tabs are not yet expanded a lone tab would
// pass for text.
TEST(LexicalChecks, SourceIsBlankCountsBlanksOnly) {
  EXPECT_TRUE(SourceIsBlank(StringList{}));
  EXPECT_TRUE(SourceIsBlank(StringList{"", "    "}));
  EXPECT_FALSE(SourceIsBlank(StringList{"", "\t"}));
  EXPECT_FALSE(SourceIsBlank(StringList{"   x"}));
}
