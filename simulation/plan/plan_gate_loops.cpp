// The plain gate loops and the run-time choice of the wide one.
#include "simulation/plan/plan_gate_loops.h"

#include "simulation/plan/plan_gate_loop.h"

#if defined(__x86_64__) || defined(__i386__)
#define _Bool bool  // the C library's header is written in C
#include <sys/platform/x86.h>
#undef _Bool
#endif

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

// The C library's record of what the processor and the system allow, made
// once as the program loads: asking the processor again (as the compiler's
// own check does in a constructor at every start) costs more than a small
// table takes.
bool Avx2Available() {
#if defined(__x86_64__) || defined(__i386__)
  return CPU_FEATURE_ACTIVE(AVX2);
#else
  return false;
#endif
}

GateLoopKind BestWideLoop() { return Avx2Available() ? GateLoopKind::WideAvx2 : GateLoopKind::Wide; }
