// The gate loops of the executors: one word per slot, and eight words per
// slot in plain code or with AVX2, the latter chosen at run time.
#pragma once

#include <cstddef>

#include "simulation/plan/plan_program.h"

/// Runs `count` gates over a frame whose slots are `words` words long.
using GateLoop = void (*)(const PlanGate* gates, std::size_t count, PlanWord* frame);

/// Words per slot of a wide pass: 512 vectors.
inline constexpr int kWideWords = 8;

enum class GateLoopKind { Word, Wide, WideAvx2 };

GateLoop GateLoopOf(GateLoopKind kind);
int WordsOf(GateLoopKind kind);
/// Whether this processor runs the AVX2 loop.
bool Avx2Available();
/// The fastest wide loop this processor runs.
GateLoopKind BestWideLoop();
