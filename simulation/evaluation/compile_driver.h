// The compile driver: loads a source for a run, compiles it, checks the
// main scheme's contact counts and evaluates it once with all inputs at 0.
// The outcome is a ready run or exactly one error at a source position.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "compiler/compilation.h"
#include "compiler/error_position.h"
#include "compiler/string_list.h"
#include "simulation/evaluation/evaluation_plan.h"
#include "simulation/evaluation/evaluator.h"

/// Everything one run owns: the source lines and the compiled list (in the
/// compilation) and the evaluation, whose parameter vector holds the main
/// scheme's outputs for all inputs 0 once the run is ready. The header
/// index and the chain of active schemes are empty: a run loop builds its own.
struct SchemeRun {
  Compilation compilation;
  Evaluation evaluation;

  explicit SchemeRun(StringList sourceLines) : compilation(std::move(sourceLines)) {}

  /// Record 0 without its marker: the main header with the names as written.
  std::string MainHeader() const { return compilation.schemeList.At(0).substr(1); }

  /// The plan of the proved main scheme, made on first use; later
  /// evaluations take it instead of the evaluator, with the same outputs.
  /// It is empty and out of memory when the evaluation's low-memory test
  /// stopped it.
  EvaluationPlan& Plan() {
    if (!plan_) plan_ = std::make_unique<EvaluationPlan>(compilation.compiled, PlanLimits{}, evaluation.lowMemory);
    return *plan_;
  }

 private:
  std::unique_ptr<EvaluationPlan> plan_;
};

enum class CompileStatus : std::uint8_t {
  Ready,        // compiled, counts within limits, every output defined
  SchemeError,  // `error` holds the first error of the source
  FileError,    // the file could not be read; `fileProblem` says why
  TooLarge,     // one evaluation would cost more than allowed; `fileProblem` says how much
  OutOfMemory,  // the low-memory test stopped the attempt
};

/// The result of one attempt. Only a ready attempt keeps anything: the run.
struct CompileOutcome {
  CompileStatus status = CompileStatus::SchemeError;
  SourceError error;        // at a line and column of the user's text (0 possible)
  std::string fileProblem;
  std::unique_ptr<SchemeRun> run;
};

using LowMemoryTest = std::function<bool()>;

/// Limits on the main scheme's contact groups.
inline constexpr int kMaxMainInputs = 19;
inline constexpr int kMaxMainOutputs = 19;

/// Loads the named file, then as CompileLinesForRun.
CompileOutcome CompileForRun(const std::string& fileName, const LowMemoryTest& lowMemory = {});

/// Compiles loaded source lines, checks and trial-evaluates the main scheme
/// and, on failure, moves the error onto the user's text.
/// A main scheme whose evaluation runs more than `costLimit` built-in
/// statements (GateEvaluationsOf) is TooLarge and never evaluated.
CompileOutcome CompileLinesForRun(StringList sourceLines, const LowMemoryTest& lowMemory = {},
                                  std::uint64_t costLimit = UINT64_MAX);

/// The position as the user is shown it: a line or column of 0 becomes 1.
SourceError ShownPosition(SourceError error);
