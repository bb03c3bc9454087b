// quorvex_flat_reference FILE: the yardstick for small tables. It compiles
// FILE as a run does, inlines every call into one flat list of gates and
// evaluates every row 64 at a time, one word per slot, printing nothing:
// what `quorvex --table` costs beyond this is the table's text.
#include <cstdio>

#include "simulation/evaluation/compile_driver.h"
#include "simulation/plan/plan_runner.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorvex_flat_reference FILE\n");
    return 2;
  }
  CompileOutcome outcome = CompileForRun(argv[1]);
  if (outcome.status != CompileStatus::Ready) return 1;
  EvaluationPlan plan(outcome.run->compilation.compiled, PlanLimits::Flat());
  PlanRunner runner(plan.Bodies(), GateLoopKind::Word);
  const std::size_t rows = std::size_t{1} << plan.Inputs();
  PlanWord in[kParamPlaces];
  PlanWord out[kParamPlaces];
  PlanWord seen = 0;
  for (std::size_t first = 0; first < rows; first += 64) {
    for (int k = 0; k < plan.Inputs(); ++k) in[k] = (first >> k) * 0x9E3779B97F4A7C15ull;
    runner.Run(in, out);
    for (int k = 0; k < plan.Outputs(); ++k) seen ^= out[k];
  }
  return seen == 1 ? 3 : 0;  // keeps the work from being dropped
}
