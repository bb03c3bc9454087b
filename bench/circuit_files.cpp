// quorvex_circuits DIR: writes the generated benchmark circuits into DIR as
// scheme sources, for timing the program itself on them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/circuit_generator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorvex_circuits DIR\n");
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
      {"tree14.sch", TreeSource(14)},
  };
  for (const auto& circuit : circuits) std::ofstream(folder / circuit.name, std::ios::binary) << circuit.text;
  return 0;
}
