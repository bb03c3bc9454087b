// Plain prime enumeration and the reference cover.
#include "reference_minimum.h"

#include "logic/minimizer.h"
#include "reference_cover_solver.h"

bool Implicant(const Cube& cube, const BooleanFunction& function) {
  for (std::uint32_t row = 0; row < function.Rows(); ++row)
    if (cube.Covers(row) && !HasRow(function.on, row) && !HasRow(function.dontCare, row)) return false;
  return true;
}

std::vector<Cube> PlainPrimes(const BooleanFunction& function) {
  std::vector<Cube> primes;
  const std::uint32_t all = (std::uint32_t{1} << function.variables) - 1;
  for (std::uint32_t care = 0; care <= all; ++care)
    for (std::uint32_t value = care;; value = (value - 1) & care) {
      const Cube cube{care, value};
      bool holdsOn = false;
      for (std::uint32_t row = 0; row < function.Rows() && !holdsOn; ++row)
        holdsOn = cube.Covers(row) && HasRow(function.on, row);
      bool prime = holdsOn && Implicant(cube, function);
      for (std::uint32_t bits = care; bits != 0 && prime; bits &= bits - 1) {
        const std::uint32_t bit = bits & (~bits + 1);
        prime = !Implicant({care & ~bit, value & ~bit}, function);
      }
      if (prime) primes.push_back(cube);
      if (value == 0) break;
    }
  return primes;
}

std::optional<std::pair<std::size_t, long>> ReferenceMinimum(const BooleanFunction& function) {
  const std::vector<Cube> primes = PlainPrimes(function);
  std::vector<std::uint32_t> rowNumber(function.Rows());
  std::size_t rows = 0;
  for (std::uint32_t row = 0; row < function.Rows(); ++row)
    if (HasRow(function.on, row)) rowNumber[row] = static_cast<std::uint32_t>(rows++);
  std::vector<std::vector<std::uint32_t>> columnRows(primes.size());
  std::vector<std::uint64_t> costs;
  for (std::size_t c = 0; c < primes.size(); ++c) {
    costs.push_back((std::uint64_t{1} << 24) + static_cast<std::uint64_t>(primes[c].Literals()));
    for (std::uint32_t row = 0; row < function.Rows(); ++row)
      if (HasRow(function.on, row) && primes[c].Covers(row)) columnRows[c].push_back(rowNumber[row]);
  }
  std::optional<std::vector<std::size_t>> chosen = CoverSolver(rows, columnRows, costs, 40'000'000).Solve();
  if (!chosen) return std::nullopt;
  std::vector<Cube> cover;
  for (std::size_t c : *chosen) cover.push_back(primes[c]);
  return CoverCost(cover);
}

