// Grading a source: against a vectors file (--test) or a reference circuit
// (--equiv). Both give one result per source, which the reports print as
// text, TAP, JUnit XML or JSON; the exit code follows from the results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/evaluation/evaluator.h"
#include "simulation/evaluation/main_scheme.h"
#include "simulation/vectors/test_vectors.h"

// clang-format off
/// Exit codes of every batch mode. With several sources the worst wins,
/// in the order usage > source error > interface > wrong > ok.
enum ExitCode : int {
  kExitOk = 0, kExitWrong = 1, kExitUsage = 2, kExitSourceError = 3, kExitInterface = 4,
};
// clang-format on

/// The worse of two exit codes by the order above.
int WorseExitCode(int a, int b);

enum class GradeStatus : std::uint8_t {
  Passed,             // every case as expected
  Failed,             // some case differs
  SourceError,        // the source does not compile or run
  InterfaceMismatch,  // its inputs or outputs are not the key's
  Unreadable,         // the source file cannot be read
};

/// One case that came out wrong: values in the columns of the result.
struct FailedCase {
  int line = 0;  // its row in the vectors file; 0 for an input set of --equiv
  std::vector<ContactValue> inputs;
  std::vector<ContactValue> expected;  // kDontCare accepts either value
  std::vector<ContactValue> got;
};

/// The result for one source.
struct SourceGrade {
  std::string name;  // as messages show it
  GradeStatus status = GradeStatus::Passed;
  std::size_t passed = 0;  // cases (--test) or input sets (--equiv)
  std::size_t failed = 0;
  std::vector<std::string> inputNames;   // UTF-8, the columns of `failures`
  std::vector<std::string> outputNames;
  std::vector<FailedCase> failures;      // the first ones, up to the limit
  std::string message;                   // what is wrong, for the error states

  int ExitCode() const;
};

/// The cases of one row: each of the scheme's inputs takes the row's value
/// or, where the row has x, a bit of the case's number (the row's first x
/// the highest bit), so a row of k x's stands for 2^k cases.
class RowCases {
 public:
  RowCases() = default;
  RowCases(const VectorRow& row, const VectorBinding& binding) { Assign(row, binding); }
  /// Takes the cases of another row, keeping the room of the last.
  void Assign(const VectorRow& row, const VectorBinding& binding);
  std::uint64_t Count() const { return count_; }
  /// Appends case `number`'s inputs, in the scheme's order, to `inputs`.
  void AppendInputs(std::uint64_t number, std::vector<ContactValue>& inputs) const;

 private:
  std::vector<ContactValue> fixed_;  // per scheme input: its value where the row has one
  std::vector<int> bit_;             // per scheme input: its bit of the case number, or -1
  std::uint64_t count_ = 1;
};

/// Runs every case of the stream's rows (bound by `binding`) on the
/// scheme, rows with an input x once for each value, reading the rows a
/// batch at a time so that memory does not grow with the file; each batch
/// runs 512 cases a pass on up to `threads` threads. Counts the cases and
/// keeps the first `maxShown` failures. False when the stream could not be
/// read to its end (its ReadProblem says why).
bool RunVectorCases(MainScheme& scheme, VectorStream& vectors, const VectorBinding& binding, std::size_t maxShown,
                    int threads, SourceGrade& grade);
