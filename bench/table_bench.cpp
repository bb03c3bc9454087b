// The truth table of the batch front end, end to end: load, compile, one
// evaluation per input vector and the printed rows (sent to /dev/null).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/circuit_generator.h"
#include "simulation/batch_front_end.h"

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
