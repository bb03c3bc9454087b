// Quine-McCluskey primes and the reference cover.
#include "reference_minimum.h"

#include <set>

#include "logic/minimizer.h"
#include "reference_cover_solver.h"

// Truth-table rows pass through two stages: PlainPrimes merges on-set and don't-care rows into
// cubes, then ReferenceMinimum numbers the on-set rows, makes each cube a weighted column and
// hands the table to CoverSolver. Don't-cares can therefore enlarge a cube but never have to be
// covered. Implicant stands outside that path and checks a single cube by scanning the rows.
bool Implicant(const Cube& cube, const BooleanFunction& function) {
  for (std::uint32_t row = 0; row < function.Rows(); ++row)
    if (cube.Covers(row) && !HasRow(function.on, row) && !HasRow(function.dontCare, row)) return false;
  return true;
}

// Quine-McCluskey: the implicants with one more free variable come from
// pairs that differ in one literal; those never merged are the primes.
std::vector<Cube> PlainPrimes(const BooleanFunction& function) {
  using Key = std::pair<std::uint32_t, std::uint32_t>;  // care, value
  const std::uint32_t all = (std::uint32_t{1} << function.variables) - 1;
  std::set<Key> level;
  for (std::uint32_t row = 0; row < function.Rows(); ++row)
    if (HasRow(function.on, row) || HasRow(function.dontCare, row)) level.insert({all, row});
  std::vector<Cube> primes;
  while (!level.empty()) {
    std::set<Key> next;
    std::set<Key> merged;
    for (const auto& [care, value] : level)
      for (std::uint32_t bits = care; bits != 0; bits &= bits - 1) {
        // Isolates the lowest set bit: bits 0b110 gives 0b010.
        const std::uint32_t bit = bits & (~bits + 1);
        // Both partners find each other, so {7,2} and {7,3} each yield {6,2}; the set keeps one.
        if (!level.count({care, value ^ bit})) continue;
        next.insert({care & ~bit, value & ~bit});
        merged.insert({care, value});
      }
    for (const auto& [care, value] : level) {
      if (merged.count({care, value})) continue;
      const Cube cube{care, value};
      bool holdsOn = false;
      for (std::uint32_t row = 0; row < function.Rows() && !holdsOn; ++row)
        holdsOn = cube.Covers(row) && HasRow(function.on, row);
      // A prime made only of don't-cares would be a column covering nothing, so it is dropped.
      if (holdsOn) primes.push_back(cube);
    }
    level = std::move(next);
  }
  return primes;
}

std::optional<std::pair<std::size_t, long>> ReferenceMinimum(const BooleanFunction& function) {
  const std::vector<Cube> primes = PlainPrimes(function);
  std::vector<std::uint32_t> rowNumber(function.Rows());
  std::size_t rows = 0;
  // On-set rows 1, 4 and 6 become 0, 1 and 2, as the solver needs indices below `rows`.
  for (std::uint32_t row = 0; row < function.Rows(); ++row)
    if (HasRow(function.on, row)) rowNumber[row] = static_cast<std::uint32_t>(rows++);
  std::vector<std::vector<std::uint32_t>> columnRows(primes.size());
  constexpr std::uint64_t kProductWeight = std::uint64_t{1} << 24;
  std::vector<std::uint64_t> costs;
  for (std::size_t c = 0; c < primes.size(); ++c) {
    // One product outweighs the literals while their total stays below 2^24: two products with 9
    // literals beat three with 3.
    costs.push_back(kProductWeight + static_cast<std::uint64_t>(primes[c].Literals()));
    for (std::uint32_t row = 0; row < function.Rows(); ++row)
      if (HasRow(function.on, row) && primes[c].Covers(row)) columnRows[c].push_back(rowNumber[row]);
  }
  std::optional<std::vector<std::size_t>> chosen = CoverSolver(rows, columnRows, costs, kProductWeight, 20'000'000'000).Solve();
  // Each on-set row lies in some prime, so an empty result here means the budget ran out.
  if (!chosen) return std::nullopt;
  std::vector<Cube> cover;
  for (std::size_t c : *chosen) cover.push_back(primes[c]);
  return CoverCost(cover);
}

