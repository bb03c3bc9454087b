// Fuzzes a whole run: source bytes through the loader's line rules, the
// compile driver and the trial evaluation, then every input vector of a
// main scheme with up to 8 inputs. Once the trial evaluation succeeded,
// every later evaluation must succeed too and give only 0s and 1s. Every
// compiled source also holds the typed-form readers (evaluator, plan, cost)
// to the record-text readers they replaced: the same errors and outputs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compiler/compiler_entry.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/evaluation_cost.h"
#include "simulation/evaluation/source_loader.h"
#include "tests/fuzz/text_list_readers.h"

namespace {

constexpr int kMaxExhaustiveInputs = 8;
constexpr std::size_t kMaxComparedSchemes = 16;
constexpr std::uint64_t kMaxComparedCost = 1'000'000;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void EvaluateEveryVector(SchemeRun& run) {
  std::string header = run.MainHeader();
  int inputs = WordCount(InputList(header));
  int outputs = WordCount(OutputList(header));
  if (inputs > kMaxExhaustiveInputs) return;
  Evaluation& evaluation = run.evaluation;
  evaluation.BuildHeaderIndex(run.compilation.compiled);
  for (int vector = 0; vector < (1 << inputs); ++vector) {
    evaluation.CreateActiveSchemes();
    evaluation.paramInCount = inputs;
    evaluation.paramOutCount = outputs;
    for (int k = 0; k < inputs; ++k) evaluation.paramValues[k + 1] = (vector >> k) & 1;
    evaluation.EvaluateScheme(RecordName(header));
    if (evaluation.error) __builtin_trap();
    for (int k = 1; k <= outputs; ++k)
      if (evaluation.paramValues[k] > 1) __builtin_trap();
  }
}

// Both evaluators on one set of inputs of the scheme named in `header`:
// the same error, outputs, placing and chain of active schemes.
bool Failed(const Evaluation& evaluation) { return static_cast<bool>(evaluation.error); }
bool Failed(const TextListEvaluation& evaluation) { return evaluation.error.code != 0; }

// Nested calls overwrite the counts, so they are set again before the
// outputs are checked, as the driver does.
template <typename Evaluator>
void Evaluate(Evaluator& evaluation, const std::string& header, int vector) {
  auto setCounts = [&] {
    evaluation.paramInCount = WordCount(InputList(header));
    evaluation.paramOutCount = WordCount(OutputList(header));
  };
  evaluation.CreateActiveSchemes();
  setCounts();
  for (int k = 0; k < evaluation.paramInCount && k < kParamPlaces; ++k)
    evaluation.paramValues[k + 1] = (vector >> k) & 1;
  evaluation.EvaluateScheme(RecordName(header));
  setCounts();
  if (!Failed(evaluation)) evaluation.CheckOutputsDefined(1);
}

bool SameEvaluation(const Evaluation& typed, const TextListEvaluation& text) {
  const bool sameError = MessageNumber(typed.error.message) == text.error.code &&
                         typed.error.position.record == text.error.line &&
                         typed.error.position.selector == text.error.column;
  return sameError && typed.paramValues == text.paramValues && typed.ErrorPlaced() == text.ErrorPlaced() &&
         typed.ActiveSchemes() == text.ActiveSchemes();
}

void CompareMainVectors(const Compilation& compilation, Evaluation& typed, TextListEvaluation& text) {
  const std::string header = compilation.schemeList.At(1).substr(1);
  const int inputs = WordCount(InputList(header));
  const int outputs = WordCount(OutputList(header));
  Evaluate(typed, header, 0);
  if (Failed(typed) || inputs > kMaxExhaustiveInputs || outputs > kParamPlaces) return;
  EvaluationPlan plan(compilation.compiled);
  for (int vector = 0; vector < (1 << inputs); ++vector) {
    Evaluate(typed, header, vector);
    Evaluate(text, header, vector);
    Require(SameEvaluation(typed, text));
    ContactValue bits[kParamPlaces];
    ContactValue planOutputs[kParamPlaces];
    for (int k = 0; k < inputs; ++k) bits[k] = (vector >> k) & 1;
    plan.EvaluateVector(bits, planOutputs);
    for (int k = 0; k < outputs; ++k) Require(planOutputs[k] == text.paramValues[k + 1]);
  }
}

// A header before the END of the scheme above it (an END taken for a
// statement's name). The old cost count split the scheme there, where the
// evaluator reads on to the END, as the typed count now does.
bool HasHeaderInsideAScheme(const StringList& records) {
  int headers = 0;
  for (std::size_t r = 1; r < records.Count(); ++r) {
    if (IsEndRecord(records.At(r))) headers = 0;
    if (IsHeaderRecord(records.At(r)) && ++headers > 1) return true;
  }
  return false;
}

void CompareWithTextReaders(std::string_view bytes) {
  Compilation compilation(SplitSourceText(bytes));
  CompileSchemes(compilation);
  if (compilation.Stopped()) return;
  const std::optional<std::uint64_t> cost = GateEvaluationsOf(compilation.compiled);
  Require(cost == TextListGateEvaluations(compilation.schemeList) || HasHeaderInsideAScheme(compilation.schemeList));
  if (cost && *cost > kMaxComparedCost) return;
  Evaluation typed;
  TextListEvaluation text;
  typed.BuildHeaderIndex(compilation.compiled);
  text.BuildHeaderIndex(compilation.schemeList);
  // Every scheme as the entry, called or not, with its inputs at 0.
  const std::vector<CompiledScheme>& schemes = compilation.compiled.schemes;
  for (std::size_t s = 0; s < schemes.size() && s < kMaxComparedSchemes; ++s) {
    const CompiledScheme& scheme = schemes[s];
    const std::string header = compilation.schemeList.At(static_cast<std::size_t>(scheme.record)).substr(1);
    Evaluate(typed, header, 0);
    Evaluate(text, header, 0);
    Require(SameEvaluation(typed, text));
  }
  CompareMainVectors(compilation, typed, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(bytes));
  if (outcome.status == CompileStatus::SchemeError) {
    if (!MessageOfNumber(MessageNumber(outcome.error.message)) || outcome.run) __builtin_trap();
  }
  if (outcome.status == CompileStatus::Ready) EvaluateEveryVector(*outcome.run);
  CompareWithTextReaders(bytes);
  return 0;
}
