// --minimize on comparators of 8, 12, 16 and 19 inputs: the whole mode
// (compile, output functions through the plan, minimisation and the check
// against the circuit), and the exact and the heuristic method alone on
// the GT output; the minimiser on seeded random and dense functions.
#include <benchmark/benchmark.h>

#include "bench/circuit_generator.h"
#include "logic/heuristic_minimizer.h"
#include "logic/minimizer.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/main_scheme.h"
#include "simulation/batch/minimize_mode.h"
#include "simulation/evaluation/output_functions.h"
#include "simulation/evaluation/source_loader.h"

namespace {

// 8, 12 and 16 inputs: comparators of 4, 6 and 8 bits; 19: 9 bits and GI.
std::string ComparatorOfInputs(int inputs) { return ComparatorSource(inputs / 2, inputs % 2 == 1); }

std::unique_ptr<SchemeRun> Compiled(int inputs) {
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(ComparatorOfInputs(inputs)));
  if (outcome.status != CompileStatus::Ready) return nullptr;
  return std::move(outcome.run);
}

BooleanFunction GreaterOutput(int inputs) {
  std::unique_ptr<SchemeRun> run = Compiled(inputs);
  MainScheme scheme(*run);
  return OutputFunctions(scheme)[0];
}

void ReportCover(benchmark::State& state, const std::vector<Cube>& cubes, bool exact) {
  state.counters["products"] = static_cast<double>(cubes.size());
  state.counters["literals"] = static_cast<double>(CoverCost(cubes).second);
  state.counters["exact"] = exact ? 1 : 0;
}

void BM_MinimizeMode(benchmark::State& state) {
  const int inputs = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::unique_ptr<SchemeRun> run = Compiled(inputs);
    MainScheme scheme(*run);
    std::string text;
    std::string problem;
    if (!MinimalExpressions(scheme, false, text, problem)) state.SkipWithError(problem.c_str());
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_MinimizeMode)->Arg(8)->Arg(12)->Arg(16)->Arg(19)->Unit(benchmark::kMillisecond);

// The exact method, prime table and integer program; beyond 14 inputs it
// declines at once and the mode goes on with the heuristic.
void BM_MinimizeExact(benchmark::State& state) {
  const BooleanFunction function = GreaterOutput(static_cast<int>(state.range(0)));
  ExactAttempt attempt;
  for (auto _ : state) {
    attempt = MinimizeExact(function);
    benchmark::DoNotOptimize(attempt);
  }
  ReportCover(state, attempt.cubes, attempt.proved);
}
BENCHMARK(BM_MinimizeExact)->Arg(8)->Arg(12)->Arg(14)->Arg(16)->Arg(19)->Unit(benchmark::kMillisecond);

void BM_MinimizeHeuristic(benchmark::State& state) {
  const BooleanFunction function = GreaterOutput(static_cast<int>(state.range(0)));
  std::vector<Cube> cover;
  for (auto _ : state) {
    cover = MinimizeHeuristic(function);
    benchmark::DoNotOptimize(cover);
  }
  ReportCover(state, cover, false);
}
BENCHMARK(BM_MinimizeHeuristic)->Arg(8)->Arg(12)->Arg(16)->Arg(19)->Unit(benchmark::kMillisecond);


// A seeded random function with half its rows on: the hard case, where the
// exact method stops at its limits and the heuristic's cover is taken.
void BM_MinimizeRandom(benchmark::State& state) {
  const int inputs = static_cast<int>(state.range(0));
  BooleanFunction function{inputs, EmptyRows(inputs), EmptyRows(inputs)};
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  for (std::uint64_t& word : function.on) {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    word = seed;
  }
  function.on[0] &= AllRows(inputs)[0];
  MinimalCover cover;
  for (auto _ : state) {
    cover = Minimize(function);
    benchmark::DoNotOptimize(cover);
  }
  ReportCover(state, cover.cubes, cover.exact);
}
BENCHMARK(BM_MinimizeRandom)->Arg(8)->Arg(12)->Arg(16)->Arg(19)->Unit(benchmark::kMillisecond)->Iterations(1);

// Seeded random functions of 9 and 10 inputs with about 85 in 100 rows on:
// few, large primes whose covering problem keeps a wide cyclic core, so
// the exact method runs to its limit.
void BM_MinimizeDense(benchmark::State& state) {
  const int inputs = static_cast<int>(state.range(0));
  BooleanFunction function{inputs, EmptyRows(inputs), EmptyRows(inputs)};
  std::uint64_t seed = 0x2545F4914F6CDD1Dull;
  for (std::uint32_t row = 0; row < function.Rows(); ++row) {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    if (seed % 100 < 85) AddRow(function.on, row);
  }
  MinimalCover cover;
  for (auto _ : state) {
    cover = Minimize(function);
    benchmark::DoNotOptimize(cover);
  }
  ReportCover(state, cover.cubes, cover.exact);
  state.counters["heuristic products"] = static_cast<double>(MinimizeHeuristic(function).size());
}
BENCHMARK(BM_MinimizeDense)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
