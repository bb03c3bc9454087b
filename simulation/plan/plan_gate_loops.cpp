// The plain gate loops and the run-time choice of the wide one.
#include "simulation/plan/plan_gate_loops.h"

#include "simulation/plan/plan_gate_loop.h"

GateLoop Avx2GateLoop();  // plan_gate_loop_avx2.cpp

GateLoop GateLoopOf(GateLoopKind kind) {
  switch (kind) {
    case GateLoopKind::Word: return RunGateLoop<1>;
    case GateLoopKind::Wide: return RunGateLoop<kWideWords>;
    case GateLoopKind::WideAvx2: return Avx2Available() ? Avx2GateLoop() : RunGateLoop<kWideWords>;
  }
  return RunGateLoop<1>;
}

int WordsOf(GateLoopKind kind) { return kind == GateLoopKind::Word ? 1 : kWideWords; }

bool Avx2Available() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

GateLoopKind BestWideLoop() { return Avx2Available() ? GateLoopKind::WideAvx2 : GateLoopKind::Wide; }
