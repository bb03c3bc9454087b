// The evaluation plan of a proved main scheme: its statements turned once
// into AND gates over literals (a slot and an inversion bit), one flat body
// per reached scheme, small callees copied into their callers and large
// ones kept as calls, then run many vectors at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "compiler/compiled_schemes.h"
#include "simulation/evaluation/evaluator.h"
#include "simulation/plan/flip_evaluation.h"
#include "simulation/plan/spread_evaluation.h"
#include "simulation/plan/plan_body_builder.h"
#include "simulation/plan/plan_program.h"
#include "simulation/plan/plan_runner.h"


class EvaluationPlan {
 public:
  /// Built from schemes whose main scheme (the first) has been evaluated once
  /// without error; every later evaluation then succeeds with the same
  /// outputs as the evaluator's.
  /// `lowMemory` is asked after every body; when it answers true the plan
  /// stops, empty, and OutOfMemory() is true.
  explicit EvaluationPlan(const CompiledSchemes& compiled, PlanLimits limits = {},
                          const std::function<bool()>& lowMemory = {});

  bool OutOfMemory() const { return outOfMemory_; }

  int Inputs() const { return inputs_; }
  int Outputs() const { return outputs_; }
  /// True when the main body calls nothing: one list of gates.
  bool Flat() const { return bodies_.back().calls.empty(); }
  /// AND gates of all bodies.
  std::size_t GateCount() const;
  /// Built-in statements that one evaluation of the main scheme runs, the
  /// called schemes' counted in full (saturating): the evaluator's work.
  std::size_t BuiltinsPerEvaluation() const { return builtinsPerEvaluation_; }
  /// AND gates one evaluation runs, every call counted in full (saturating).
  std::size_t GatesPerEvaluation() const { return gatesPerEvaluation_; }

  /// Bodies with slots reused after their last reader, for the runners.
  const PlanBodies& Bodies() const { return bodies_; }
  /// The same before slot reuse: every gate and call result has a slot.
  const PlanBodies& SingleAssignmentBodies() const { return singleBodies_; }

  /// inputs[k] holds input k (from 0) of 64 vectors; outputs[k] gets output k.
  void Evaluate(const PlanWord* inputs, PlanWord* outputs);
  /// One vector: inputs[k] is input k (from 0), 0 or 1; outputs[k] gets
  /// output k. The values of the last such vector are kept where the heap
  /// budget allows, and only what the changed inputs reach is computed
  /// again; a change that reaches much of a large circuit is computed in
  /// one pass whose large calls are spread over the cores.
  void EvaluateVector(const ContactValue* inputs, ContactValue* outputs);

 private:
  bool EvaluateFlip(const ContactValue* inputs, ContactValue* outputs);
  void EvaluatePass(const PlanWord* inputs, PlanWord* outputs);
  void CountGates();
  void KeepCalledBodies();

  PlanBodies singleBodies_;
  PlanBodies bodies_;
  int inputs_ = 0;
  int outputs_ = 0;
  std::size_t builtinsPerEvaluation_ = 0;
  std::size_t gatesPerEvaluation_ = 0;
  std::vector<std::size_t> gates_;  // per body while the plan is made
  bool outOfMemory_ = false;
  std::unique_ptr<PlanRunner> wordRunner_;
  std::unique_ptr<FlipEvaluation> flip_;
  bool flipTried_ = false;
  std::unique_ptr<SpreadEvaluation> spread_;
  bool spreadTried_ = false;
};
