#include "compiler/contact_resolution.h"

#include <gtest/gtest.h>

#include "tests/compiler/record_text.h"
#include "tests/error_printing.h"

namespace {

using enum ErrorMessage;

// Runs contact resolution on a record list as the record builder leaves it.
Compilation Resolved(std::string_view builderRecords) {
  Compilation compilation;
  compilation.schemeList = RecordsFromText(builderRecords);
  ResolveContacts(compilation);
  return compilation;
}

// "C<first>" up to "C<last>", blank-separated.
std::string Names(int first, int last) {
  std::string names;
  for (int i = first; i <= last; ++i) names += (names.empty() ? "C" : " C") + std::to_string(i);
  return names;
}

TEST(ContactResolution, NumbersInputsOutputsThenLocalsAndRestartsInEveryScheme) {
  Compilation compilation = Resolved(
      "<B1>(A B)HALF(S CY)\n<B2>T N\n(T N)AND(S)\n(A B)OR(T)\n(A B)AND(CY)\n(CY)NOT(N)\n<B3>\n"
      "<B1>(x)Inv(y)\n()ONE(Y)\n(X)not(y)\n<B3>\n");
  EXPECT_FALSE(compilation.Failed());
  // Record 0 keeps the names as written; the numbered records follow.
  EXPECT_EQ(DumpList(compilation.schemeList),
            "<B1>(A B)HALF(S CY)\n<B1>($1 $2)HALF($3 $4)\n<B2>$5 $6\n($5 $6)AND($3)\n($1 $2)OR($5)\n"
            "($1 $2)AND($4)\n($4)NOT($6)\n<B3>\n"
            "<B1>($1)Inv($2)\n()ONE($2)\n($1)not($2)\n<B3>\n");
}

TEST(ContactResolution, ReportsTheFirstFaultAtItsRecordAndContact) {
  struct Case {
    const char* records;
    CompileError expected;
  } cases[] = {
      // Unknown names: counted over the arguments, then the results.
      {"<B1>(A B)X(S)\n(A B)AND(Q)\n<B3>", {UnknownContactName, RecordPosition{2, 3}}},
      {"<B1>(A B)X(S)\n(A B)NOT(S)\n(b q)AND(S)\n<B3>", {UnknownContactName, RecordPosition{3, 2}}},
      {"<B1>(A)X(B)\n(A)NOT(B)\n<B3>\n<B1>(C)Y(D)\n(A)NOT(D)\n<B3>", {UnknownContactName, RecordPosition{5, 1}}},
      // Duplicates, whatever the letter case; a local that repeats an input
      // or an output is found at the local record.
      {"<B1>(a B)X(A)\n(a)NOT(B)\n<B3>", {DuplicateContactName, RecordPosition{1, 1}}},
      {"<B1>(A B)X(S)\n<B2>T b\n(A)NOT(T)\n<B3>", {DuplicateContactName, RecordPosition{2, 2}}},
      {"<B1>(A B)X(S)\n<B2>s\n(A)NOT(S)\n<B3>", {DuplicateContactName, RecordPosition{2, 1}}},
      // Reserved names in any letter case.
      {"<B1>(A eNd)X(S)\n(A)NOT(S)\n<B3>", {WrongContactName, RecordPosition{1, 2}}},
      {"<B1>(A)X(Scheme)\n(A)NOT(A)\n<B3>", {WrongContactName, RecordPosition{1, 2}}},
      {"<B1>(A)X(B)\n<B2>T local\n(A)NOT(B)\n<B3>", {WrongContactName, RecordPosition{2, 2}}},
      // The first reserved name in byte order: LOCAL before SCHEME.
      {"<B1>(SCHEME A LOCAL)X(S)\n(A)NOT(S)\n<B3>", {WrongContactName, RecordPosition{1, 3}}},
      // A duplicate outranks a reserved name.
      {"<B1>(END A A)X(S)\n(A)NOT(S)\n<B3>", {DuplicateContactName, RecordPosition{1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    EXPECT_EQ(Resolved(c.records).error, c.expected);
  }
}

TEST(ContactResolution, LimitsASchemeToNinetyContacts) {
  struct Case {
    std::string records;
    CompileError expected;
  } cases[] = {
      {"<B1>(" + Names(1, 45) + ")X(" + Names(46, 90) + ")\n(C1)NOT(C90)\n<B3>", {}},
      // The column is the number of contacts written in the faulty record.
      {"<B1>(" + Names(1, 46) + ")X(" + Names(47, 91) + ")\n(C1)NOT(C90)\n<B3>",
       {TooManyContacts, RecordPosition{1, 91}}},
      {"<B1>(" + Names(1, 45) + ")X(" + Names(46, 90) + ")\n<B2>T\n(C1)NOT(T)\n<B3>",
       {TooManyContacts, RecordPosition{2, 1}}},
      // Only the first 90 names are checked further: the repeated C1 is
      // the 91st contact, so the scheme has too many rather than a duplicate.
      {"<B1>(" + Names(1, 45) + ")X(" + Names(46, 90) + ")\n<B2>C1\n(C1)NOT(C2)\n<B3>",
       {TooManyContacts, RecordPosition{2, 1}}},
      // A reserved name among the first 90 outranks too many contacts.
      {"<B1>(" + Names(1, 45) + " END)X(" + Names(46, 90) + ")\n(C1)NOT(C2)\n<B3>",
       {WrongContactName, RecordPosition{1, 46}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.expected));
    EXPECT_EQ(Resolved(c.records).error, c.expected);
  }
}

TEST(ContactResolution, KeepsTheRecordsHandledUpToTheFaultyOne) {
  Compilation compilation = Resolved("<B1>(A B)X(S)\n(A B)NOT(S)\n(B Q)AND(S)\n(A)NOT(S)\n<B3>");
  EXPECT_EQ(DumpList(compilation.schemeList), "<B1>(A B)X(S)\n<B1>($1 $2)X($3)\n($1 $2)NOT($3)\n(B Q)AND(S)\n");
}

// Lists the parser lets through when END is a called name at a line end:
// a missing end record is supplied, nothing past the list is read.
TEST(ContactResolution, ClosesASchemeThatLacksItsEndRecord) {
  struct Case {
    const char* records;
    const char* resolved;
  } cases[] = {
      {"<B1>(A)X(B)\n(A)NOT(B)", "<B1>(A)X(B)\n<B1>($1)X($2)\n($1)NOT($2)\n<B3>\n"},
      {"<B1>(A)X(B)\n(A)END\n(B)END", "<B1>(A)X(B)\n<B1>($1)X($2)\n($1)END()\n($2)END()\n<B3>\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    Compilation compilation = Resolved(c.records);
    EXPECT_FALSE(compilation.Failed());
    EXPECT_EQ(DumpList(compilation.schemeList), c.resolved);
  }
}

TEST(ContactResolution, DeclaringContinuesTheTableAndResolvingIgnoresCase) {
  ContactTable table;
  std::string inputs = "a B";
  std::string locals = "t";
  DeclareContacts(inputs, table);
  DeclareContacts(locals, table);
  EXPECT_EQ(inputs, "$1 $2");
  EXPECT_EQ(locals, "$3");
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"A", "B", "T"}));

  Compilation compilation;
  std::string arguments = "T A b";
  ResolveReferences(compilation, arguments, "(T A b)AND(X)", 2, table);
  EXPECT_FALSE(compilation.Failed());
  EXPECT_EQ(arguments, "$3 $1 $2");
}

TEST(ContactResolution, ContactOrdinalCountsBothGroupsOrTheNames) {
  struct Case {
    const char* name;
    const char* record;
    int ordinal;
  } cases[] = {
      {"S", "(A B)XOR(S)", 3},
      {"B", "(A B)XOR(B)", 2},  // first occurrence
      {"U", "T U", 2},
      {"a", "(A)X(B)", 0},  // exact comparison
      {"X", "(A)X(B)", 0},  // the name between the groups is no contact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ContactOrdinal(c.name, c.record), c.ordinal);
  }
}

}  // namespace
