// Minimisation of the main scheme's outputs; a product of sums is the
// complement's sum of products turned over by De Morgan.
#include "simulation/batch/minimize_mode.h"

#include "base/cp866.h"
#include "simulation/export/expression_text.h"
#include "simulation/evaluation/output_functions.h"

// Minimises the main scheme's output functions and checks each cover before any text is made from
// it. MinimalExpressions takes the functions from the scheme, passes them through MinimizeChecked
// and then prints one line per cover. Functions, covers and output names share one index, so their
// order must stay the same throughout.
bool MinimizeChecked(const std::vector<BooleanFunction>& functions, std::vector<MinimalCover>& covers,
                     std::size_t& mismatch) {
  covers.clear();
  for (const BooleanFunction& function : functions) {
    covers.push_back(Minimize(function));
    if (!CoverMatches(covers.back().cubes, function)) {
      mismatch = covers.size() - 1;
      return false;
    }
  }
  return true;
}

bool MinimalExpressions(MainScheme& scheme, bool productOfSums, std::string& text, std::string& problem) {
  std::vector<BooleanFunction> functions = OutputFunctions(scheme);
  // Complementing comes before minimising, so the check compares each cover with the complement,
  // and ProductOfSumsText is given the complement's cubes.
  if (productOfSums)
    for (BooleanFunction& function : functions) function = Complement(function);
  std::vector<MinimalCover> covers;
  std::size_t mismatch = 0;
  const std::vector<std::string>& inputs = scheme.InputNames();
  const std::vector<std::string>& outputs = scheme.OutputNames();
  // One mismatch rejects the whole result: `text` is left untouched, and the index names the
  // output at fault.
  if (!MinimizeChecked(functions, covers, mismatch)) {
    problem = "the expression found for " + Cp866ToUtf8(outputs[mismatch]) + " does not match the circuit";
    return false;
  }
  for (std::size_t k = 0; k < covers.size(); ++k) {
    const std::string expression = productOfSums ? ProductOfSumsText(covers[k].cubes, inputs)
                                                 : SumOfProductsText(covers[k].cubes, inputs);
    text += Cp866ToUtf8(outputs[k] + " = " + expression) + (covers[k].exact ? "" : " (heuristic)") + "\n";
  }
  return true;
}
