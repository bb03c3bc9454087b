// Arbitrary truth tables of 1 to 8 inputs, two outputs with don't-cares:
// both minimisers' covers must match their functions, the exact one may
// not cost more than the heuristic's, and the scheme synthesized from them
// must compile and agree with every specified row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logic/heuristic_minimizer.h"
#include "logic/minimizer.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/main_scheme.h"
#include "simulation/evaluation/output_functions.h"
#include "simulation/export/scheme_synthesis.h"
#include "simulation/evaluation/source_loader.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Two bits a row: 00 off, 01 and 11 on, 10 don't care.
BooleanFunction FunctionFrom(const std::uint8_t* data, std::size_t size, int inputs, std::size_t& at) {
  BooleanFunction function{inputs, EmptyRows(inputs), EmptyRows(inputs)};
  for (std::uint32_t row = 0; row < function.Rows(); ++row, ++at) {
    const unsigned bits = at / 4 < size ? (data[at / 4] >> (2 * (at % 4))) & 3 : 0;
    if (bits & 1) AddRow(function.on, row);
    else if (bits == 2) AddRow(function.dontCare, row);
  }
  return function;
}

// Every specified row of the functions as the compiled scheme gives it.
void CheckSynthesized(const SynthesisInput& input, const std::vector<BooleanFunction>& functions) {
  std::string source;
  std::string problem;
  Require(SynthesizeScheme(input, source, problem));
  CompileOutcome compiled = CompileLinesForRun(SplitSourceText(source));
  Require(compiled.status == CompileStatus::Ready);
  MainScheme scheme(*compiled.run);
  const std::vector<BooleanFunction> made = OutputFunctions(scheme);
  for (std::size_t o = 0; o < functions.size(); ++o)
    for (std::size_t w = 0; w < made[o].on.size(); ++w)
      Require(((made[o].on[w] ^ functions[o].on[w]) & ~functions[o].dontCare[w]) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int inputs = 1 + data[0] % 8;
  std::size_t at = 0;
  SynthesisInput input{"F", {}, {"Y", "Z"}, {}, "fuzz"};
  for (int k = 0; k < inputs; ++k) input.inputs.push_back("I" + std::to_string(k));
  std::vector<BooleanFunction> functions;
  for (int o = 0; o < 2; ++o) functions.push_back(FunctionFrom(data + 1, size - 1, inputs, at));
  for (const BooleanFunction& function : functions) {
    const MinimalCover cover = Minimize(function, ExactLimits{.timeLimitMs = 300});
    const std::vector<Cube> heuristic = MinimizeHeuristic(function);
    Require(CoverMatches(cover.cubes, function));
    Require(CoverMatches(heuristic, function));
    if (cover.exact) Require(CoverCost(cover.cubes) <= CoverCost(heuristic));
    input.covers.push_back(cover);
  }
  CheckSynthesized(input, functions);
  return 0;
}
