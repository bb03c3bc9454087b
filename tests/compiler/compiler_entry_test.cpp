#include "compiler/compiler_entry.h"

#include <gtest/gtest.h>

#include "compiler/error_locator.h"
#include "compiler/scheme_records.h"
#include "tests/error_printing.h"

namespace {

using enum ErrorMessage;

CompileError Compile(Compilation& compilation) {
  CompileSchemes(compilation);
  return compilation.error;
}

// The record position of a contact or scheme-name error, moved onto the
// source the way the driver does it for those messages.
SourceError Located(const Compilation& compilation) {
  RecordPosition at = std::get<RecordPosition>(compilation.error.position);
  return {compilation.error.message, LocateInSource(at, compilation.sourceLines)};
}

TEST(CompilerEntry, CompilesTheHalfAdderIntoOrderedRecords) {
  Compilation compilation({"SCHEME (A B) HALF (S CY) : LOCAL T N", "(T N) AND (S)", "(A B) OR (T)",
                           "(A B) AND (CY)", "(CY) NOT (N)", "END"});
  EXPECT_EQ(Compile(compilation), CompileError{});
  EXPECT_EQ(DumpList(compilation.schemeList),
            "<B1>(A B)HALF(S CY)\n<B1>($1 $2)HALF($3 $4)\n<B2>$5 $6\n($1 $2)OR($5)\n($1 $2)AND($4)\n"
            "($4)NOT($6)\n($5 $6)AND($3)\n<B3>\n");

  RebuildSchemeList(compilation);
  EXPECT_FALSE(compilation.Failed());
  EXPECT_EQ(DumpList(compilation.schemeList),
            "<B1>(A B)HALF(S CY)\n<B1>($1 $2)HALF($3 $4)\n<B2>$5 $6\n($5 $6)AND($3)\n($1 $2)OR($5)\n"
            "($1 $2)AND($4)\n($4)NOT($6)\n<B3>\n");
}

TEST(CompilerEntry, ReportsTheFirstErrorOfEachPhase) {
  struct Case {
    const char* what;
    StringList source;
    CompileError recorded;  // as the compiler leaves it
    SourceError located;    // after error location (source positions stay)
  } cases[] = {
      {"lexical", {"SCHEME (A) X (B)", "(A) NOT (B),", "END"}, {IncorrectToken, SourcePosition{2, 12}},
       {IncorrectToken, {2, 12}}},
      {"parser", {"SCHEME (A) X (B)", "(A) NOT (B)"}, {ExpectedEnd, SourcePosition{3, 1}}, {ExpectedEnd, {3, 1}}},
      {"unknown contact", {"SCHEME (A B) X (S)", "  (A Q) AND (S)", "END"},
       {UnknownContactName, RecordPosition{2, 2}}, {UnknownContactName, {2, 6}}},
      {"local repeats an input", {"SCHEME (A B) X (S) : LOCAL T b", "(A) NOT (S)", "END"},
       {DuplicateContactName, RecordPosition{2, 2}}, {DuplicateContactName, {1, 30}}},
      {"reserved name", {"SCHEME (A End) X (S)", "(A) NOT (S)", "END"}, {WrongContactName, RecordPosition{1, 2}},
       {WrongContactName, {1, 11}}},
      // Contact errors come before scheme-name errors.
      {"contact error in a scheme named AND", {"SCHEME (A) AND (B)", "(A) NOT (Q)", "END"},
       {UnknownContactName, RecordPosition{2, 2}}, {UnknownContactName, {2, 10}}},
      {"scheme named and", {"SCHEME (A) X (B)", "(A) Y (B)", "END", "scheme (a) and (b)", "(a) not (b)", "end"},
       {AndRedefinition, RecordPosition{4, 0}}, {AndRedefinition, {4, 12}}},
      {"two schemes named X", {"SCHEME (A) X (B)", "(A) NOT (B)", "END", "SCHEME (A) x (B)", "(A) NOT (B)", "END"},
       {SchemeRedefinition, RecordPosition{4, 0}}, {SchemeRedefinition, {4, 12}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Compilation compilation(c.source);
    EXPECT_EQ(Compile(compilation), c.recorded);
    if (std::holds_alternative<RecordPosition>(c.recorded.position)) {
      EXPECT_EQ(Located(compilation), c.located);
    }
  }
}

// The parser takes END, SCHEME or LOCAL for a called name at a line end;
// the records then lack an end or hold a header or local record among the
// statements. Each source still gives exactly one outcome.
TEST(CompilerEntry, SurvivesKeywordsTakenForCalledNames) {
  struct Case {
    const char* what;
    StringList source;
    CompileError recorded;
  } cases[] = {
      // Records <B1>(A)X(B), (A)END, (B)END: the end record is supplied.
      {"END", {"SCHEME (A) X (B)", "(A) END", "(B)", "END"}, {}},
      // Records <B1>(A)X(B), <B1>(B)END: the second header declares B again.
      {"SCHEME", {"SCHEME (A) X (B)", "(A) SCHEME", "(B)", "END"}, {DuplicateContactName, RecordPosition{2, 1}}},
      // Records ..., <B2>T, <B2>, (T)(T), NOT(B)END: "OT(B" is no contact.
      {"LOCAL", {"SCHEME (A) X (B) :", "LOCAL T", "(A) LOCAL", "(T)", "(T) NOT (B)", "END"},
       {UnknownContactName, RecordPosition{5, 1}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Compilation compilation(c.source);
    EXPECT_EQ(Compile(compilation), c.recorded);
    EXPECT_FALSE(compilation.outOfMemory);
    if (c.recorded) continue;
    EXPECT_TRUE(IsEndRecord(compilation.schemeList.Entries().back()));
    StringList ordered = compilation.schemeList;
    RebuildSchemeList(compilation);
    for (std::size_t i = 0; i < ordered.Count(); ++i)
      EXPECT_LT(RecordIndexBeforeOrdering({static_cast<std::int32_t>(i), 0}, compilation.schemeList).record,
                static_cast<std::int32_t>(compilation.schemeList.Count()));
  }
}

TEST(CompilerEntry, StopsWhenTheBuilderRunsOutOfMemory) {
  for (int allowed : {0, 5, 12}) {
    SCOPED_TRACE(allowed);
    Compilation compilation({"SCHEME (A) X (B)", "(A) NOT (B)", "END", "SCHEME (A) AND (B)", "(A) NOT (B)", "END"});
    int asked = 0;
    compilation.lowMemory = [&] { return ++asked > allowed; };
    // The source would fail the scheme-name check; no pass runs after the builder.
    EXPECT_EQ(Compile(compilation), CompileError{});
    EXPECT_TRUE(compilation.outOfMemory);
  }
}

TEST(CompilerEntry, ReportsExactLinesBeyond32767) {
  StringList source;
  for (int i = 0; i < 40000; ++i) source.Append("");
  source.Append("SCHEME (A) X (B)");
  source.Append("(A) NOT (Q)");
  source.Append("END");
  Compilation compilation(source);
  EXPECT_EQ(Compile(compilation), (CompileError{UnknownContactName, RecordPosition{2, 2}}));
  EXPECT_EQ(Located(compilation), (SourceError{UnknownContactName, {40002, 10}}));
}

// Records are not cut at 255 characters: a header spread over lines
// joins into one long record whose last contact still resolves.
TEST(CompilerEntry, KeepsRecordsLongerThan255Characters) {
  StringList source = {"SCHEME ("};
  for (int line = 0; line < 4; ++line) {
    std::string names;
    for (int i = 1; i <= 15; ++i) names += " INPUTNAME" + std::to_string(line * 15 + i);
    source.Append(names);
  }
  source.Append(") X (Q)");
  source.Append("(INPUTNAME60) NOT (Q)");
  source.Append("END");
  Compilation compilation(source);
  EXPECT_EQ(Compile(compilation), CompileError{});
  EXPECT_GT(compilation.schemeList.At(0).size(), 600u);
  EXPECT_EQ(compilation.schemeList.At(2), "($60)NOT($61)");
}

}  // namespace
