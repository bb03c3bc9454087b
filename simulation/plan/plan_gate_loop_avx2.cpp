// The wide gate loop built for AVX2 (this file alone is compiled with
// -mavx2); it is only called where the processor has it.
#include "simulation/plan/plan_gate_loop.h"
#include "simulation/plan/plan_gate_loops.h"

GateLoop Avx2GateLoop() { return RunGateLoop<kWideWords>; }
