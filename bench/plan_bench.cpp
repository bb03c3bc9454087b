// Evaluation through the plan on generated circuits of every shape: 64
// vectors per pass, one vector as the run screen recomputes, and the cost
// of making the plan.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/circuit_generator.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/main_scheme.h"
#include "simulation/evaluation/source_loader.h"

namespace {

std::unique_ptr<SchemeRun> ReadyRun(const std::string& text, benchmark::State& state) {
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(text));
  if (outcome.status != CompileStatus::Ready) state.SkipWithError("the circuit does not compile");
  return std::move(outcome.run);
}

void Describe(benchmark::State& state, const EvaluationPlan& plan) {
  state.counters["builtins"] = static_cast<double>(plan.BuiltinsPerEvaluation());
  state.counters["and_gates"] = static_cast<double>(plan.GateCount());
  state.counters["flat"] = plan.Flat() ? 1 : 0;
}

// 64 vectors a pass; gate evaluations per second count the built-in
// statements that the evaluator would run for each of them.
void TimePasses(benchmark::State& state, EvaluationPlan& plan) {
  PlanWord in[kParamPlaces];
  PlanWord out[kParamPlaces];
  for (int k = 0; k < kParamPlaces; ++k) in[k] = 0x9E3779B97F4A7C15ull * (k + 1);
  for (auto _ : state) {
    plan.Evaluate(in, out);
    benchmark::DoNotOptimize(out);
    ++in[0];
  }
  Describe(state, plan);
  state.counters["gate_evals_per_s"] = benchmark::Counter(
      64.0 * static_cast<double>(plan.BuiltinsPerEvaluation()), benchmark::Counter::kIsIterationInvariantRate);
}

// One pass of a runner: 64 vectors a word, `Words()` words per slot.
void TimeRunner(benchmark::State& state, const EvaluationPlan& plan, GateLoopKind kind) {
  PlanRunner runner(plan.Bodies(), kind);
  const int words = runner.Words();
  std::vector<PlanWord> in(kParamPlaces * words);
  std::vector<PlanWord> out(kParamPlaces * words);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0x9E3779B97F4A7C15ull * (i + 1);
  for (auto _ : state) {
    runner.Run(in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
    ++in[0];
  }
  Describe(state, plan);
  state.counters["gate_evals_per_s"] =
      benchmark::Counter(64.0 * words * static_cast<double>(plan.BuiltinsPerEvaluation()),
                         benchmark::Counter::kIsIterationInvariantRate);
}

// 512 vectors a pass, eight words per slot: plain code and AVX2.
void BM_WideEvaluate(benchmark::State& state, const std::function<std::string()>& source) {
  std::unique_ptr<SchemeRun> run = ReadyRun(source(), state);
  if (run) TimeRunner(state, run->Plan(), GateLoopKind::Wide);
}

void BM_Avx2Evaluate(benchmark::State& state, const std::function<std::string()>& source) {
  std::unique_ptr<SchemeRun> run = ReadyRun(source(), state);
  if (!run) return;
  if (!Avx2Available()) state.SkipWithError("no AVX2 on this processor");
  TimeRunner(state, run->Plan(), GateLoopKind::WideAvx2);
}

// The main scheme with every call copied in: one list of gates.
void BM_FlatEvaluate(benchmark::State& state, const std::function<std::string()>& source) {
  std::unique_ptr<SchemeRun> run = ReadyRun(source(), state);
  if (!run) return;
  EvaluationPlan plan(run->compilation.compiled, PlanLimits::Flat());
  TimeRunner(state, plan, BestWideLoop());
}

void BM_PlanEvaluate(benchmark::State& state, const std::function<std::string()>& source) {
  std::unique_ptr<SchemeRun> run = ReadyRun(source(), state);
  if (run) TimePasses(state, run->Plan());
}

// The fallback for circuits too large to inline: frames per call.
void BM_FramesEvaluate(benchmark::State& state, const std::function<std::string()>& source) {
  std::unique_ptr<SchemeRun> run = ReadyRun(source(), state);
  if (!run) return;
  EvaluationPlan plan(run->compilation.compiled, PlanLimits::Calls());
  TimePasses(state, plan);
}

// What the run screen does after Enter: one input flipped (each in turn)
// and the vector evaluated again; only what the flip reaches is computed.
void BM_RunScreenRecompute(benchmark::State& state, const std::function<std::string()>& source) {
  std::unique_ptr<SchemeRun> run = ReadyRun(source(), state);
  if (!run) return;
  MainScheme scheme(*run);
  ContactValue inputs[kMaxMainInputs] = {};  // the screen's own values
  scheme.Evaluate(inputs);  // the first evaluation, in full
  int input = 0;
  for (auto _ : state) {
    inputs[input] ^= 1;
    input = (input + 1) % scheme.Inputs();
    scheme.Evaluate(inputs);
    benchmark::DoNotOptimize(scheme.Output(1));
  }
  Describe(state, scheme.Plan());
}

void BM_PlanBuild(benchmark::State& state, const std::function<std::string()>& source) {
  std::unique_ptr<SchemeRun> run = ReadyRun(source(), state);
  if (!run) return;
  for (auto _ : state) {
    EvaluationPlan plan(run->compilation.compiled);
    benchmark::DoNotOptimize(plan.GateCount());
  }
}

// Shapes of the benchmark circuits: ADD8, MUL4, DEEP4, DEEP8, a DEEPT8-like
// tree, BIG5K-like (5,000 schemes in a chain, 25,000 gates) and
// BIG50KL-like (1,000 schemes of 46 statements, 45,000 gates).
std::string Adder8() { return RippleAdderSource(8); }
std::string Multiplier4() { return MultiplierSource(); }
std::string Doubling4() { return DoublingSource(4); }
std::string Doubling8() { return DoublingSource(8); }
std::string Doubling12() { return DoublingSource(12); }
std::string Tree8() { return TreeSource(8); }
std::string Chain5000() { return CallChainSource(5000, 4); }
std::string Lines50000() { return CallChainSource(1000, 44); }
// 3.9 million flattened built-in statements (3.1 million AND gates).
std::string Tree14() { return TreeSource(14); }
// Two levels more, past the old inlining cap: 15.7 million (12.6 million).
std::string Tree16() { return TreeSource(16); }

}  // namespace

BENCHMARK_CAPTURE(BM_PlanEvaluate, Adder8, Adder8);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Multiplier4, Multiplier4);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Doubling4, Doubling4);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Doubling8, Doubling8);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Tree8, Tree8);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Chain5000, Chain5000);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Lines50000, Lines50000);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Tree14, Tree14)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Tree16, Tree16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WideEvaluate, Adder8, Adder8);
BENCHMARK_CAPTURE(BM_WideEvaluate, Doubling8, Doubling8);
BENCHMARK_CAPTURE(BM_WideEvaluate, Tree8, Tree8);
BENCHMARK_CAPTURE(BM_WideEvaluate, Tree14, Tree14)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanEvaluate, Doubling12, Doubling12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Avx2Evaluate, Adder8, Adder8);
BENCHMARK_CAPTURE(BM_Avx2Evaluate, Doubling8, Doubling8);
BENCHMARK_CAPTURE(BM_Avx2Evaluate, Tree8, Tree8);
BENCHMARK_CAPTURE(BM_Avx2Evaluate, Doubling12, Doubling12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Avx2Evaluate, Tree14, Tree14)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Avx2Evaluate, Tree16, Tree16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlatEvaluate, Tree8, Tree8);
BENCHMARK_CAPTURE(BM_FlatEvaluate, Tree14, Tree14)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FramesEvaluate, Doubling8, Doubling8);
BENCHMARK_CAPTURE(BM_FramesEvaluate, Tree8, Tree8);
BENCHMARK_CAPTURE(BM_RunScreenRecompute, Doubling8, Doubling8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RunScreenRecompute, Tree14, Tree14)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunScreenRecompute, Tree16, Tree16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanBuild, Tree8, Tree8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanBuild, Tree14, Tree14)->Unit(benchmark::kMillisecond);
