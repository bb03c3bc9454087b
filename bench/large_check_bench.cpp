// What --check does to a file, minus the file: split, compile and the first
// evaluation, on valid call chains and on random bytes of growing size, to
// show the time grows in step with the size.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/circuit_generator.h"
#include "base/heap_limit.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/source_loader.h"

namespace {

void CheckBytes(benchmark::State& state, const std::string& bytes, CompileStatus expected) {
  const std::size_t savedLimit = MaxHeapSize;
  MaxHeapSize = std::size_t{16} << 30;  // the sizes here, not the budget, are measured
  for (auto _ : state) {
    CompileOutcome outcome = CompileLinesForRun(SplitSourceText(bytes), TSampledLowMemoryTest{});
    if (outcome.status != expected) state.SkipWithError("unexpected outcome");
    benchmark::DoNotOptimize(outcome.status);
  }
  MaxHeapSize = savedLimit;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Chains of 10,000 to 160,000 schemes (about 1.5 MiB to 24 MiB).
void BM_CheckChain(benchmark::State& state) {
  CheckBytes(state, CallChainSource(static_cast<int>(state.range(0)), 2), CompileStatus::Ready);
}

// Random bytes (the end-of-text byte left out, so all of them are split
// into lines): the first fault ends the compile, wherever it is.
void BM_CheckRandomBytes(benchmark::State& state) {
  std::mt19937_64 random(7);
  std::string bytes(static_cast<std::size_t>(state.range(0)) << 20, '\0');
  for (char& ch : bytes) ch = static_cast<char>(random() & 0xFF);
  for (char& ch : bytes) if (ch == '\x1A') ch = ' ';
  CheckBytes(state, bytes, CompileStatus::SchemeError);
}

}  // namespace

BENCHMARK(BM_CheckChain)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckRandomBytes)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
