// Compile driver: the order of checks after a compilation, the trial
// evaluation, and the move of record positions onto source positions.
#include "simulation/evaluation/compile_driver.h"

#include <optional>
#include <variant>

#include "compiler/error_locator.h"
#include "compiler/compiler_entry.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "simulation/evaluation/evaluation_cost.h"
#include "simulation/evaluation/source_loader.h"

namespace {

void SetCounts(Evaluation& evaluation, const std::string& header) {
  evaluation.paramInCount = WordCount(TrimBlanks(InputList(header)));
  evaluation.paramOutCount = WordCount(OutputList(header));
}

// "Too many input contacts", "Too many output contacts", then no inputs and
// no outputs, in this order, all at the main header's name.
OrderedRecordError CheckMainCounts(const Evaluation& evaluation) {
  int inputs = evaluation.paramInCount;
  int outputs = evaluation.paramOutCount;
  constexpr OrderedRecordPosition kMainName{1, 0};
  if (inputs > kMaxMainInputs) return {ErrorMessage::TooManyInputContacts, kMainName};
  if (outputs > kMaxMainOutputs) return {ErrorMessage::TooManyOutputContacts, kMainName};
  if (inputs == 0) return {ErrorMessage::NoInputContacts, kMainName};
  if (outputs == 0) return {ErrorMessage::NoOutputContacts, kMainName};
  return {};
}

// Evaluates the main scheme once with all inputs at 0; every output must
// come back defined.
OrderedRecordError EvaluateOnce(SchemeRun& run, const std::string& header) {
  Evaluation& evaluation = run.evaluation;
  evaluation.ClearInputParams(InputList(header));
  evaluation.CreateActiveSchemes();
  evaluation.BuildHeaderIndex(run.compilation.compiled);
  evaluation.EvaluateScheme(RecordName(header));
  evaluation.FreeHeaderIndex();
  SetCounts(evaluation, header);
  if (!evaluation.error && !evaluation.outOfMemory) evaluation.CheckOutputsDefined(1);
  evaluation.CreateActiveSchemes();
  return evaluation.error;
}

std::string TooLargeProblem(std::uint64_t cost) {
  return "the main scheme needs " + std::to_string(cost) + " gate evaluations per input set; too large to simulate";
}

// The checks after a clean compilation up to the trial evaluation, which a
// cost past `costLimit` keeps from starting: then `problem` says so.
OrderedRecordError CheckMainScheme(SchemeRun& run, std::uint64_t costLimit, std::string& problem) {
  std::string header = run.compilation.schemeList.At(1).substr(1);
  SetCounts(run.evaluation, header);
  OrderedRecordError error = CheckMainCounts(run.evaluation);
  if (error) return error;
  if (costLimit != UINT64_MAX) {
    std::optional<std::uint64_t> cost = GateEvaluationsOf(run.compilation.compiled);
    if (cost && *cost > costLimit) {
      problem = TooLargeProblem(*cost);
      return {};
    }
  }
  return EvaluateOnce(run, header);
}

// The compiler's own positions: the front end's are on the source already,
// the later passes' refer to the list before statement ordering.
SourcePosition OnSource(const Compilation& compilation, const CompileError& error) {
  if (const auto* source = std::get_if<SourcePosition>(&error.position)) return *source;
  return LocateInSource(std::get<RecordPosition>(error.position), compilation.sourceLines);
}

// Positions in the ordered list are first taken back to the order in which
// the statements were written, over a rebuilt list; none when the rebuild
// ran out of memory.
std::optional<SourcePosition> OnSource(Compilation& compilation, const OrderedRecordError& error) {
  RebuildSchemeList(compilation);
  if (compilation.outOfMemory) return std::nullopt;
  RecordPosition written = RecordIndexBeforeOrdering(error.position, compilation.schemeList);
  return LocateInSource(written, compilation.sourceLines);
}

// The first error of the attempt on the user's text; none when there was
// no error or memory ran out.
SourceError CompileAndLocate(SchemeRun& run, std::uint64_t costLimit, std::string& problem) {
  Compilation& compilation = run.compilation;
  CompileSchemes(compilation);
  if (compilation.outOfMemory) return {};
  if (compilation.Failed()) return {compilation.error.message, OnSource(compilation, compilation.error)};
  OrderedRecordError error = CheckMainScheme(run, costLimit, problem);
  if (!error || run.evaluation.outOfMemory) return {};
  std::optional<SourcePosition> position = OnSource(compilation, error);
  if (!position) return {};
  return {error.message, *position};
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
  SourceError error = CompileAndLocate(*run, costLimit, tooLarge);
  if (!tooLarge.empty()) return {CompileStatus::TooLarge, {}, tooLarge, nullptr};
  if (RanOutOfMemory(*run)) return {CompileStatus::OutOfMemory, {}, {}, nullptr};
  if (error) return {CompileStatus::SchemeError, error, {}, nullptr};
  return {CompileStatus::Ready, {}, {}, std::move(run)};
}

SourceError ShownPosition(SourceError error) {
  if (error.position.line == 0) error.position.line = 1;
  if (error.position.column == 0) error.position.column = 1;
  return error;
}
