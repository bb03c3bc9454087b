// The grading modes end to end, files included: --equiv of a 19-input
// adder against itself (524,288 input sets) and --test of 100 small
// sources against one key in one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/circuit_generator.h"
#include "simulation/batch/grading_modes.h"

namespace {

namespace fs = std::filesystem;

// A private directory for the benchmark's files, removed at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "quorvex_grading_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDirectory() { fs::remove_all(path_); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::string path = (fs::path(path_) / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

 private:
  std::string path_;
};

// Runs the mode on one thread: the figure is the work, not the cores.
template <typename Mode>
void Grade(benchmark::State& state, Mode mode, const std::vector<std::string>& args) {
  for (auto _ : state) {
    BatchOutput output;
    if (mode(args, output) != kExitOk) state.SkipWithError("the grading did not pass");
    benchmark::DoNotOptimize(output.out.data());
  }
}

void BM_EquivAdder9AgainstItself(benchmark::State& state) {
  ScratchDirectory scratch;
  std::string adder = scratch.Write("adder9.sch", RippleAdderSource(9));  // 19 inputs
  Grade(state, [](const std::vector<std::string>& args, BatchOutput& output) { return RunEquivMode(args, output); },
        {"--equiv", adder, adder});
  state.counters["input_sets"] = 524288;
}

void BM_Test100HalfAdders(benchmark::State& state) {
  ScratchDirectory scratch;
  std::vector<std::string> args = {"--test", scratch.Write("key.vec", "A B | S CY\n0 0 | 0 0\n0 1 | 1 0\n"
                                                                      "1 0 | 1 0\n1 1 | 0 1\n")};
  for (int k = 0; k < 100; ++k)
    args.push_back(scratch.Write("half" + std::to_string(k) + ".sch",
                                 "{ half adder }\r\nSCHEME (A B) HALF (S CY) : LOCAL T N\r\n(A B) OR (T)\r\n"
                                 "(A B) AND (CY)\r\n(CY) NOT (N)\r\n(T N) AND (S)\r\nEND\r\n"));
  Grade(state, [](const std::vector<std::string>& a, BatchOutput& output) { return RunTestMode(a, output, 1); }, args);
}

}  // namespace

BENCHMARK(BM_EquivAdder9AgainstItself)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Test100HalfAdders)->Unit(benchmark::kMillisecond);
