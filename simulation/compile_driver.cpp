// Compile driver: the order of checks after a compilation, the trial
// evaluation, and the move of record positions onto source positions.
#include "simulation/compile_driver.h"

#include "compiler/error_locator.h"
#include "compiler/compiler_entry.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "simulation/evaluation_cost.h"
#include "simulation/source_loader.h"

namespace {

constexpr std::uint8_t kNoInputs = 6;
constexpr std::uint8_t kNoOutputs = 7;
constexpr std::uint8_t kTooManyInputs = 17;
constexpr std::uint8_t kTooManyOutputs = 18;

// How an error's position reaches the user's text.
enum class PositionKind { Source, RecordBeforeOrdering, RecordAfterOrdering };

PositionKind PositionKindOf(std::uint8_t code) {
  if ((code >= 10 && code <= 16) || (code >= 19 && code <= 21)) return PositionKind::Source;
  if (code == 1 || code == 3 || code == 9 || code >= 22) return PositionKind::RecordBeforeOrdering;
  return PositionKind::RecordAfterOrdering;
}

void SetCounts(Evaluation& evaluation, const std::string& header) {
  evaluation.paramInCount = WordCount(TrimBlanks(InputList(header)));
  evaluation.paramOutCount = WordCount(OutputList(header));
}

// Errors 17, 18, 6 and 7, in this order, all at the main header's name.
ErrorTriple CheckMainCounts(const Evaluation& evaluation) {
  int inputs = evaluation.paramInCount;
  int outputs = evaluation.paramOutCount;
  if (inputs > kMaxMainInputs) return {kTooManyInputs, 1, 0};
  if (outputs > kMaxMainOutputs) return {kTooManyOutputs, 1, 0};
  if (inputs == 0) return {kNoInputs, 1, 0};
  if (outputs == 0) return {kNoOutputs, 1, 0};
  return {};
}

// Evaluates the main scheme once with all inputs at 0; every output must
// come back defined.
ErrorTriple EvaluateOnce(SchemeRun& run, const std::string& header) {
  Evaluation& evaluation = run.evaluation;
  evaluation.ClearInputParams(InputList(header));
  evaluation.CreateActiveSchemes();
  evaluation.BuildHeaderIndex(run.compilation.schemeList);
  evaluation.EvaluateScheme(RecordName(header));
  evaluation.FreeHeaderIndex();
  SetCounts(evaluation, header);
  if (evaluation.error.code == 0 && !evaluation.outOfMemory) evaluation.CheckOutputsDefined(1);
  evaluation.CreateActiveSchemes();
  return evaluation.error;
}

std::string TooLargeProblem(std::uint64_t cost) {
  return "the main scheme needs " + std::to_string(cost) + " gate evaluations per input set; too large to simulate";
}

// The checks up to the trial evaluation, which a cost past `costLimit`
// keeps from starting: then `problem` says so.
ErrorTriple CompileAndCheck(SchemeRun& run, std::uint64_t costLimit, std::string& problem) {
  Compilation& compilation = run.compilation;
  CompileSchemes(compilation);
  if (compilation.outOfMemory) return {};
  std::uint8_t code = PhaseToErrorCode(compilation.phaseCode);
  if (code != 0) return {code, compilation.phaseLine, compilation.phaseColumn};
  std::string header = compilation.schemeList.At(1).substr(1);
  SetCounts(run.evaluation, header);
  ErrorTriple error = CheckMainCounts(run.evaluation);
  if (error.code != 0) return error;
  if (costLimit != UINT64_MAX) {
    std::optional<std::uint64_t> cost = GateEvaluationsOf(compilation.schemeList);
    if (cost && *cost > costLimit) {
      problem = TooLargeProblem(*cost);
      return {};
    }
  }
  return EvaluateOnce(run, header);
}

// Record positions of the ordered list are first taken back to the order
// in which the statements were written.
void MoveOntoSource(Compilation& compilation, ErrorTriple& error) {
  PositionKind kind = PositionKindOf(error.code);
  if (kind == PositionKind::Source) return;
  if (kind == PositionKind::RecordAfterOrdering) {
    RebuildSchemeList(compilation);
    if (compilation.outOfMemory) return;
    error.line = RecordIndexBeforeOrdering(error.line, compilation.schemeList);
  }
  LocateInSource(error.line, error.column, compilation.sourceLines);
}

bool RanOutOfMemory(const SchemeRun& run) {
  return run.compilation.outOfMemory || run.evaluation.outOfMemory;
}

}  // namespace

CompileOutcome CompileForRun(const std::string& fileName, const LowMemoryTest& lowMemory) {
  SourceLoad load = LoadSourceLines(fileName);
  if (!load.Loaded()) return {CompileStatus::FileError, {}, load.problem, nullptr};
  return CompileLinesForRun(std::move(load.lines), lowMemory);
}

CompileOutcome CompileLinesForRun(StringList sourceLines, const LowMemoryTest& lowMemory, std::uint64_t costLimit) {
  auto run = std::make_unique<SchemeRun>(std::move(sourceLines));
  run->compilation.lowMemory = lowMemory;
  run->evaluation.lowMemory = lowMemory;
  std::string tooLarge;
  ErrorTriple error = CompileAndCheck(*run, costLimit, tooLarge);
  if (!tooLarge.empty()) return {CompileStatus::TooLarge, {}, tooLarge, nullptr};
  if (!RanOutOfMemory(*run) && error.code != 0) MoveOntoSource(run->compilation, error);
  if (RanOutOfMemory(*run)) return {CompileStatus::OutOfMemory, {}, {}, nullptr};
  if (error.code != 0) return {CompileStatus::SchemeError, error, {}, nullptr};
  return {CompileStatus::Ready, {}, {}, std::move(run)};
}

ErrorTriple ShownPosition(ErrorTriple error) {
  if (error.line == 0) error.line = 1;
  if (error.column == 0) error.column = 1;
  return error;
}
