// The main scheme's evaluation for the batch modes.
#include "simulation/main_scheme.h"

#include <algorithm>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "base/cp866.h"

MainScheme::MainScheme(SchemeRun& run)
    : run_(run), plan_(run.Plan()), header_(run.MainHeader()) {
  inputs_ = WordCount(InputList(header_));
  outputs_ = WordCount(OutputList(header_));
}

// One vector through the plan; the outputs land where the evaluator leaves
// them, in the parameter vector.
bool MainScheme::Evaluate(const ContactValue* bits) {
  Evaluation& evaluation = run_.evaluation;
  std::copy_n(bits, inputs_, evaluation.paramValues.begin() + 1);
  plan_.EvaluateParams(evaluation.paramValues);
  evaluation.paramInCount = inputs_;
  evaluation.paramOutCount = outputs_;
  return true;
}

std::string NamesLine(const std::string& header) {
  return Cp866ToUtf8(TrimBlanks(InputList(header))) + " | " + Cp866ToUtf8(TrimBlanks(OutputList(header))) + "\n";
}
