// The main scheme's names from the typed form, its trial outputs and the
// names line.
#include "simulation/evaluation/main_scheme.h"

#include <algorithm>

#include "base/cp866.h"
#include "compiler/compiled_schemes.h"

namespace {

// Copies a run's names and trial outputs into the scheme object, which then evaluates through the
// run's own plan, and joins the contact names with single blanks for a UTF-8 heading line.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

}  // namespace

MainScheme::MainScheme(SchemeRun& run) : plan_(run.Plan()) {
  const CompiledSchemes& compiled = run.compilation.compiled;
  const CompiledScheme& main = compiled.schemes[0];
  name_ = compiled.NameOf(main);
  for (std::uint32_t k = 1; k <= main.inputCount; ++k) inputNames_.emplace_back(compiled.ContactName(main, k));
  // Output contacts are numbered on from the inputs: with 2 inputs, output 1 is contact 3.
  for (std::uint32_t k = 1; k <= main.outputCount; ++k)
    outputNames_.emplace_back(compiled.ContactName(main, main.inputCount + k));
  // The parameter values count from 1, outputValues_ from 0.
  std::copy_n(run.evaluation.paramValues.begin() + 1, outputNames_.size(), outputValues_.begin());
}

std::string NamesLine(const MainScheme& scheme) {
  return Cp866ToUtf8(Joined(scheme.InputNames())) + " | " + Cp866ToUtf8(Joined(scheme.OutputNames())) + "\n";
}
