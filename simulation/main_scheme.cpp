// The main scheme's evaluation for the batch modes.
#include "simulation/main_scheme.h"

#include <algorithm>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "framework/terminal/cp866.h"

MainScheme::MainScheme(SchemeRun& run) : run_(run), header_(run.MainHeader()), name_(RecordName(header_)) {
  inputs_ = WordCount(InputList(header_));
  outputs_ = WordCount(OutputList(header_));
  run_.evaluation.BuildHeaderIndex(run_.compilation.schemeList);
  run_.evaluation.CreateActiveSchemes();
}

bool MainScheme::Evaluate(const ContactValue* bits) {
  Evaluation& evaluation = run_.evaluation;
  std::copy_n(bits, inputs_, evaluation.paramValues.begin() + 1);
  evaluation.paramInCount = inputs_;
  evaluation.paramOutCount = outputs_;
  evaluation.EvaluateScheme(name_);
  return !evaluation.outOfMemory;
}

std::string NamesLine(const std::string& header) {
  return Cp866ToUtf8(TrimBlanks(InputList(header))) + " | " + Cp866ToUtf8(TrimBlanks(OutputList(header))) + "\n";
}
