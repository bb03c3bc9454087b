// The main scheme of a ready run as the run screen and the batch modes
// show and evaluate it: its name and its contacts' names as written, and
// one evaluation per set of input bits through the plan, into outputs of
// its own.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "simulation/evaluation/compile_driver.h"

class MainScheme {
 public:
  /// Starts with the outputs of the run's trial evaluation (every input 0).
  explicit MainScheme(SchemeRun& run);

  int Inputs() const { return static_cast<int>(inputNames_.size()); }
  int Outputs() const { return static_cast<int>(outputNames_.size()); }
  /// The scheme's name and its contacts' names, as written.
  const std::string& Name() const { return name_; }
  const std::vector<std::string>& InputNames() const { return inputNames_; }
  const std::vector<std::string>& OutputNames() const { return outputNames_; }

  /// Input k (from 1) is `bits[k - 1]`, 0 or 1. Only what changed since the
  /// last evaluation is computed again where the plan can keep the values.
  void Evaluate(const ContactValue* bits) { plan_.EvaluateVector(bits, outputValues_.data()); }
  /// Output k (from 1) of the last evaluation.
  ContactValue Output(int k) const { return outputValues_[k - 1]; }
  /// 64 vectors at once: inputs[k] and outputs[k] hold input and output k
  /// (from 0), bit j of each word belonging to vector j.
  void EvaluateWords(const PlanWord* inputs, PlanWord* outputs) { plan_.Evaluate(inputs, outputs); }
  const EvaluationPlan& Plan() const { return plan_; }
  EvaluationPlan& Plan() { return plan_; }

 private:
  EvaluationPlan& plan_;
  std::string name_;
  std::vector<std::string> inputNames_;
  std::vector<std::string> outputNames_;
  std::array<ContactValue, kMaxMainOutputs> outputValues_{};
};

/// "IN1 IN2 | OUT1 OUT2" and a line end: the scheme's contacts in UTF-8,
/// as the truth table and a vectors file begin.
std::string NamesLine(const MainScheme& scheme);
