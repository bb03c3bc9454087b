// The flip evaluation against the runner: after every change of inputs,
// one input or several, its outputs are the plan's for the same inputs, on
// every generated shape, with callees copied in or called, and on seeded
// random circuits.
#include "simulation/plan/flip_evaluation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bench/circuit_generator.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/source_loader.h"

namespace {

std::uint64_t RunnerOutputs(PlanRunner& runner, int inputs, int outputs, std::uint64_t vector) {
  PlanWord in[kParamPlaces];
  PlanWord out[kParamPlaces];
  for (int k = 0; k < inputs; ++k) in[k] = (vector >> k) & 1;
  runner.Run(in, out);
  std::uint64_t word = 0;
  for (int k = 0; k < outputs; ++k) word |= (out[k] & 1) << k;
  return word;
}

// 300 steps: mostly one input flipped, sometimes a fresh random vector.
void ExpectFlipsMatch(const CompiledSchemes& list, PlanLimits limits, unsigned seed) {
  EvaluationPlan plan(list, limits);
  PlanRunner runner(plan.Bodies(), GateLoopKind::Word);
  FlipEvaluation flip(plan.SingleAssignmentBodies());
  std::mt19937_64 random(seed);
  std::uint64_t vector = 0;
  for (int step = 0; step < 300; ++step) {
    if (step % 50 == 49) vector = random();
    else if (step > 0) vector ^= std::uint64_t{1} << (random() % plan.Inputs());
    vector &= (std::uint64_t{1} << plan.Inputs()) - 1;
    std::uint8_t bits[kParamPlaces];
    for (int k = 0; k < plan.Inputs(); ++k) bits[k] = (vector >> k) & 1;
    flip.SetInputs(bits);
    std::uint64_t got = 0;
    for (int k = 0; k < plan.Outputs(); ++k) got |= std::uint64_t{flip.Output(k)} << k;
    ASSERT_EQ(got, RunnerOutputs(runner, plan.Inputs(), plan.Outputs(), vector)) << "step " << step;
  }
}

std::unique_ptr<SchemeRun> ReadyRun(const std::string& text) {
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(text));
  return outcome.status == CompileStatus::Ready ? std::move(outcome.run) : nullptr;
}

TEST(FlipEvaluationTest, FlipsMatchTheRunnerOnEveryShape) {
  const struct {
    const char* name;
    std::string text;
  } shapes[] = {
      {"adder", RippleAdderSource(8)}, {"multiplier", MultiplierSource()}, {"doubling 6", DoublingSource(6)},
      {"tree 6", TreeSource(6)},       {"chain", CallChainSource(300, 9)}, {"reversed", ReversedScheme(80)},
  };
  for (const auto& shape : shapes) {
    std::unique_ptr<SchemeRun> run = ReadyRun(shape.text);
    ASSERT_TRUE(run);
    for (PlanLimits limits : {PlanLimits{}, PlanLimits::Flat(), PlanLimits::Calls()}) {
      SCOPED_TRACE(std::string(shape.name) + (limits.inlineOps == 0 ? ", calls" : ""));
      ExpectFlipsMatch(run->compilation.compiled, limits, 7);
    }
  }
}

// The plan's one-vector evaluation keeps a flip evaluation: a run of
// vectors, each a flip or more away from the last, matches the runner.
TEST(FlipEvaluationTest, OneVectorEvaluationsFollowTheFlips) {
  std::unique_ptr<SchemeRun> run = ReadyRun(TreeSource(5));
  ASSERT_TRUE(run);
  EvaluationPlan& plan = run->Plan();
  PlanRunner runner(plan.Bodies(), GateLoopKind::Word);
  ContactValue inputs[16];
  ContactValue outputs[16];
  std::mt19937_64 random(3);
  std::uint64_t vector = 0;
  for (int step = 0; step < 100; ++step) {
    vector ^= std::uint64_t{1} << (random() % 16);
    if (step % 10 == 0) vector ^= random() & 0xFFFF;
    for (int k = 0; k < 16; ++k) inputs[k] = (vector >> k) & 1;
    plan.EvaluateVector(inputs, outputs);
    std::uint64_t got = 0;
    for (int k = 0; k < 16; ++k) got |= std::uint64_t{outputs[k]} << k;
    ASSERT_EQ(got, RunnerOutputs(runner, 16, 16, vector)) << "step " << step;
  }
}

}  // namespace
