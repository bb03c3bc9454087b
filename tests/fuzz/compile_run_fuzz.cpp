// Fuzzes a whole run: source bytes through the loader's line rules, the
// compile driver and the trial evaluation, then every input vector of a
// main scheme with up to 8 inputs. Once the trial evaluation succeeded,
// every later evaluation must succeed too and give only 0s and 1s, and the
// evaluation plan must give the evaluator's outputs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/source_loader.h"

namespace {

constexpr int kMaxExhaustiveInputs = 8;

void EvaluateEveryVector(SchemeRun& run) {
  std::string header = run.MainHeader();
  int inputs = WordCount(InputList(header));
  int outputs = WordCount(OutputList(header));
  if (inputs > kMaxExhaustiveInputs) return;
  Evaluation& evaluation = run.evaluation;
  evaluation.BuildHeaderIndex(run.compilation.compiled);
  EvaluationPlan plan(run.compilation.compiled);
  for (int vector = 0; vector < (1 << inputs); ++vector) {
    evaluation.CreateActiveSchemes();
    evaluation.paramInCount = inputs;
    evaluation.paramOutCount = outputs;
    ContactValue bits[kParamPlaces];
    for (int k = 0; k < inputs; ++k) evaluation.paramValues[k + 1] = bits[k] = (vector >> k) & 1;
    evaluation.EvaluateScheme(RecordName(header));
    if (evaluation.error) __builtin_trap();
    ContactValue planOutputs[kParamPlaces];
    plan.EvaluateVector(bits, planOutputs);
    for (int k = 1; k <= outputs; ++k)
      if (evaluation.paramValues[k] > 1 || planOutputs[k - 1] != evaluation.paramValues[k]) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(bytes));
  if (outcome.status == CompileStatus::SchemeError) {
    if (!MessageOfNumber(MessageNumber(outcome.error.message)) || outcome.run) __builtin_trap();
    return 0;
  }
  if (outcome.status == CompileStatus::Ready) EvaluateEveryVector(*outcome.run);
  return 0;
}
