// What one evaluation of a main scheme costs, known before it starts: the
// built-in statements of the main scheme with every call expanded. A chain
// of schemes each calling the next twice doubles it at every level, so the
// batch modes refuse a scheme whose cost no run could pay.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/compiled_schemes.h"

/// The cost above which the batch modes refuse to simulate: about a billion
/// built-in statements per input set, some seconds of the evaluator's work.
/// A table of 2^19 rows of a circuit of ten million gates stays below it.
inline constexpr std::uint64_t kMaxGateEvaluations = 1'000'000'000;

/// Built-in statements (ZERO, ONE, NOT, AND, OR) that one evaluation of the
/// main scheme runs, every call counted in full (a call of an unknown
/// scheme costs nothing); saturates at UINT64_MAX. None when the main
/// scheme reaches a recursion, which the evaluation itself reports. Linear
/// in the schemes: each scheme's cost is summed once.
std::optional<std::uint64_t> GateEvaluationsOf(const CompiledSchemes& compiled);
