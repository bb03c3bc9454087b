// Compilation speed on generated sources: long call chains, many lines,
// and one scheme whose statements must all be reordered.
#include <benchmark/benchmark.h>

#include "bench/circuit_generator.h"
#include "compiler/compiler_entry.h"
#include "simulation/evaluation/compile_driver.h"

namespace {

StringList SplitLines(const std::string& text) {
  StringList lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.Append(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void CompileLines(benchmark::State& state, const StringList& lines) {
  for (auto _ : state) {
    Compilation compilation(lines);
    CompileSchemes(compilation);
    if (compilation.Failed()) state.SkipWithError("the source does not compile");
    benchmark::DoNotOptimize(compilation.schemeList.Count());
  }
  state.counters["lines"] = static_cast<double>(lines.Count());
}

// 5,000 schemes of 9 lines, each calling the next.
void BM_CompileChain5000(benchmark::State& state) {
  CompileLines(state, SplitLines(CallChainSource(5000, 4)));
}

// Schemes of 50 lines: 1,000 of them make 50,000 lines, 10,000 make 500,000.
void BM_CompileLines(benchmark::State& state) {
  CompileLines(state, SplitLines(CallChainSource(static_cast<int>(state.range(0)), 45)));
}

// One scheme of 500 statements written consumers first.
void BM_OrderReversed500(benchmark::State& state) {
  CompileLines(state, SplitLines(ReversedScheme(500)));
}

// As a run compiles: the compiler, the main scheme's checks and its first
// evaluation by the evaluator.
void CompileForRun(benchmark::State& state, const StringList& lines) {
  for (auto _ : state) {
    CompileOutcome outcome = CompileLinesForRun(lines);
    if (outcome.status != CompileStatus::Ready) state.SkipWithError("the source is not ready to run");
    benchmark::DoNotOptimize(outcome.run.get());
  }
  state.counters["lines"] = static_cast<double>(lines.Count());
}

void BM_CompileForRunChain5000(benchmark::State& state) {
  CompileForRun(state, SplitLines(CallChainSource(5000, 4)));
}

// 1,000 schemes of 46 statements: 50,000 lines.
void BM_CompileForRunLines(benchmark::State& state) {
  CompileForRun(state, SplitLines(CallChainSource(static_cast<int>(state.range(0)), 44)));
}

}  // namespace

BENCHMARK(BM_CompileChain5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderReversed500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileForRunChain5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileForRunLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
