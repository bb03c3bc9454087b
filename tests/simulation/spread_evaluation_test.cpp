// One vector spread over threads against the runner on one: trees whose
// large calls go to other threads and come back in time, chains whose calls
// read each other's results, on 1 to 8 threads.
#include "simulation/plan/spread_evaluation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bench/circuit_generator.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/source_loader.h"

namespace {

TEST(SpreadEvaluationTest, MatchesTheRunnerOnAnyNumberOfThreads) {
  const struct {
    const char* name;
    std::string text;
  } shapes[] = {
      {"tree 12", TreeSource(12)},          // T11 and below are large: handed off
      {"doubling 12", DoublingSource(12)},  // R11's second call reads the first's results
      {"adder", RippleAdderSource(8)},      // nothing large: all on the caller's thread
  };
  for (const auto& shape : shapes) {
    CompileOutcome outcome = CompileLinesForRun(SplitSourceText(shape.text));
    ASSERT_EQ(outcome.status, CompileStatus::Ready);
    EvaluationPlan plan(outcome.run->compilation.compiled);
    std::mt19937_64 random(11);
    for (int threads : {1, 2, 3, 8}) {
      SCOPED_TRACE(std::string(shape.name) + ", threads " + std::to_string(threads));
      SpreadEvaluation spread(plan.SingleAssignmentBodies(), threads);
      for (int round = 0; round < 8; ++round) {
        PlanWord in[kParamPlaces];
        PlanWord expected[kParamPlaces];
        PlanWord got[kParamPlaces];
        for (int k = 0; k < plan.Inputs(); ++k) in[k] = random();
        plan.Evaluate(in, expected);
        spread.Run(in, got);
        for (int k = 0; k < plan.Outputs(); ++k) ASSERT_EQ(got[k], expected[k]) << "output " << k;
      }
    }
  }
}

}  // namespace
