/*
 * Reads the parts of single records written by hand: input list, name, output list, contact number
 * and kind. Whole and broken records are both covered, since the accessors give empty or short
 * parts rather than fail.
 */
#include "compiler/scheme_records.h"

#include <gtest/gtest.h>

#include "compiler/text_helpers.h"

TEST(SchemeRecords, AccessorsOnStatementAndHeader) {
  const std::string statement = "($1 $2)OR($5)";
  EXPECT_EQ(InputList(statement), "$1 $2");
  EXPECT_EQ(OutputList(statement), "$5");
  EXPECT_EQ(RecordName(statement), "OR");
  EXPECT_EQ(WordCount(InputList(statement)), 2);

  const std::string header = "\xB1($1 $2)HALF($3 $4)";
  EXPECT_EQ(InputList(header.substr(1)), "$1 $2");  // callers drop the marker first
  EXPECT_EQ(RecordName(header), "HALF");
  EXPECT_EQ(OutputList(header), "$3 $4");
}

TEST(SchemeRecords, EmptyGroups) {
  EXPECT_EQ(InputList("()ZERO($1)"), "");
  EXPECT_EQ(WordCount(InputList("()ZERO($1)")), 0);
  EXPECT_EQ(OutputList("($1)X()"), "");
  EXPECT_EQ(WordCount("$1 $2 $3"), 3);
}

// InputList drops the first byte whatever it is and reads up to the closing parenthesis or the
// end: "(A" gives "A", and "\xB2T U" gives the local names. That is why a header must lose its
// marker first.
TEST(SchemeRecords, MalformedRecordsGiveShortParts) {
  struct MalformedCase {
    const char* record;
    const char* inputs;
    const char* name;
    const char* outputs;
  };
  const MalformedCase cases[] = {
      {"", "", "", ""},
      {"(", "", "", ""},
      {")", "", "", ""},
      {"(A", "A", "", ""},
      {"(A)NAME", "A", "NAME", ""},
      {"(A)N(B", "A", "N", "B"},
      {"\xB3", "", "", ""},
      {"\xB2T U", "T U", "", ""},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(InputList(c.record), c.inputs);
    EXPECT_EQ(RecordName(c.record), c.name);
    EXPECT_EQ(OutputList(c.record), c.outputs);
  }
}

// Text without digits after the '$' gives 0.
TEST(SchemeRecords, ContactNumber) {
  EXPECT_EQ(ContactNumber("$12"), 12);
  EXPECT_EQ(ContactNumber("$1"), 1);
  EXPECT_EQ(ContactNumber("$90"), 90);
  EXPECT_EQ(ContactNumber("$"), 0);
  EXPECT_EQ(ContactNumber("$x"), 0);
}

// An end record is the marker byte alone, while a local record may be a bare marker or carry
// names.
TEST(SchemeRecords, RecordKinds) {
  EXPECT_TRUE(IsHeaderRecord("\xB1(A)X(B)"));
  EXPECT_TRUE(IsLocalRecord("\xB2"));
  EXPECT_TRUE(IsEndRecord("\xB3"));
  EXPECT_FALSE(IsEndRecord("\xB3X"));
  EXPECT_FALSE(IsHeaderRecord("(A)X(B)"));
  EXPECT_FALSE(IsLocalRecord(""));
}
