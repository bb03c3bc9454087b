// The inner loop of a pass, written once for every width and compiled in
// each gate-loop file with that file's instruction set. It lives in an
// unnamed namespace so that no copy built for AVX2 can be picked by the
// linker for a processor without it.
#pragma once

#include <cstddef>

#include "simulation/plan/plan_program.h"

namespace {

template <int Words>
struct WideValue {
  typedef PlanWord Type __attribute__((vector_size(Words * sizeof(PlanWord)), may_alias, aligned(Words * sizeof(PlanWord))));
};

// slot dst of a frame of `Words` words per slot := a AND b, for every gate.
template <int Words>
void RunGateLoop(const PlanGate* gates, std::size_t count, PlanWord* frame) {
  using Value = typename WideValue<Words>::Type;
  Value* slots = reinterpret_cast<Value*>(frame);
  for (std::size_t g = 0; g < count; ++g) {
    const PlanGate gate = gates[g];
    const Value a = slots[gate.a >> 1] ^ (PlanWord{0} - (gate.a & 1));
    const Value b = slots[gate.b >> 1] ^ (PlanWord{0} - (gate.b & 1));
    slots[gate.dst] = a & b;
  }
}

}  // namespace
