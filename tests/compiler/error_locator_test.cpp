/*
 * Checks the way from a record position back to the text the user wrote. LocateInSource turns a
 * record number and a selector into a line and column of the source. Headers, local lists,
 * statements and ends each take one number, counted from 1 through the whole source. Ordering
 * moves statements within a scheme, so a position taken in the ordered list has to go through
 * RecordIndexBeforeOrdering before it fits that count.
 */
#include "compiler/error_locator.h"

#include <gtest/gtest.h>

#include "compiler/statement_ordering.h"
#include "tests/compiler/record_text.h"
#include "tests/error_printing.h"

namespace {

TEST(ErrorLocator, FindContactColumnCountsWordsAcrossCalls) {
  std::int32_t counter = 0;
  std::int32_t column = 10;  // the text starts at column 11
  EXPECT_FALSE(FindContactColumn(4, "  A  BB ", counter, column));
  EXPECT_EQ(counter, 2);
  // A miss adds the words it passed to the counter but leaves the column alone, so moving the
  // column on to the next piece of text is up to the caller.
  EXPECT_EQ(column, 10);
  EXPECT_TRUE(FindContactColumn(4, "X  YY", counter, column));  // X is 3, YY 4
  EXPECT_EQ(counter, 4);
  // YY starts at offset 3 of a text whose first character is column 11, which gives 14.
  EXPECT_EQ(column, 14);
}

struct LocateCase {
  const char* what;
  StringList source;
  std::int32_t record, selector;  // selector 0: the name, k: the k-th contact
  std::int32_t line, column;
};

void ExpectLocations(const std::vector<LocateCase>& cases) {
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(c.what);
    SourcePosition found = LocateInSource({c.record, c.selector}, c.source);
    EXPECT_EQ(found.line, c.line);
    EXPECT_EQ(found.column, c.column);
  }
}

TEST(ErrorLocator, FindsHeadersAndStatements) {
  StringList adder = {"SCHEME (A B) HALF (S CY) : LOCAL T N",
                      "(A B) OR (T)",
                      "  (A B) XOR (S)",
                      "",
                      "(A",
                      " B) AND",
                      "   CARRY (CY)",
                      "END"};
  // Records: 1 header, 2 local, 3 OR, 4 XOR, 5 CARRY, 6 end.
  ExpectLocations({
      {"header name", adder, 1, 0, 1, 14},
      {"third header contact", adder, 1, 3, 1, 20},
      {"third contact of an indented statement", adder, 4, 3, 3, 14},
      {"called name", adder, 4, 0, 3, 9},
      {"contact on the line after the group opens", adder, 5, 2, 6, 2},
      {"contact of the second group", adder, 5, 3, 7, 11},
      {"name on the line after the first group", adder, 5, 0, 6, 5},
  });
  StringList split = {"SCHEME (A) X (B)", "(A)", "   NOT (B)", "END"};
  ExpectLocations({{"name alone on the next line", split, 2, 0, 3, 4}});
}

// The local record is number 2 in each of these sources, and the contact count starts again with
// the next record. In ": LOCAL T U (A) NOT (T)" contact 2 of record 2 is U at column 11, while
// contact 2 of record 3 is T at column 22.
TEST(ErrorLocator, FindsLocalNamesWhereverTheKeywordStands) {
  ExpectLocations({
      {"colon and LOCAL after the header",
       {"SCHEME (A) X (B) : LOCAL T U", "(A) NOT (T)", "END"}, 2, 2, 1, 28},
      {"colon glued to the header",
       {"SCHEME (A) X (B):LOCAL T U", "(A) NOT (T)", "END"}, 2, 1, 1, 24},
      {"colon and LOCAL on the next line",
       {"SCHEME (A) X (B)", " : LOCAL T U", "(A) NOT (T)", "END"}, 2, 2, 2, 12},
      {"LOCAL on its own line",
       {"SCHEME (A) X (B) :", "LOCAL T U", "(A) NOT (T)", "(T) NOT (U)", "END"}, 2, 2, 2, 9},
      {"the statement after a LOCAL line is the next record",
       {"SCHEME (A) X (B) :", "LOCAL T U", "(A) NOT (T)", "(T) NOT (U)", "END"}, 4, 2, 4, 10},
      {"local name and statement contact on one line (name)",
       {"SCHEME (A) X (B)", ": LOCAL T U (A) NOT (T)", "END"}, 2, 2, 2, 11},
      {"local name and statement contact on one line (contact)",
       {"SCHEME (A) X (B)", ": LOCAL T U (A) NOT (T)", "END"}, 3, 2, 2, 22},
      {"names running over two lines",
       {"SCHEME (A) X (B) :", "LOCAL T", "  U V (A) NOT (T)", "END"}, 2, 3, 3, 5},
  });
}

// The keyword LOCAL is no contact even when it ends its line.
TEST(ErrorLocator, SkipsALocalKeywordThatEndsItsLine) {
  // The names may spread over lines after the keyword, and an opening parenthesis ends them. In "U
  // (A) NOT (T)" U at column 1 is still the second local name, and A at column 4 is the first
  // contact of record 3.
  ExpectLocations({
      {": LOCAL alone", {"SCHEME (A) X (B)", ": LOCAL", "  T U", "(A) NOT (T)", "END"}, 2, 1, 3, 3},
      {": LOCAL alone, second name", {"SCHEME (A) X (B)", ": LOCAL", "  T U", "(A) NOT (T)", "END"}, 2, 2, 3, 5},
      {"LOCAL alone", {"SCHEME (A) X (B) :", "LOCAL", "T", "U (A) NOT (T)", "END"}, 2, 2, 4, 1},
      {"colon, then LOCAL alone", {"SCHEME (A) X (B)", ":", "LOCAL", "T U", "(A) NOT (T)", "END"}, 2, 2, 4, 3},
      {"statement after the names", {"SCHEME (A) X (B) :", "LOCAL", "T", "U (A) NOT (T)", "END"}, 3, 1, 4, 4},
  });
}

TEST(ErrorLocator, CountsRecordsAcrossSchemesInAnyLetterCase) {
  StringList source = {"scheme (a) x (b) : local t", "(a) not (t)", "(t) not (b)",
                       "End scheme (c) y (d)", "(c) not (d)", "end"};
  // Records: 1 x, 2 local, 3, 4 statements, 5 end, 6 y, 7 statement, 8 end.
  ExpectLocations({
      {"local name", source, 2, 1, 1, 26},
      {"header after End on the same line", source, 6, 0, 4, 16},
      {"statement of the second scheme", source, 7, 2, 5, 10},
  });
  // The records end at 6, so record 40 is never reached. The result is then the last line, with
  // the number of its leading blanks as the column: 2, not the 3 where END starts.
  StringList endAlone = {"SCHEME (A) X (B)", "(A) NOT (B)", "END", "SCHEME", "(C) Y (D)", "(C) NOT (D)", "  END"};
  ExpectLocations({
      {"header after END on its own line", endAlone, 4, 0, 5, 5},
      {"unreached record: last line, its leading blanks", endAlone, 40, 1, 7, 2},
  });
}

// The half adder as the rebuild leaves it and as ordering leaves it.
const char* kAdderInSourceOrder =
    "<B1>(A B)HALF(S CY)\n<B1>($1 $2)HALF($3 $4)\n<B2>$5 $6\n($5 $6)AND($3)\n($1 $2)OR($5)\n"
    "($1 $2)AND($4)\n($4)NOT($6)\n<B3>\n<B1>($1)X($2)\n($3)NOT($2)\n($1)NOT($3)\n<B3>\n";

// A statement has to wait until the contacts it reads are set. ($5 $6)AND($3) therefore moves
// behind the OR that sets $5 and the NOT that sets $6, from index 3 to position 6. Position 0, the
// header with the names as written, maps to the numbered header at 1.
TEST(ErrorLocator, RecordIndexBeforeOrderingUndoesTheOrdering) {
  StringList rebuilt = RecordsFromText(kAdderInSourceOrder);
  // Ordered: OR (was 4), AND CY (5), NOT (6), AND S (3); then 10 before 9.
  std::int32_t expected[] = {1, 1, 2, 4, 5, 6, 3, 7, 8, 10, 9, 11};
  // Only the record index is mapped; the selector 3 must come back unchanged.
  for (std::int32_t position = 0; position < 12; ++position) {
    SCOPED_TRACE(position);
    EXPECT_EQ(RecordIndexBeforeOrdering({position, 3}, rebuilt), (RecordPosition{expected[position], 3}));
  }
  // The list has 12 records, so 12 is the first position past its end and is returned as it is.
  EXPECT_EQ(RecordIndexBeforeOrdering({12, 0}, rebuilt).record, 12);
}

TEST(ErrorLocator, RecordIndexBeforeOrderingMatchesOrderStatements) {
  Compilation compilation;
  compilation.schemeList = RecordsFromText(
      "<B1>(A)M(B)\n<B1>($1)M($2)\n<B2>$3 $4 $5\n($5)NOT($2)\n($4)NOT($5)\n($3)NOT($4)\n($1)NOT($3)\n<B3>\n"
      "<B1>($1 $2)N($3)\n($4)OR($3)\n($1 $2)AND($4)\n<B3>\n");
  // OrderStatements reorders the list in place, so the source order has to be copied before the
  // call.
  StringList rebuilt = compilation.schemeList;
  OrderStatements(compilation);
  // Starts at 1 because position 0 maps to record 1, and the named and the numbered header differ
  // as text. The first scheme is a chain written backwards, so positions 3 to 6 map to 6, 5, 4 and
  // 3.
  for (std::int32_t position = 1; position < static_cast<std::int32_t>(rebuilt.Count()); ++position) {
    SCOPED_TRACE(position);
    EXPECT_EQ(rebuilt.At(static_cast<std::size_t>(RecordIndexBeforeOrdering({position, 0}, rebuilt).record)),
              compilation.schemeList.At(static_cast<std::size_t>(position)));
  }
}

}  // namespace
