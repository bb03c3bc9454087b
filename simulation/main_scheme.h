// The main scheme of a ready run as the run screen and the batch modes
// evaluate it: its input and output counts and names, and one evaluation
// per set of input bits through the plan, into outputs of its own.
#pragma once

#include <array>
#include <string>

#include "simulation/compile_driver.h"

class MainScheme {
 public:
  /// Starts with the outputs of the run's trial evaluation (every input 0).
  explicit MainScheme(SchemeRun& run);

  int Inputs() const { return inputs_; }
  int Outputs() const { return outputs_; }
  /// The main header without its marker, names as written.
  const std::string& Header() const { return header_; }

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
  std::string header_;
  int inputs_ = 0;
  int outputs_ = 0;
  std::array<ContactValue, kMaxMainOutputs> outputValues_{};
};

/// "IN1 IN2 | OUT1 OUT2" and a line end: the names of a header in UTF-8,
/// as the truth table and a vectors file begin.
std::string NamesLine(const std::string& header);
