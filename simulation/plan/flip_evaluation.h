// One vector kept evaluated: the value of every gate of every call is
// stored, and after inputs change only the gates whose operands changed
// are computed again, in plan order, entering a call only when one of its
// arguments changed. This keeps a flip on the run screen quick at any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "simulation/plan/plan_program.h"

class FlipEvaluation {
 public:
  /// Over single-assignment bodies (kept by reference).
  explicit FlipEvaluation(const PlanBodies& bodies);

  /// Bytes the stored values and the reader lists take; SIZE_MAX when the
  /// calls nest too deep to be followed.
  static std::size_t BytesNeeded(const PlanBodies& bodies);

  /// Sets the inputs (0 or 1 each, input k at inputs[k]); the first call
  /// evaluates everything, later ones only what the changes reach. False
  /// when a change reached more than `stepBudget` gates and calls: the
  /// update then stopped half done and the object is of no further use.
  bool SetInputs(const std::uint8_t* inputs, std::size_t stepBudget = SIZE_MAX);
  /// Output k (from 0) for the inputs last set.
  std::uint8_t Output(std::size_t k) const { return Read(0, main_.outputs[k]); }

 private:
  // Per body: where each call's values begin inside an activation, who
  // reads each slot (as steps: gates and calls in plan order), and the
  // queue of steps to compute again.
  struct BodyIndex {
    std::vector<std::size_t> callOffset;
    std::vector<std::uint32_t> readerStart;
    std::vector<std::uint32_t> readers;
    std::vector<std::int32_t> stepOp;  // a gate index, or -(call + 1)
    std::vector<std::uint32_t> callStep;
    std::vector<char> queued;
    std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>> queue;
    std::size_t activationSize = 0;
  };

  std::uint8_t Read(std::size_t base, PlanLiteral literal) const {
    return values_[base + (literal >> 1)] ^ static_cast<std::uint8_t>(literal & 1);
  }
  void IndexBody(std::uint32_t b);
  void EvaluateAll(std::uint32_t b, std::size_t base);
  void Update(std::uint32_t b, std::size_t base);
  void QueueReaders(BodyIndex& index, std::uint32_t slot);
  bool PassArguments(std::uint32_t b, std::size_t base, std::uint32_t c, bool queue);
  void TakeResults(std::uint32_t b, std::size_t base, std::uint32_t c, bool queue);

  const PlanBodies& bodies_;
  const PlanBody& main_;
  std::vector<BodyIndex> index_;
  std::vector<std::uint8_t> values_;
  bool evaluated_ = false;
  std::size_t stepsLeft_ = 0;
};
