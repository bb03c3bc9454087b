// Output functions through the plan, 64 rows a pass.
#include "simulation/evaluation/output_functions.h"

// Evaluates the scheme once per block of 64 rows and stores each output's result word at that
// block's index of its function.
void RowBlockInputs(std::size_t block, int inputs, PlanWord* words) {
  for (int k = 0; k < inputs; ++k) {
    const int bit = inputs - 1 - k;
    // Row bits from 6 up are constant within a block: with 8 inputs, block 2 (rows 128 to 191)
    // gives input 0 all ones and input 1 all zeros.
    words[k] = bit < 6 ? LowRowBits(bit) : PlanWord{0} - ((block >> (bit - 6)) & 1);
  }
}

std::vector<BooleanFunction> OutputFunctions(MainScheme& scheme) {
  const int inputs = scheme.Inputs();
  std::vector<BooleanFunction> functions(scheme.Outputs(), BooleanFunction{inputs, EmptyRows(inputs), EmptyRows(inputs)});
  const RowSet existing = AllRows(inputs);
  PlanWord in[kParamPlaces];
  PlanWord out[kParamPlaces];
  for (std::size_t block = 0; block < existing.size(); ++block) {
    RowBlockInputs(block, inputs, in);
    scheme.EvaluateWords(in, out);
    for (int k = 0; k < scheme.Outputs(); ++k) functions[k].on[block] = out[k] & existing[block];
  }
  return functions;
}
