// The main scheme's counts, its trial outputs and the names line.
#include "simulation/main_scheme.h"

#include <algorithm>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "base/cp866.h"

// Counts the names in the main header and copies the run's trial outputs, which start at index 1
// of the parameter values, so Output can answer before Evaluate is called; a header's two lists
// also give the names line.
MainScheme::MainScheme(SchemeRun& run) : plan_(run.Plan()), header_(run.MainHeader()) {
  inputs_ = WordCount(InputList(header_));
  outputs_ = WordCount(OutputList(header_));
  std::copy_n(run.evaluation.paramValues.begin() + 1, outputs_, outputValues_.begin());
}

std::string NamesLine(const std::string& header) {
  return Cp866ToUtf8(TrimBlanks(InputList(header))) + " | " + Cp866ToUtf8(TrimBlanks(OutputList(header))) + "\n";
}
