// Exact two-level minimisation: every prime implicant from a table over
// all 3^n cubes, then a cheapest cover of the on-set rows (fewest products,
// then fewest literals) by integer programming, within a time limit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "logic/boolean_function.h"

/// Most variables the cube table is built for (3^14 bytes).
inline constexpr int kMaxExactVariables = 14;

struct ExactLimits {
  std::size_t maxPrimes = 30000;
  std::size_t maxMatrixEntries = 1'000'000;  // prime-row incidences handed to the solver (GLPK keeps tens of bytes each)
  int timeLimitMs = 1000;  // for the whole attempt, from the prime table to the proved cover
};

/// What the exact method reached: nothing (a limit on the size), a cover
/// found when time ran out, or a proved minimum.
struct ExactAttempt {
  std::vector<Cube> cubes;
  bool found = false;
  bool proved = false;
};

/// The prime implicants that hold at least one on-set row, or nothing past
/// kMaxExactVariables or `maxPrimes`.
std::optional<std::vector<Cube>> PrimeImplicants(const BooleanFunction& function, std::size_t maxPrimes);

ExactAttempt MinimizeExact(const BooleanFunction& function, const ExactLimits& limits = {});
