// The evaluator on hand-built scheme lists: values, run-time errors and
// where they are placed, the chain of active schemes, the parameter limits.
#include "simulation/evaluation/evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheme_records_fixture.h"

namespace {

using enum ErrorMessage;

// Evaluates the main scheme (record 1) as the compile driver does and
// returns the outputs as a word of digits.
struct MainRun {
  // Declared ahead of evaluation, so the records are built first and outlive the evaluation whose
  // header index is made from them.
  CompiledSchemes compiled;
  Evaluation evaluation;

  // The index is built once here, so one MainRun can serve several Evaluate calls with different
  // inputs.
  explicit MainRun(const StringList& list) : compiled(CompiledSchemesOf(list)) {
    evaluation.BuildHeaderIndex(compiled);
  }

  // Starts a fresh chain of active schemes, sets both counts and the input places, then calls the
  // scheme by name. The counts must be set before EvaluateScheme, which has no other source for
  // the size of the call. The word is read back whether or not the run failed, so callers check
  // evaluation.error themselves.
  std::string Evaluate(std::string_view name, std::vector<ContactValue> inputs, int outputs) {
    evaluation.CreateActiveSchemes();
    evaluation.paramInCount = static_cast<int>(inputs.size());
    evaluation.paramOutCount = outputs;
    // Parameter places are numbered from 1, so input k goes to place k + 1 and place 0 is left
    // alone.
    for (std::size_t k = 0; k < inputs.size(); ++k) evaluation.paramValues[k + 1] = inputs[k];
    evaluation.EvaluateScheme(name);
    std::string word;
    // Outputs come back from place 1 on, over the inputs: HALF with two inputs returns S in place
    // 1 and CY in place 2. An undefined value is 2 and shows as the digit '2'.
    for (int k = 1; k <= outputs; ++k) word += static_cast<char>('0' + evaluation.paramValues[k]);
    return word;
  }
};

// Record 0 is the header with its written names, record 1 the same header with numbered places;
// evaluation starts at record 1. S is built as (A OR B) AND NOT CY: for A = B = 1, $5 = 1, $4 = 1,
// $6 = 0, so $3 = 0.
const StringList kHalfAdder = Records({
    "<B1>(A B)HALF(S CY)",
    "<B1>($1 $2)HALF($3 $4)",
    "<B2>$5 $6",
    "($1 $2)OR($5)",
    "($1 $2)AND($4)",
    "($4)NOT($6)",
    "($5 $6)AND($3)",
    "<B3>",
});

TEST(EvaluatorTest, HalfAdderOverAllInputs) {
  MainRun run(kHalfAdder);
  for (ContactValue a : {0, 1})
    for (ContactValue b : {0, 1}) {
      // S comes first and CY second, as in the header: inputs 1 and 1 give "01".
      std::string expected = {char('0' + (a ^ b)), char('0' + (a & b))};
      EXPECT_EQ(run.Evaluate("HALF", {a, b}, 2), expected) << int(a) << int(b);
      EXPECT_EQ(run.evaluation.error.message, ErrorMessage::None);
      // A run without errors leaves each scheme it entered, so nothing remains on the chain.
      EXPECT_TRUE(run.evaluation.ActiveSchemes().Empty());
    }
}

TEST(EvaluatorTest, BuiltinsAndUserCallsInAnyLetterCase) {
  // Main (A) -> (N Z O X): NOT, ZERO, ONE and a call of "inv" in small letters.
  StringList list = Records({
      "<B1>(A)M(N Z O X)",
      "<B1>($1)M($2 $3 $4 $5)",
      "($1)not($2)",
      "()Zero($3)",
      "()oNe($4)",
      "($1)inv($5)",
      "<B3>",
      "<B1>($1)INV($2)",
      "($1 $1)And($3)",
      "($3)NOT($2)",
      "<B3>",
  });
  MainRun run(list);
  // With A = 0, N is 1, Z is 0, O is 1, and INV gives NOT (0 AND 0) = 1, hence "1011".
  EXPECT_EQ(run.Evaluate("M", {0}, 4), "1011");
  // The main scheme's own name is matched without regard to case too. With A = 1 only the constant
  // ONE stays 1.
  EXPECT_EQ(run.Evaluate("m", {1}, 4), "0010");
  EXPECT_EQ(run.evaluation.error.message, ErrorMessage::None);
}

TEST(EvaluatorTest, CyrillicNamesMatchWithoutRegardToCase) {
  // "см" (E1h ACh) in small letters calls the scheme "СМ" (91h 8Ch).
  StringList list = Records({"<B1>($1)M($2)", "<B1>($1)M($2)", "($1)\xE1\xAC($2)", "<B3>",
                             "<B1>($1)\x91\x8C($2)", "($1)NOT($2)", "<B3>"});
  // The two letters lie in different parts of the code page: E1h is 50h above its capital 91h, but
  // ACh is only 20h above 8Ch. One fixed offset would fail for one of them.
  MainRun run(list);
  EXPECT_EQ(run.Evaluate("M", {1}, 1), "0");
  EXPECT_EQ(run.evaluation.error.message, ErrorMessage::None);
}

TEST(EvaluatorTest, LaterDriverWinsAndValuesFollowFlips) {
  StringList list = Records({
      "<B1>(A)M(X Y N)",
      "<B1>($1)M($2 $3 $4)",
      "<B2>$5",
      "()ONE($2)",
      "()ZERO($2)",  // the later statement decides X
      "()ONE($5)",
      "($1 $5)AND($3)",
      "($1)NOT($4)",
      "<B3>",
  });
  MainRun run(list);
  // X is 0 because ZERO($2) comes after ONE($2); Y is 0 AND 1 = 0 and N is 1. The second run on
  // the same object gives Y = 1 and N = 0, so no value may linger from the first.
  EXPECT_EQ(run.Evaluate("M", {0}, 3), "001");
  EXPECT_EQ(run.Evaluate("M", {1}, 3), "010");
}

struct ErrorCase {
  const char* what;
  std::initializer_list<std::string_view> records;
  int inputs;
  int outputs;
  // The position is {record, column}. Calls that are recursive, unknown or have wrong counts use
  // column 0; an undefined value names its parameter place, with outputs numbered on after the
  // inputs, so the first output of a call with two inputs is column 3.
  OrderedRecordError expected;  // at a record of the list as given
};

// Main scheme M at record 1 in every case; records listed from 1 (index 0
// repeats the header). Positions are record positions.
const ErrorCase kErrorCases[] = {
    {"self call", {"<B1>($1)M($2)", "($1)M($2)", "<B3>"}, 1, 1, {RecursiveDefinitions, {2, 0}}},
    {"A calls B calls A: at the call in B",
     {"<B1>($1)M($2)", "($1)B($2)", "<B3>", "<B1>($1)B($2)", "($1)M($2)", "<B3>"}, 1, 1,
     {RecursiveDefinitions, {5, 0}}},
    {"unknown scheme", {"<B1>($1)M($2)", "()ONE($3)", "($1)NOPE($2)", "<B3>"}, 1, 1, {CallToUnknownScheme, {3, 0}}},
    {"unknown scheme two levels down",
     {"<B1>($1)M($2)", "($1)B($2)", "<B3>", "<B1>($1)B($2)", "($1)NOPE($2)", "<B3>"}, 1, 1,
     {CallToUnknownScheme, {5, 0}}},
    {"user call with one input too many",
     {"<B1>($1)M($2)", "($1 $1)B($2)", "<B3>", "<B1>($1)B($2)", "($1)NOT($2)", "<B3>"}, 1, 1,
     {ParameterCountMismatch, {2, 0}}},
    {"user call with an output too few",
     {"<B1>($1)M($2)", "($1)B()", "()ONE($2)", "<B3>", "<B1>($1)B($2)", "($1)NOT($2)", "<B3>"},
     1, 1, {ParameterCountMismatch, {2, 0}}},
    {"count mismatch inside a called scheme stays there",
     {"<B1>($1)M($2)", "($1)B($2)", "<B3>", "<B1>($1)B($2)", "($1)C($2)", "<B3>",
      "<B1>($1 $2)C($3)", "($1 $2)OR($3)", "<B3>"}, 1, 1, {ParameterCountMismatch, {5, 0}}},
    {"AND with one input", {"<B1>($1)M($2)", "($1)AND($2)", "<B3>"}, 1, 1, {ParameterCountMismatch, {2, 0}}},
    {"OR with three inputs", {"<B1>($1)M($2)", "($1 $1 $1)OR($2)", "<B3>"}, 1, 1, {ParameterCountMismatch, {2, 0}}},
    {"NOT with two inputs", {"<B1>($1)M($2)", "($1 $1)NOT($2)", "<B3>"}, 1, 1, {ParameterCountMismatch, {2, 0}}},
    {"ZERO with an input", {"<B1>($1)M($2)", "($1)ZERO($2)", "<B3>"}, 1, 1, {ParameterCountMismatch, {2, 0}}},
    {"ONE with an input", {"<B1>($1)M($2)", "($1)ONE($2)", "<B3>"}, 1, 1, {ParameterCountMismatch, {2, 0}}},
    {"NOT with two outputs", {"<B1>($1)M($2 $3)", "($1)NOT($2 $3)", "<B3>"}, 1, 2, {ParameterCountMismatch, {2, 0}}},
    {"built-in count error inside a called scheme",
     {"<B1>($1)M($2)", "($1)B($2)", "<B3>", "<B1>($1)B($2)", "($1)AND($2)", "<B3>"}, 1, 1,
     {ParameterCountMismatch, {5, 0}}},
    {"AND with both inputs undefined", {"<B1>($1)M($2)", "<B2>$3 $4", "($3 $4)AND($2)", "<B3>"}, 1, 1,
     {ValueNotDefined, {3, 1}}},
    {"AND with the second input undefined", {"<B1>($1)M($2)", "<B2>$3", "($1 $3)AND($2)", "<B3>"}, 1, 1,
     {ValueNotDefined, {3, 2}}},
    {"NOT with an undefined input", {"<B1>($1)M($2)", "<B2>$3", "($3)NOT($2)", "<B3>"}, 1, 1,
     {ValueNotDefined, {3, 1}}},
    {"feedback loop: reader before its driver",
     {"<B1>($1)M($2)", "<B2>$3", "($3)NOT($2)", "($1)NOT($3)", "<B3>"}, 1, 1, {ValueNotDefined, {3, 1}}},
    {"undefined argument read inside the called scheme",
     {"<B1>($1)M($2)", "<B2>$3", "($3)B($2)", "<B3>", "<B1>($1)B($2)", "($1)NOT($2)", "<B3>"}, 1, 1,
     {ValueNotDefined, {6, 1}}},
    {"called scheme leaves its first output undriven: column = 2 inputs + 1",
     {"<B1>($1 $2)M($3 $4)", "($1 $2)B($3 $4)", "<B3>", "<B1>($1 $2)B($3 $4)", "($1)NOT($4)", "<B3>"},
     2, 2, {ValueNotDefined, {2, 3}}},
    {"called scheme leaves both outputs undriven: the last is reported",
     {"<B1>($1 $2)M($3 $4)", "($1 $2)B($3 $4)", "<B3>", "<B1>($1 $2)B($3 $4)", "()ONE($5)", "<B3>"},
     2, 2, {ValueNotDefined, {2, 4}}},
    {"91 argument references do not fit the parameter vector",
     {"<B1>($1)M($2)",
      "($1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 "
      "$1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 "
      "$1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 $1 "
      "$1)NOPE($2)",
      "<B3>"},
     1, 1, {ParameterCountMismatch, {2, 0}}},
    {"91 result references do not fit the parameter vector",
     {"<B1>($1)M($2)",
      "($1)B($2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 "
      "$2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 "
      "$2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 $2 "
      "$2 $2)",
      "<B3>", "<B1>($1)B($2)", "($1)NOT($2)", "<B3>"},
     1, 1, {ParameterCountMismatch, {2, 0}}},
};

TEST(EvaluatorTest, RunTimeErrorsArePlacedAtTheirRecords) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.what);
    StringList list = Records(c.records);
    // The cases leave out the record with written names, so the header is doubled to fill index 0.
    // In "self call" this moves the header to index 1 and the call to index 2, matching the
    // expected {2, 0}.
    list.Entries().insert(list.Entries().begin(), list.At(0));
    MainRun run(list);
    // The inputs are all 0, so an undefined value can come only from the scheme itself, never from
    // the call.
    run.Evaluate("M", std::vector<ContactValue>(c.inputs, 0), c.outputs);
    EXPECT_EQ(run.evaluation.error, c.expected);
  }
}

TEST(EvaluatorTest, FaultsInSchemesNobodyCallsAreNotSeen) {
  StringList list = Records({"<B1>($1)M($2)", "<B1>($1)M($2)", "($1)NOT($2)", "<B3>",
                             "<B1>($1)U($2)", "($1)U($2)", "($9)NOPE($2)", "($3)NOT($2)", "<B3>"});
  // U holds a call of itself, a call of an unknown scheme and a read of an undriven place. Errors
  // are found only when a statement is reached, and M never calls U.
  MainRun run(list);
  EXPECT_EQ(run.Evaluate("M", {0}, 1), "1");
  EXPECT_EQ(run.evaluation.error.message, ErrorMessage::None);
}

TEST(EvaluatorTest, UndefinedArgumentNobodyReadsIsNoError) {
  StringList list = Records({"<B1>($1)M($2)", "<B1>($1)M($2)", "<B2>$3", "($3)B($2)", "<B3>",
                             "<B1>($1)B($2)", "()ONE($2)", "<B3>"});
  MainRun run(list);
  // $3 is undriven, yet B never reads it, so passing it raises nothing. The check is made at the
  // read, not at the call; the matching case in kErrorCases, where B does read it, fails inside B.
  EXPECT_EQ(run.Evaluate("M", {0}, 1), "1");
  EXPECT_EQ(run.evaluation.error.message, ErrorMessage::None);
}

TEST(EvaluatorTest, UndrivenMainOutputComesBackUndefined) {
  // Outputs $3 and $4 of a 2-input main: the driver's check reports the
  // last undefined one at column inputs + 2.
  StringList list = Records({"<B1>($1 $2)M($3 $4 $5)", "<B1>($1 $2)M($3 $4 $5)", "($1)NOT($4)", "<B3>"});
  MainRun run(list);
  // The first and third outputs have no driver and stay 2, while the middle one is NOT 0 = 1.
  // EvaluateScheme leaves the main scheme's outputs unchecked, so error is still None.
  EXPECT_EQ(run.Evaluate("M", {0, 0}, 3), "212");
  EXPECT_EQ(run.evaluation.error.message, ErrorMessage::None);
  // The argument is the record to blame. The column is the 2 inputs plus the last undefined
  // output, the third: 5.
  run.evaluation.CheckOutputsDefined(1);
  EXPECT_EQ(run.evaluation.error, (OrderedRecordError{ErrorMessage::ValueNotDefined, {1, 5}}));
}

TEST(EvaluatorTest, ErrorPlacedOnlyForErrorsRaisedOnEntry) {
  StringList nested = Records({"<B1>($1)M($2)", "<B1>($1)M($2)", "($1)B($2)", "<B3>",
                               "<B1>($1)B($2)", "($1)NOPE($2)", "<B3>"});
  MainRun unknown(nested);
  unknown.Evaluate("M", {0}, 1);
  EXPECT_TRUE(unknown.evaluation.ErrorPlaced());
  // The failed chain stays on the stack: the caller discards it.
  EXPECT_EQ(unknown.evaluation.ActiveSchemes(), (StringList{"M", "B", "NOPE"}));

  StringList undefinedInside = Records({"<B1>($1)M($2)", "<B1>($1)M($2)", "<B2>$3", "($3)NOT($2)", "<B3>"});
  MainRun undefined(undefinedInside);
  undefined.Evaluate("M", {0}, 1);
  // M was already entered when its NOT read the undefined $3. False here doesn't mean the position
  // is empty: the same records give {3, 1} in kErrorCases.
  EXPECT_FALSE(undefined.evaluation.ErrorPlaced());
}

TEST(EvaluatorTest, EnterSchemeComparesTrimmedUpperCasedNames) {
  Evaluation evaluation;
  evaluation.CreateActiveSchemes();
  EXPECT_FALSE(evaluation.EnterScheme("Half"));
  // True means the name is already active, which is a recursive call. Such a name isn't pushed
  // again, and the chain keeps the spelling first given, so it ends as "Half" and "FULL".
  EXPECT_TRUE(evaluation.EnterScheme(" HALF "));
  EXPECT_FALSE(evaluation.EnterScheme("FULL"));
  EXPECT_EQ(evaluation.ActiveSchemes(), (StringList{"Half", "FULL"}));
}

TEST(EvaluatorTest, FindSchemeHeaderChecksCountsButStillFinds) {
  CompiledSchemes compiled = CompiledSchemesOf(kHalfAdder);
  Evaluation evaluation;
  evaluation.BuildHeaderIndex(compiled);
  // FindSchemeHeader compares the header with these two counts, so they must be set before the
  // lookup.
  evaluation.paramInCount = 2;
  evaluation.paramOutCount = 2;
  SchemeHeaderMatch match = evaluation.FindSchemeHeader("half");
  EXPECT_TRUE(match.found);
  // The header found is the numbered one at record 1, without its mark, not the copy with written
  // names at record 0.
  EXPECT_EQ(match.header, "($1 $2)HALF($3 $4)");
  EXPECT_EQ(match.recordIndex, 1);
  EXPECT_EQ(evaluation.error.message, ErrorMessage::None);

  evaluation.paramOutCount = 1;
  EXPECT_TRUE(evaluation.FindSchemeHeader("HALF").found);
  // The lookup reports the mismatch with position {0, 0}; it doesn't know the calling record, so
  // found alone doesn't mean the call is valid.
  EXPECT_EQ(evaluation.error, (OrderedRecordError{ErrorMessage::ParameterCountMismatch, {0, 0}}));

  // A name must match as a whole: "HAL" is only the start of HALF.
  SchemeHeaderMatch none = evaluation.FindSchemeHeader("HAL");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.recordIndex, 0);
}

TEST(EvaluatorTest, ClearInputParamsClearsOnlyTheListedPlaces) {
  Evaluation evaluation;
  evaluation.paramValues.fill(1);
  evaluation.ClearInputParams("$1 $2 $3");
  // Places 3 and 4 lie on either side of the end of the list, so clearing one too few or one too
  // many is caught.
  EXPECT_EQ(evaluation.paramValues[3], 0);
  EXPECT_EQ(evaluation.paramValues[4], 1);
}

TEST(EvaluatorTest, ChainOfTenThousandSchemesRunsWithoutDeepRecursion) {
  // S0 calls S1 ... calls S9999, which inverts its input.
  constexpr int kDepth = 10000;
  StringList list;
  list.Append(MarkedRecord("<B1>(A)S0(B)"));
  for (int i = 0; i < kDepth; ++i) {
    list.Append(MarkedRecord("<B1>($1)S" + std::to_string(i) + "($2)"));
    // The last scheme ends the chain with NOT, so the input is inverted exactly once, however long
    // the chain: 1 comes back as 0.
    list.Append(i + 1 < kDepth ? "($1)S" + std::to_string(i + 1) + "($2)" : "($1)NOT($2)");
    list.Append(MarkedRecord("<B3>"));
  }
  MainRun run(list);
  EXPECT_EQ(run.Evaluate("S0", {1}, 1), "0");
  EXPECT_EQ(run.evaluation.error.message, ErrorMessage::None);
  EXPECT_TRUE(run.evaluation.ActiveSchemes().Empty());
}

TEST(EvaluatorTest, LowMemoryStopsTheEvaluationWithoutAnErrorCode) {
  MainRun run(kHalfAdder);
  run.evaluation.lowMemory = [] { return true; };
  run.Evaluate("HALF", {1, 1}, 2);
  // Running out of memory is told only by this flag. An error of None therefore doesn't prove that
  // the outputs are valid.
  EXPECT_TRUE(run.evaluation.outOfMemory);
  EXPECT_EQ(run.evaluation.error.message, ErrorMessage::None);
}

TEST(EvaluatorTest, RecordsRunningPastTheListEndAsAnUnknownCall) {
  // Without an end record the statement loop reads past the list, where
  // every record is the empty text: a call of the unnamed scheme.
  StringList list = Records({"<B1>($1)M($2)", "<B1>($1)M($2)", "($1)NOT($2)"});
  MainRun run(list);
  run.Evaluate("M", {0}, 1);
  // The list has records 0 to 2, so the first one read past its end is 3, and the error is placed
  // there.
  EXPECT_EQ(run.evaluation.error, (OrderedRecordError{ErrorMessage::CallToUnknownScheme, {3, 0}}));
}

}  // namespace
