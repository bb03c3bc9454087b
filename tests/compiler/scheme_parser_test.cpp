/*
 * Checks which layouts the parser accepts and, for faulty sources, the first error and where it is
 * reported. The cases sit in tables; each source runs through the lexical checks and the parser,
 * and message number and position are joined into one text and compared with the expected one. A
 * last test calls the parser directly to see that it leaves its input lines alone.
 */
#include "compiler/scheme_parser.h"

#include <gtest/gtest.h>

#include "compiler/lexical_checks.h"
#include "tests/error_printing.h"
#include "tests/shared_schemes.h"

namespace {

using enum ErrorMessage;

// One source with its expected outcome. Lines and columns count from 1, so a valid source is
// written with position 0, 0, which no real fault can have.
struct ParserCase {
  const char* name;
  StringList lines;
  ErrorMessage message;  // None for a valid source
  int line;
  int column;
};

// Lexical checks first, as the compiler runs them: the parser reads the
// cleaned lines (tabs expanded). Its positions are source positions.
std::string Parse(StringList lines) {
  Compilation compilation(std::move(lines));
  CheckSource(compilation);
  // This text matches no expected result, so a case stopped before the parser fails and shows the
  // lexical error's number instead of passing unnoticed.
  if (compilation.Failed()) return "lexical error " + std::to_string(MessageNumber(compilation.error.message));
  ParseSchemes(compilation);
  // std::get throws if the error holds another kind of position, so a parser error must carry a
  // source position; a source without error must carry one too, at 0:0.
  SourcePosition at = std::get<SourcePosition>(compilation.error.position);
  return std::to_string(MessageNumber(compilation.error.message)) + " at " + std::to_string(at.line) + ":" +
         std::to_string(at.column);
}

// Must build its text exactly as Parse does, since the two are compared as strings.
std::string Expected(const ParserCase& c) {
  return std::to_string(MessageNumber(c.message)) + " at " + std::to_string(c.line) + ":" +
         std::to_string(c.column);
}

// A failed case does not end the loop, and the trace names the case, so one run shows every layout
// that went wrong.
void RunCases(const std::vector<ParserCase>& cases) {
  for (const ParserCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parse(c.lines), Expected(c));
  }
}

}  // namespace

// Tokens may be split over lines, even within a name or a group, and keywords may be in either
// case. A keyword can also serve as a name where its place makes that clear: END may start a line
// between a header's two groups, and in a statement it may stand beside its input group. The
// locals may be left out after LOCAL, and LOCAL itself after a colon when the statements begin on
// a later line.
TEST(SchemeParser, AcceptsValidLayouts) {
  RunCases({
      {"all on one line, lower case", {"scheme (a) inv (b) (a) not (b) end"}, None, 0, 0},
      {"the overview's half adder", StringList(CommentedHalfAdderLines()), None, 0, 0},
      {"header split after every token",
       {"SCHEME", "(A B)", "HALF", "(S CY)", "(A B) AND (S)", "(A B) OR (CY)", "END"}, None, 0, 0},
      {"header name over two lines", {"SCHEME (A) HALF", "ADDER (B)", "(A) NOT (B)", "END"}, None, 0, 0},
      {"header name END at a line start", {"SCHEME (A)", "END (B)", "(A) NOT (B)", "END"}, None, 0, 0},
      {"called name over two lines", {"SCHEME (A) X (B)", "(A) NO", "T (B) END"}, None, 0, 0},
      {"called name END beside its arguments", {"SCHEME (A) X (B)", "(A) END (B)", "END"}, None, 0, 0},
      {"group over two lines", {"SCHEME (A", "B) X (C)", "(A B", ") AND (C)", "END"}, None, 0, 0},
      {"LOCAL with no names", {"SCHEME (A) X (B) : LOCAL (A) NOT (B)", "END"}, None, 0, 0},
      {"colon alone, LOCAL on the next line",
       {"SCHEME (A) X (B)", ":", "LOCAL T", "(A) NOT (T)", "(T) NOT (B)", "END"}, None, 0, 0},
      {"colon, then statements on a later line", {"SCHEME (A) X (B) :", "(A) NOT (B)", "END"}, None, 0, 0},
      {"locals over two lines", {"SCHEME (A) X (B) : LOCAL T", "U V", "(A) NOT (B)", "END"}, None, 0, 0},
      {"no blanks at all", {"SCHEME(A)X(B):LOCAL T(A)NOT(T)(T)NOT(B)END"}, None, 0, 0},
      {"lower-case keywords over lines", {"Scheme (a) x (b) :", "local t", "(a) not (t) (t) not (b)", "eNd"},
       None, 0, 0},
      {"Cyrillic CP866 names", {"SCHEME (\x80) \xA0\xA1\xE0 (\x81)", "(\x80) \x8D\x8E\x92 (\x81)", "END"}, None, 0,
       0},
      {"two schemes, the second after END on one line",
       {"SCHEME (A) X (B) (A) Y (B) END SCHEME (A) Y (B)", "(A) NOT (B)", "END"}, None, 0, 0},
      {"blank and empty lines between tokens", {"", "SCHEME", "   ", "(A) X (B)", "", "(A) NOT (B)", "", "END", ""},
       None, 0, 0},
  });
}

// In "SCHEME (A) X (B) FOO" the last parenthesis is in column 16, so the gap column is 17 although
// FOO starts in 18. After a colon the blanks are consumed too, so in "SCHEME (A) X (B) : FOO" the
// fault is at FOO itself, column 20. Columns count expanded tabs: a leading tab puts SCHEME in
// column 9 and the X after it in 16. A missing END is reported in column 1 of the line after the
// last, so two lines give 3:1 and two more empty ones 5:1.
TEST(SchemeParser, ReportsFirstSyntaxError) {
  // "Gap" columns are one past the
  // text consumed so far (1 at the start of a line); the others point at
  // the offending token.
  RunCases({
      {"statement before any SCHEME", {"(A) NOT (B)"}, ExpectedScheme, 1, 1},
      {"SCHEMEX", {"  SCHEMEX (A) Y (B)"}, ExpectedScheme, 1, 3},
      {"lower-case schemex", {"", "schemex (a) y (b)"}, ExpectedScheme, 2, 1},
      {"a name where the input group belongs", {"SCHEME X (A)"}, ExpectedOpenParen, 1, 8},
      {"input group on the next line missing", {"SCHEME", "   X (A)"}, ExpectedOpenParen, 2, 4},
      {"tabs before the fault", {"\tSCHEME X"}, ExpectedOpenParen, 1, 16},
      {"Cyrillic name where the input group belongs", {"SCHEME \x80\xA0 (A)"}, ExpectedOpenParen, 1, 8},
      {"header without a name", {"SCHEME (A B) (S)"}, ExpectedName, 1, 14},
      {"header without a name, over lines", {"SCHEME (A B)", "", "  (S)"}, ExpectedName, 3, 3},
      {"statement without a called name", {"SCHEME (A) X (B)", "(A) (B)", "END"}, ExpectedName, 2, 5},
      {"name memory cleared by each group", {"SCHEME (A) X", "(B) (A) (C)"}, ExpectedName, 2, 9},
      // Gap column: right after the header's ")".
      {"a word after the header", {"SCHEME (A) X (B) FOO (A) NOT (B)", "END"}, ExpectedColon, 1, 17},
      {"a word on the line after the header", {"SCHEME (A) X (B)", "   FOO (A) NOT (B)"}, ExpectedColon, 2, 1},
      {"LOCAL without a colon", {"SCHEME (A) X (B) LOCAL T"}, ExpectedColon, 1, 17},
      {"a tab does not move the gap column", {"SCHEME (A) X (B)\tFOO"}, ExpectedColon, 1, 17},
      {"colon memory cleared by END",
       {"SCHEME (A) X (B) : LOCAL T", "(A) NOT (T) (T) NOT (B)", "END",
        "SCHEME (A) Y (B) LOCAL U"}, ExpectedColon, 4, 17},
      // Gap column after ":" and its blanks: the column of the word.
      {"LOCAL( after the colon", {"SCHEME (A) X (B) : LOCAL(A) NOT (B)", "END"}, ExpectedLocal, 1, 20},
      {"LOCAL( on the line after the colon", {"SCHEME (A) X (B) :", "LOCAL(A) NOT (B)", "END"}, ExpectedLocal, 2, 1},
      {"another word after the colon", {"SCHEME (A) X (B) : FOO"}, ExpectedLocal, 1, 20},
      {"a group right after the colon", {"SCHEME (A) X (B) : (A) NOT (B)", "END"}, ExpectedLocal, 1, 20},
      {"a second colon", {"SCHEME (A) X (B) :: LOCAL T"}, ExpectedLocal, 1, 19},
      {"a word on a later line after the colon", {"SCHEME (A) X (B) :", "  FOO"}, ExpectedLocal, 2, 1},
      {"END right after the header", {"SCHEME (A) X (B) END"}, ExpectedOpenParen, 1, 17},
      {"END right after a blank-free header", {"SCHEME(A)X(B)END"}, ExpectedOpenParen, 1, 14},
      {"END on the line after the header", {"SCHEME (A) X (B)", "  END"}, ExpectedOpenParen, 2, 1},
      {"END after the colon line", {"SCHEME (A) X (B) :", "END"}, ExpectedOpenParen, 2, 1},
      {"END among the locals", {"SCHEME (A) X (B) : LOCAL T", "end"}, ExpectedOpenParen, 2, 1},
      {"END where a called name belongs", {"SCHEME (A) X (B)", "(A)", "END"}, ExpectedOpenParen, 3, 1},
      {"END where a result group belongs", {"SCHEME (A) X (B)", "(A) NOT", "End"}, ExpectedOpenParen, 3, 1},
      {"END after a called name split over lines", {"SCHEME (A) X (B)", "(A) NO", "T", "\t\tEND"}, ExpectedOpenParen,
       4, 1},
      {"a word after a complete statement", {"SCHEME (A) X (B) (A) NOT (B) FOO"}, ExpectedOpenParen, 1, 30},
      {"text after END", {"SCHEME (A) X (B) (A) NOT (B) END FOO"}, ExpectedScheme, 1, 34},
      {"too short for SCHEME after END", {"SCHEME (A) X (B) (A) NOT (B) END SCH"}, ExpectedScheme, 1, 34},
      {"END twice", {"SCHEME (A) X (B) (A) NOT (B) END", "END"}, ExpectedScheme, 2, 1},
      {"no END", {"SCHEME (A) X (B)", "(A) NOT (B)"}, ExpectedEnd, 3, 1},
      {"no END, trailing empty lines counted", {"SCHEME (A) X (B)", "(A) NOT (B)", "", ""}, ExpectedEnd, 5, 1},
      {"text ends inside the header", {"SCHEME (A) X"}, ExpectedEnd, 2, 1},
      {"second scheme left open", {"SCHEME (A) X (B) (A) NOT (B) END", "SCHEME (A) Y (B) (A) NOT (B)"}, ExpectedEnd,
       3, 1},
  });
}

// Calls ParseSchemes without the lexical checks, which may themselves rewrite the lines and would
// blur whose change it was. The source has no tabs or comments, so it needs no cleaning.
TEST(SchemeParser, LeavesTheLinesUnchanged) {
  // The lower-case text would show it if the parser folded case in place, and FOO after a complete
  // statement makes it stop midway, so the comparison covers a failed parse as well.
  Compilation compilation(StringList{"scheme (a) x (b)", "(a) not (b) FOO"});
  const StringList before = compilation.sourceLines;
  ParseSchemes(compilation);
  EXPECT_EQ(compilation.error.message, ExpectedOpenParen);
  EXPECT_EQ(compilation.sourceLines, before);
}
