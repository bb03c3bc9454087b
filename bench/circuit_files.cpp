// quorvex_circuits DIR [LINES...]: writes the generated benchmark circuits
// into DIR as scheme sources, for timing the program itself on them; each
// LINES adds lines_LINES.sch, a call chain of about that many lines.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/circuit_generator.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: quorvex_circuits DIR [LINES...]\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    std::string text;
  } circuits[] = {
      {"add8.sch", RippleAdderSource(8)},         {"add9.sch", RippleAdderSource(9)},
      {"mul4.sch", MultiplierSource()},           {"deep4.sch", DoublingSource(4)},
      {"deep8.sch", DoublingSource(8)},           {"tree8.sch", TreeSource(8)},
      {"chain5000.sch", CallChainSource(5000, 4)}, {"lines50000.sch", CallChainSource(1000, 44)},
      {"deep12.sch", DoublingSource(12)},         {"tree14.sch", TreeSource(14)},
      // Past the old inlining cap of 2^23 gates, and one size up for memory.
      {"tree16.sch", TreeSource(16)},             {"tree17.sch", TreeSource(17)},
  };
  for (const auto& circuit : circuits) std::ofstream(folder / circuit.name, std::ios::binary) << circuit.text;
  // 50 lines a scheme (header, local names, 46 statements, end).
  for (int i = 2; i < argc; ++i) {
    const long lines = std::atol(argv[i]);
    std::ofstream(folder / ("lines_" + std::string(argv[i]) + ".sch"), std::ios::binary)
        << CallChainSource(static_cast<int>(std::max(1L, lines / 50)), 44);
  }
  return 0;
}
