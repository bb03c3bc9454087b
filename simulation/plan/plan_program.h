// The compiled form the plan executors run: one flat body per reached
// scheme that kept its own calls, each a list of AND gates over literals
// cut into segments, every segment ending in at most one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// One word of 64 values: bit j belongs to input vector j.
using PlanWord = std::uint64_t;

/// A slot and an inversion bit: slot * 2 + inverted. Slot 0 holds the
/// constant 0, so the literal 0 is false and 1 is true.
using PlanLiteral = std::uint32_t;

inline constexpr PlanLiteral kPlanFalse = 0;
inline constexpr PlanLiteral kPlanTrue = 1;

/// slot `dst` := a AND b.
struct PlanGate {
  std::uint32_t dst;
  PlanLiteral a;
  PlanLiteral b;
};

/// A call of another body: its inputs are `callee.inputs` literals from
/// `args` on, its outputs land in the slots from `results` on.
struct PlanCall {
  std::uint32_t callee = 0;
  std::uint32_t args = 0;
  std::uint32_t results = 0;
};

/// Gates up to `gateEnd` (from the previous segment's end), then the call
/// `call` unless it is kNoCall.
struct PlanSegment {
  static constexpr std::int32_t kNoCall = -1;
  std::uint32_t gateEnd = 0;
  std::int32_t call = kNoCall;
};

/// One body: slot 0 the constant, 1..inputs its inputs, then what its
/// gates and calls write.
struct PlanBody {
  std::uint32_t inputs = 0;
  std::vector<PlanGate> gates;
  std::vector<PlanSegment> segments;
  std::vector<PlanCall> calls;
  std::vector<PlanLiteral> args;
  std::vector<std::uint32_t> results;
  std::vector<PlanLiteral> outputs;
  std::uint32_t slots = 1;
  /// Slots of this frame and of the deepest chain of frames it calls.
  std::size_t stackSlots = 1;

  std::size_t Ops() const { return gates.size() + calls.size(); }
};

/// Bodies with every callee before its callers; the last one is the main
/// scheme's.
using PlanBodies = std::vector<PlanBody>;

/// Reads a literal of a frame of one-word slots.
inline PlanWord ReadLiteral(const PlanWord* frame, PlanLiteral literal) {
  return frame[literal >> 1] ^ (PlanWord{0} - (literal & 1));
}
