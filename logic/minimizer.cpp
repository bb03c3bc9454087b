// The minimiser's entry: the exact method first, the heuristic after it.
#include "logic/minimizer.h"

#include <algorithm>

#include "logic/heuristic_minimizer.h"

namespace {

// 0 for a plain literal of variable b, 1 for its complement, 2 for none.
int LiteralRank(const Cube& cube, int b) {
  if (((cube.care >> b) & 1) == 0) return 2;
  return ((cube.value >> b) & 1) ? 0 : 1;
}

}  // namespace

// The pair compares products first, so 3 cubes with 12 literals cost less than 4 cubes with 5.
std::pair<std::size_t, long> CoverCost(const std::vector<Cube>& cubes) {
  long literals = 0;
  for (const Cube& cube : cubes) literals += cube.Literals();
  return {cubes.size(), literals};
}

MinimalCover Minimize(const BooleanFunction& function, const ExactLimits& limits) {
  MinimalCover result;
  ExactAttempt attempt = MinimizeExact(function, limits);
  if (attempt.proved) {
    result.cubes = std::move(attempt.cubes);
    result.exact = true;
  } else {
    // The heuristic runs even when the exact method left an unproved cover, because either may be
    // the cheaper; on equal cost the heuristic's cover stays.
    result.cubes = MinimizeHeuristic(function);
    if (attempt.found && CoverCost(attempt.cubes) < CoverCost(result.cubes)) result.cubes = std::move(attempt.cubes);
  }
  SortCubes(result.cubes, function.variables);
  return result;
}

BooleanFunction Complement(const BooleanFunction& function) {
  BooleanFunction complement = function;
  const RowSet all = AllRows(function.variables);
  // Don't-cares stay out of the new on-set. The inversion also sets bits that stand for no row, as
  // when fewer than six variables leave a 64-bit word partly unused, and the mask removes them.
  for (std::size_t w = 0; w < all.size(); ++w) complement.on[w] = all[w] & ~(function.on[w] | function.dontCare[w]);
  return complement;
}

bool CoverMatches(const std::vector<Cube>& cubes, const BooleanFunction& function) {
  const RowSet covered = CoverRows(cubes, function.variables);
  for (std::size_t w = 0; w < covered.size(); ++w) {
    // Don't-care rows pass both tests, covered or not.
    if ((function.on[w] & ~covered[w]) != 0) return false;
    if ((covered[w] & ~(function.on[w] | function.dontCare[w])) != 0) return false;
  }
  return true;
}

void SortCubes(std::vector<Cube>& cubes, int variables) {
  std::sort(cubes.begin(), cubes.end(), [variables](const Cube& a, const Cube& b) {
    for (int bit = variables - 1; bit >= 0; --bit)
      if (LiteralRank(a, bit) != LiteralRank(b, bit)) return LiteralRank(a, bit) < LiteralRank(b, bit);
    // Equal cubes must compare false, since std::sort needs a strict ordering.
    return false;
  });
}
