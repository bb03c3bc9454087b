// The compile driver on sources in memory: the main scheme's limits and
// the order of their checks, the trial evaluation, what a ready run keeps,
// and the outcomes a caller tells apart.
#include "simulation/evaluation/compile_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "scheme_records_fixture.h"

namespace {

using enum ErrorMessage;

std::string Names(const char* prefix, int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) list += (i > 1 ? " " : "") + std::string(prefix) + std::to_string(i);
  return list;
}

// A main scheme "SCHEME (inputs) M (outputs)" whose outputs are all driven
// by NOT of the first input.
StringList MainScheme(int inputs, int outputs) {
  StringList lines{"SCHEME (" + Names("I", inputs) + ") M (" + Names("O", outputs) + ")"};
  for (int k = 1; k <= outputs; ++k) lines.Append("(I1) NOT (O" + std::to_string(k) + ")");
  lines.Append("END");
  return lines;
}

int ColumnOfName(const StringList& lines) { return static_cast<int>(lines.At(0).find(") M (")) + 3; }

TEST(CompileDriverTest, MainSchemeLimitsAndTheirOrder) {
  struct Case {
    int inputs;
    int outputs;
    ErrorMessage message;  // None: ready
  } cases[] = {
      {19, 19, None}, {1, 1, None}, {20, 19, TooManyInputContacts}, {20, 20, TooManyInputContacts},
      {20, 1, TooManyInputContacts}, {19, 20, TooManyOutputContacts}, {1, 20, TooManyOutputContacts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.inputs) + " inputs, " + std::to_string(c.outputs) + " outputs");
    StringList lines = MainScheme(c.inputs, c.outputs);
    CompileOutcome outcome = CompileLinesForRun(lines);
    if (c.message == None) {
      ASSERT_EQ(outcome.status, CompileStatus::Ready);
      EXPECT_EQ(outcome.run->evaluation.paramInCount, c.inputs);
      EXPECT_EQ(outcome.run->evaluation.paramOutCount, c.outputs);
      continue;
    }
    EXPECT_EQ(outcome.status, CompileStatus::SchemeError);
    EXPECT_FALSE(outcome.run);
    // Limits are reported at the main header's name.
    EXPECT_EQ(outcome.error, (SourceError{c.message, {1, ColumnOfName(lines)}}));
  }
}

TEST(CompileDriverTest, MissingInputsComeBeforeMissingOutputs) {
  struct Case {
    StringList lines;
    SourceError expected;
  } cases[] = {
      // No inputs and no outputs: 6, at M (column 11).
      {{"SCHEME () M () : LOCAL X", "()ONE(X)", "END"}, {NoInputContacts, {1, 11}}},
      {{"SCHEME () M (B)", "()ONE(B)", "END"}, {NoInputContacts, {1, 11}}},
      // Inputs but no outputs: 7, at M (column 12).
      {{"SCHEME (A) M () : LOCAL X", "(A) NOT (X)", "END"}, {NoOutputContacts, {1, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.At(0));
    EXPECT_EQ(CompileLinesForRun(c.lines).error, c.expected);
  }
}

TEST(CompileDriverTest, UndefinedMainOutputIsTheLastOneAfterTheInputs) {
  // Three inputs; the column before location counts the inputs first, so
  // output Y (contact 5) and Z (contact 6) are found at their own columns.
  struct Case {
    const char* statements;
    SourceError expected;
  } cases[] = {
      {"(A) NOT (X) (B) NOT (Z)", {ValueNotDefined, {1, 21}}},  // Y undefined
      {"(A) NOT (Y)", {ValueNotDefined, {1, 23}}},              // X and Z undefined: Z reported
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    StringList lines{"SCHEME (A B C) M (X Y Z)", c.statements, "END"};
    EXPECT_EQ(CompileLinesForRun(lines).error, c.expected);
  }
}

TEST(CompileDriverTest, BlankSourcesExpectAScheme) {
  for (const StringList& lines : {StringList{}, StringList{"", "   "}, StringList{"{ only", "a comment }"}}) {
    CompileOutcome outcome = CompileLinesForRun(lines);
    EXPECT_EQ(outcome.error, (SourceError{ExpectedScheme, {1, 1}}));
  }
}

TEST(CompileDriverTest, ReadyRunHoldsTheTrialOutputsAndTheNamesAsWritten) {
  StringList lines{"scheme (a b) Gate (nb y) : local t", "(a b) and (t)", "(a) not (nb)", "(t) not (y)", "end"};
  CompileOutcome outcome = CompileLinesForRun(lines);
  ASSERT_EQ(outcome.status, CompileStatus::Ready);
  SchemeRun& run = *outcome.run;
  // All inputs 0: NOT a = 1, NOT (a AND b) = 1.
  EXPECT_EQ(run.evaluation.paramValues[1], 1);
  EXPECT_EQ(run.evaluation.paramValues[2], 1);
  EXPECT_EQ(run.MainHeader(), "(a b)Gate(nb y)");
  EXPECT_EQ(run.compilation.sourceLines.Count(), 5u);
  EXPECT_TRUE(run.evaluation.ActiveSchemes().Empty());
}

TEST(CompileDriverTest, EvaluationErrorInAReorderedStatementIsShownWhereItIsWritten) {
  struct Case {
    const char* what;
    StringList lines;
    SourceError expected;
  };
  const Case cases[] = {
      // Ordering puts the XOR statement (line 3) before the AND that reads
      // T; the unknown scheme is reported at XOR, column 7 of line 3.
      {"main scheme", {"SCHEME (A B) M (S) : LOCAL T", "(T A) AND (S)", "(A B) XOR (T)", "END"},
       {CallToUnknownScheme, {3, 7}}},
      // In SUB the NOT (line 6) is moved before the OR that reads W; the OR
      // then reads the undriven V, its second contact: the innermost
      // statement, where it is written (line 5, column 4), not the call.
      {"called scheme",
       {"SCHEME (A) M (B)", "(A) SUB (B)", "END", "SCHEME (X) SUB (Y) : LOCAL W V", "(W V) OR (Y)",
        "(X) NOT (W)", "END"},
       {ValueNotDefined, {5, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CompileLinesForRun(c.lines).error, c.expected);
  }
}

TEST(CompileDriverTest, LowMemoryIsAnOutcomeOfItsOwn) {
  CompileOutcome outcome = CompileLinesForRun(MainScheme(2, 2), [] { return true; });
  EXPECT_EQ(outcome.status, CompileStatus::OutOfMemory);
  EXPECT_FALSE(outcome.run);
  EXPECT_EQ(outcome.error.message, None);
}

TEST(CompileDriverTest, UnreadableFileIsReportedToTheCaller) {
  CompileOutcome outcome = CompileForRun("/nonexistent/quorvex/none.sch");
  EXPECT_EQ(outcome.status, CompileStatus::FileError);
  EXPECT_FALSE(outcome.fileProblem.empty());
  EXPECT_FALSE(outcome.run);
}

TEST(CompileDriverTest, ChainOfTenThousandSchemesCompilesAndRuns) {
  constexpr int kDepth = 10000;
  StringList lines;
  for (int i = 0; i < kDepth; ++i) {
    lines.Append("SCHEME (A) S" + std::to_string(i) + " (B)");
    lines.Append(i + 1 < kDepth ? "(A) S" + std::to_string(i + 1) + " (B)" : "(A) NOT (B)");
    lines.Append("END");
  }
  CompileOutcome outcome = CompileLinesForRun(lines);
  ASSERT_EQ(outcome.status, CompileStatus::Ready);
  EXPECT_EQ(outcome.run->evaluation.paramValues[1], 1);
}

TEST(CompileDriverTest, ShownPositionTurnsZeroIntoOne) {
  EXPECT_EQ(ShownPosition({CallToUnknownScheme, {0, 0}}), (SourceError{CallToUnknownScheme, {1, 1}}));
  EXPECT_EQ(ShownPosition({CallToUnknownScheme, {3, 0}}), (SourceError{CallToUnknownScheme, {3, 1}}));
  EXPECT_EQ(ShownPosition({CallToUnknownScheme, {3, 7}}), (SourceError{CallToUnknownScheme, {3, 7}}));
}

}  // namespace
