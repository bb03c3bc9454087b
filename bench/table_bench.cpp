// The truth table of the batch front end, end to end: load, compile, one
// evaluation per input vector and the printed rows (sent to /dev/null);
// and the rows alone, in process, on 1 to all threads.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "bench/circuit_generator.h"
#include "simulation/batch/batch_front_end.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/source_loader.h"
#include "simulation/plan/plan_runner.h"
#include "simulation/evaluation/truth_table.h"

namespace {

std::string WriteSource(const std::string& name, const std::string& text) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Standard output goes to /dev/null while the benchmark runs.
class QuietStdout {
 public:
  QuietStdout() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

void TableOf(benchmark::State& state, const std::string& path, int inputs) {
  QuietStdout quiet;
  for (auto _ : state) {
    if (RunBatchFrontEnd({"--table", path}) != 0) state.SkipWithError("the table failed");
  }
  state.counters["rows"] = static_cast<double>(1 << inputs);
}

// 8-bit ripple-carry adder: 17 inputs, 131,072 rows.
void BM_TableRippleAdder8(benchmark::State& state) {
  TableOf(state, WriteSource("quorvex_bench_add8.sch", RippleAdderSource(8)), 17);
}

// 9-bit adder: 19 inputs, 524,288 rows.
void BM_TableRippleAdder9(benchmark::State& state) {
  TableOf(state, WriteSource("quorvex_bench_add9.sch", RippleAdderSource(9)), 19);
}

}  // namespace

BENCHMARK(BM_TableRippleAdder8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableRippleAdder9)->Unit(benchmark::kMillisecond);

namespace {

// The table's rows made in process and dropped: the evaluation and the
// text, without the program around them, on `state.range(0)` threads.
void TableOnThreads(benchmark::State& state, const std::string& source) {
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(source));
  if (outcome.status != CompileStatus::Ready) {
    state.SkipWithError("the circuit does not compile");
    return;
  }
  MainScheme scheme(*outcome.run);
  std::size_t bytes = 0;
  auto drop = [&bytes](std::string_view text) { bytes += text.size(); };
  for (auto _ : state)
    if (!WriteTruthTable(scheme, drop, {.threads = static_cast<int>(state.range(0))})) state.SkipWithError("out of memory");
  benchmark::DoNotOptimize(bytes);
  state.counters["threads"] = static_cast<double>(state.range(0));
  state.counters["gate_evals_per_s"] =
      benchmark::Counter(static_cast<double>(scheme.Plan().BuiltinsPerEvaluation()) * 65536.0,
                         benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TableThreadsTree14(benchmark::State& state) { TableOnThreads(state, TreeSource(14)); }
void BM_TableThreadsDoubling12(benchmark::State& state) { TableOnThreads(state, DoublingSource(12)); }

void ThreadCounts(benchmark::internal::Benchmark* benchmark) {
  for (int threads : {1, 2, 4, 8}) benchmark->Arg(threads);
  benchmark->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_TableThreadsTree14)->Apply(ThreadCounts);
BENCHMARK(BM_TableThreadsDoubling12)->Apply(ThreadCounts);

namespace {

std::unique_ptr<SchemeRun> SmallRun(benchmark::State& state, const std::string& source) {
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(source));
  if (outcome.status != CompileStatus::Ready) state.SkipWithError("the circuit does not compile");
  return std::move(outcome.run);
}

// A small table's rows and text in process, one thread, the text dropped.
void SmallTable(benchmark::State& state, const std::string& source) {
  std::unique_ptr<SchemeRun> run = SmallRun(state, source);
  if (!run) return;
  MainScheme scheme(*run);
  std::size_t bytes = 0;
  for (auto _ : state) WriteTruthTable(scheme, [&bytes](std::string_view text) { bytes += text.size(); });
  benchmark::DoNotOptimize(bytes);
}

// The yardstick: the same rows through one flat list of gates, 64 a pass,
// nothing printed.
void SmallFlatNoPrint(benchmark::State& state, const std::string& source) {
  std::unique_ptr<SchemeRun> run = SmallRun(state, source);
  if (!run) return;
  EvaluationPlan plan(run->compilation.compiled, PlanLimits::Flat());
  PlanRunner runner(plan.Bodies(), GateLoopKind::Word);
  PlanWord in[kParamPlaces];
  PlanWord out[kParamPlaces];
  for (auto _ : state) {
    for (std::size_t first = 0; first < (std::size_t{1} << plan.Inputs()); first += 64) {
      for (int k = 0; k < plan.Inputs(); ++k) in[k] = (first >> k) * 0x9E3779B97F4A7C15ull;
      runner.Run(in, out);
      benchmark::DoNotOptimize(out);
    }
  }
}

void BM_SmallTableAdder8(benchmark::State& state) { SmallTable(state, RippleAdderSource(8)); }
void BM_SmallTableMultiplier4(benchmark::State& state) { SmallTable(state, MultiplierSource()); }
void BM_FlatNoPrintAdder8(benchmark::State& state) { SmallFlatNoPrint(state, RippleAdderSource(8)); }
void BM_FlatNoPrintMultiplier4(benchmark::State& state) { SmallFlatNoPrint(state, MultiplierSource()); }

}  // namespace

BENCHMARK(BM_SmallTableAdder8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatNoPrintAdder8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallTableMultiplier4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatNoPrintMultiplier4)->Unit(benchmark::kMicrosecond);
