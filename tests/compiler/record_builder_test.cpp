/*
 * Feeds small schemes to SplitItems and then MarkRecords and compares the list they leave in the
 * Compilation with its printed form. Most sources go through the lexical checks and the parser
 * first, so the builder meets text that those steps accept; one test fills the list by hand
 * instead. The memory tests hang a counting callback on the Compilation, which shows how often the
 * builder asks and what it leaves behind when told to stop.
 */
#include "compiler/record_builder.h"

#include <gtest/gtest.h>

#include "compiler/lexical_checks.h"
#include "compiler/scheme_parser.h"
#include "tests/error_printing.h"

namespace {

// The compiler's order: lexical checks and parser must accept the source
// before the builder runs on it.
Compilation AcceptedSource(StringList lines) {
  Compilation compilation(std::move(lines));
  CheckSource(compilation);
  if (!compilation.Failed()) ParseSchemes(compilation);
  // EXPECT rather than ASSERT, because ASSERT macros need a function returning void. A rejected
  // source is therefore reported here, but the builder still runs on it and may add further
  // failures.
  EXPECT_EQ(compilation.error.message, ErrorMessage::None) << ::testing::PrintToString(compilation.error.position);
  return compilation;
}

// Stops after the first step, so the dump shows the items before MarkRecords joins them into
// records.
std::string Items(StringList lines) {
  Compilation compilation = AcceptedSource(std::move(lines));
  SplitItems(compilation);
  return DumpList(compilation.schemeList);
}

std::string Records(StringList lines) {
  Compilation compilation = AcceptedSource(std::move(lines));
  SplitItems(compilation);
  MarkRecords(compilation);
  return DumpList(compilation.schemeList);
}

// The memory tests count on this text as well: 11 items and 7 records. A changed line here changes
// their numbers.
const StringList kHalfAdder{
    "SCHEME  (A B) HALF (S CY) : LOCAL T N", "(T N) AND (S)", "(A B) OR (T)",
    "(A B) AND (CY)", "(CY) NOT (N)", "END"};

}  // namespace

TEST(RecordBuilder, NormalizeLineSpacing) {
  struct SpacingCase {
    const char* text;
    const char* expected;
  };
  // Blanks vanish at the ends of the line and beside parentheses and colons; between two words a
  // run of them shrinks to one, as "A B  C" becomes "A B C".
  const SpacingCase cases[] = {
      {"SCHEME  (A B) HALF (S CY) : LOCAL T N", "SCHEME(A B)HALF(S CY):LOCAL T N"},
      {"   ( A    B )   OR  ( T )   ", "(A B)OR(T)"},
      {"\t(A\t\tB)\tAND (CY)\t", "(A B)AND(CY)"},
      {"X :LOCAL", "X:LOCAL"},
      {") : (", "):("},
      {"A B  C", "A B C"},
      {"", ""},
      {"  \t  ", ""},
      {"( )", "()"},
  };
  for (const SpacingCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NormalizeLine(c.text), c.expected);
  }
}

// An item runs up to a closing parenthesis, so the local names and the next input group come out
// as one item, "LOCAL T N(T N)". MarkRecords cuts it in two: "<B2>T N" is a record of its own, and
// "(T N)" waits for "AND(S)" to complete the statement.
TEST(RecordBuilder, WorkedExampleItemsAndRecords) {
  EXPECT_EQ(Items(kHalfAdder),
            "SCHEME(A B)\nHALF(S CY)\nLOCAL T N(T N)\nAND(S)\n(A B)\nOR(T)\n(A B)\nAND(CY)\n"
            "(CY)\nNOT(N)\nEND\n");
  EXPECT_EQ(Records(kHalfAdder),
            "<B1>(A B)HALF(S CY)\n<B2>T N\n(T N)AND(S)\n(A B)OR(T)\n(A B)AND(CY)\n(CY)NOT(N)\n<B3>\n");
}

// Line breaks, comments and spare blanks leave no trace in the records, while names keep their
// case. A LOCAL without names still gives a bare "<B2>", whereas a header without LOCAL gives no
// "<B2>" at all.
TEST(RecordBuilder, LayoutsGiveCanonicalRecords) {
  struct LayoutCase {
    const char* name;
    StringList lines;
    const char* records;
  };
  const LayoutCase cases[] = {
      {"lower-case END and names kept as written", {"scheme (a) x (b) (a) not (b)", "end"},
       "<B1>(a)x(b)\n(a)not(b)\n<B3>\n"},
      {"END then the next header on one line",
       {"SCHEME (A) X (B) (A) NOT (B)", "END SCHEME (A) Y (B)", "(A) ZERO (B) end"},
       "<B1>(A)X(B)\n(A)NOT(B)\n<B3>\n<B1>(A)Y(B)\n(A)ZERO(B)\n<B3>\n"},
      {"header name alone between the groups",
       {"SCHEME (A B)", "HALF", "(S CY)", "(A B) AND (S) (A B) OR (CY)", "END"},
       "<B1>(A B)HALF(S CY)\n(A B)AND(S)\n(A B)OR(CY)\n<B3>\n"},
      {"every header token on its own line",
       {"SCHEME", "(A B)", "HALF", "(S CY)", "(A B) AND (S)", "(A B) OR (CY)", "END"},
       "<B1>(A B)HALF(S CY)\n(A B)AND(S)\n(A B)OR(CY)\n<B3>\n"},
      {"locals over two lines", {"SCHEME (A) X (B) : LOCAL T", "  U  V", "(A) NOT (T) (T) NOT (B) END"},
       "<B1>(A)X(B)\n<B2>T U V\n(A)NOT(T)\n(T)NOT(B)\n<B3>\n"},
      {"LOCAL without names on the line after the header",
       {"SCHEME (A B) HALF (S CY)", ": LOCAL (A B) AND (CY)", "(A B) OR (S)", "END"},
       "<B1>(A B)HALF(S CY)\n<B2>\n(A B)AND(CY)\n(A B)OR(S)\n<B3>\n"},
      {"LOCAL without names after the colon", {"SCHEME (A) X (B) : LOCAL (A) NOT (B) END"},
       "<B1>(A)X(B)\n<B2>\n(A)NOT(B)\n<B3>\n"},
      {"colon, then LOCAL with names on the next line",
       {"SCHEME (A) X (B) :", "LOCAL T", "(A) NOT (T) (T) NOT (B) END"},
       "<B1>(A)X(B)\n<B2>T\n(A)NOT(T)\n(T)NOT(B)\n<B3>\n"},
      {"blanks inside and around groups",
       {"SCHEME (  A   B  ) X ( C )", "(  A   B ) AND", "(  C  )", "END"},
       "<B1>(A B)X(C)\n(A B)AND(C)\n<B3>\n"},
      {"group and name over lines", {"SCHEME (A", "B) X (C)", "(A", "B)", "AND", "(C)", "END"},
       "<B1>(A B)X(C)\n(A B)AND(C)\n<B3>\n"},
      {"ZERO takes no arguments", {"SCHEME (A) X (B) () ZERO (B) END"}, "<B1>(A)X(B)\n()ZERO(B)\n<B3>\n"},
      {"comments and tabs cleaned first", {"SCHEME { main }\t(A) X (B)", "\t(A) NOT (B)\t{ done }", "END"},
       "<B1>(A)X(B)\n(A)NOT(B)\n<B3>\n"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Records(c.lines), c.records);
  }
}

TEST(RecordBuilder, LongJoinedHeaderIsNotCut) {
  // 40 input names of 10 characters, one a line: the joined header is far
  // longer than 255 characters and must keep every name.
  StringList lines{"SCHEME ("};
  std::string names;
  for (int i = 0; i < 40; ++i) {
    std::string name = "INPUT_" + std::to_string(1000 + i);
    lines.Append("   " + name);
    names += (names.empty() ? "" : " ") + name;
  }
  lines.Append(") WIDE (OUT)");
  lines.Append("(INPUT_1000) NOT (OUT)");
  lines.Append("END");
  std::string header = "<B1>(" + names + ")WIDE(OUT)";
  // The names and the blanks between them take 40 * 10 + 39 = 439 characters, so this fails if the
  // loop is cut too short to test a long header.
  ASSERT_GT(header.size(), 400u);
  EXPECT_EQ(Records(lines), header + "\n(INPUT_1000)NOT(OUT)\n<B3>\n");
}

TEST(RecordBuilder, KeywordNamesAtLineBoundariesBuildWithoutFault) {
  // The parser accepts END, SCHEME and LOCAL as called names that run on to
  // the next line; the builder then cuts meaningless records by its rules.
  struct OddCase {
    const char* name;
    StringList lines;
    const char* records;
  };
  // The keyword shares the line of its input group on purpose: the parser rejects an END that
  // starts a line where a called name belongs.
  const OddCase cases[] = {
      // Items (A), END, (B), END: each END completes a carried statement.
      {"END as a name", {"SCHEME (X) N (Y)", "(A) END", "(B)", "END"}, "<B1>(X)N(Y)\n(A)END\n(B)END\n"},
      // Items (A), SCHEME(B), END: a header that swallows the END item.
      {"SCHEME as a name", {"SCHEME (X) N (Y)", "(A) SCHEME", "(B)", "END"}, "<B1>(X)N(Y)\n<B1>(B)END\n"},
      // Items (A), LOCAL(B), END: a local part without names.
      {"LOCAL as a name", {"SCHEME (X) N (Y)", "(A) LOCAL", "(B)", "END"}, "<B1>(X)N(Y)\n<B2>\n(B)END\n"},
  };
  for (const OddCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Records(c.lines), c.records);
  }
}

// A header normally takes the following item too, for its name and results. Here none follows, so
// the record is just "(B)", and the waiting "(A)" leaves no record because nothing completes it.
TEST(RecordBuilder, HeaderItemAtTheEndOfTheList) {
  Compilation compilation;
  compilation.schemeList = StringList{"(A)", "SCHEME(B)"};
  MarkRecords(compilation);
  EXPECT_EQ(DumpList(compilation.schemeList), "<B1>(B)\n");
}

TEST(RecordBuilder, LowMemoryStopsTheBuildWithoutAnErrorCode) {
  struct MemoryCase {
    const char* name;
    int itemsBeforeLow;  // lowMemory answers false this many times
    bool inMarkRecords;
  };
  const MemoryCase cases[] = {
      {"first item of SplitItems", 0, false},
      {"a later item of SplitItems", 3, false},
      {"first record of MarkRecords", 0, true},
      {"a later record of MarkRecords", 4, true},
  };
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Compilation compilation = AcceptedSource(kHalfAdder);
    int asked = 0;
    // Runs before the callback is set, so the questions asked while splitting do not count towards
    // MarkRecords.
    if (c.inMarkRecords) SplitItems(compilation);
    const StringList items = compilation.schemeList;
    // With itemsBeforeLow 3 the first three answers are false and the fourth is true, which leaves
    // asked at 4.
    compilation.lowMemory = [&] { return asked++ >= c.itemsBeforeLow; };
    if (c.inMarkRecords) {
      MarkRecords(compilation);
    } else {
      SplitItems(compilation);
    }
    EXPECT_TRUE(compilation.outOfMemory);
    // Running out of memory is kept apart from the error code, so a caller that looks at Failed()
    // alone misses the stop.
    EXPECT_FALSE(compilation.Failed());
    EXPECT_EQ(asked, c.itemsBeforeLow + 1);  // nothing more after the stop
    if (c.inMarkRecords) {
      EXPECT_EQ(compilation.schemeList, items);  // the items stay, no half-built records
    }
  }
}

TEST(RecordBuilder, EnoughMemoryAsksAfterEveryItem) {
  Compilation compilation = AcceptedSource(kHalfAdder);
  int asked = 0;
  compilation.lowMemory = [&] { ++asked; return false; };
  SplitItems(compilation);
  EXPECT_EQ(asked, 12);  // the worked example's 11 items and the carried "LOCAL T N"
  asked = 0;
  MarkRecords(compilation);
  EXPECT_EQ(asked, 10);  // 11 items, the header's two taken together
  EXPECT_FALSE(compilation.outOfMemory);
  // The header takes two items, and the local item gives one record plus the start of a statement
  // that "AND(S)" ends. Three more pairs and END bring the total to 7.
  EXPECT_EQ(compilation.schemeList.Count(), 7u);
}
