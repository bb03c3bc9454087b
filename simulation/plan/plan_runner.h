// Runs the bodies of a plan over word arrays: one frame per active call on
// an explicit stack, sized once, so a pass allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "simulation/plan/plan_gate_loops.h"
#include "simulation/plan/plan_program.h"

class PlanRunner {
 public:
  /// Scratch for passes of `kind`'s width over `bodies` (kept by reference).
  PlanRunner(const PlanBodies& bodies, GateLoopKind kind);

  /// Words per slot: a pass evaluates 64 times as many vectors.
  int Words() const { return words_; }
  /// Bytes of scratch a runner of this width needs for `bodies`.
  static std::size_t ScratchBytes(const PlanBodies& bodies, GateLoopKind kind);

  /// inputs[k * Words() + w] holds word w of main input k; outputs alike.
  void Run(const PlanWord* inputs, PlanWord* outputs);

 private:
  struct Frame {
    std::uint32_t body;
    std::uint32_t segment;
    std::size_t base;          // first word of the frame in the stack
    const PlanCall* returnTo;  // the caller's call, null for the main body
    std::size_t callerBase;
  };
  struct alignas(64) Block {
    PlanWord words[kWideWords];
  };

  PlanWord* Slot(std::size_t base, std::uint32_t slot) { return stack_ + base + std::size_t{slot} * words_; }
  void CopyLiteral(PlanWord* to, std::size_t fromBase, PlanLiteral literal);
  void EnterCall(const Frame& caller, const PlanCall& call);
  void Return(const Frame& callee);

  const PlanBodies& bodies_;
  GateLoop loop_;
  int words_;
  std::vector<Block> storage_;
  PlanWord* stack_ = nullptr;
  std::vector<Frame> frames_;
};
