// Cube table: digit b of a cube's index in base 3 is 0 or 1 for a literal
// of variable b and 2 for a free variable, so a cube's two halves along its
// lowest free variable have smaller indices and are settled before it.
#include "logic/exact_minimizer.h"

#include <bit>
#include <chrono>

#include "logic/cover_ilp.h"

namespace {

// Table values: not an implicant, an implicant of don't-cares only, an
// implicant holding an on-set row.
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kDontCaresOnly = 1;
constexpr std::uint8_t kHoldsOn = 3;

// Counts in base 3 over n digits.
struct TernaryCounter {
  explicit TernaryCounter(int n) : digits(n, 0) {}
  void Next() {
    for (std::uint8_t& digit : digits) {
      if (++digit < 3) return;
      digit = 0;
    }
  }
  std::vector<std::uint8_t> digits;
};

std::vector<std::size_t> PowersOfThree(int n) {
  std::vector<std::size_t> powers(n + 1, 1);
  for (int b = 1; b <= n; ++b) powers[b] = powers[b - 1] * 3;
  return powers;
}

std::vector<std::uint8_t> ImplicantTable(const BooleanFunction& function, const std::vector<std::size_t>& powers) {
  const int n = function.variables;
  std::vector<std::uint8_t> table(powers[n]);
  TernaryCounter counter(n);
  for (std::size_t index = 0; index < table.size(); ++index, counter.Next()) {
    int freeBit = -1;
    std::uint32_t row = 0;
    for (int b = n - 1; b >= 0; --b) {
      if (counter.digits[b] == 2) freeBit = b;
      row |= std::uint32_t{counter.digits[b] == 1} << b;
    }
    if (freeBit >= 0) {
      const std::uint8_t low = table[index - 2 * powers[freeBit]];
      const std::uint8_t high = table[index - powers[freeBit]];
      table[index] = low != kNone && high != kNone ? low | high : kNone;
    } else {
      table[index] = HasRow(function.on, row) ? kHoldsOn : HasRow(function.dontCare, row) ? kDontCaresOnly : kNone;
    }
  }
  return table;
}

// Columns: the primes; rows: the on-set rows; a product costs more than
// any total of literals, so fewer products always win.
double CubeCost(const Cube& cube, int variables) {
  return static_cast<double>((variables + 1) << variables) + cube.Literals();
}

// The on-set rows, numbered in order, that each prime covers; false past
// `maxEntries` incidences.
bool CoverMatrix(const BooleanFunction& function, const std::vector<Cube>& primes, std::size_t maxEntries,
                 std::vector<std::vector<std::uint32_t>>& columnRows, std::size_t& rows) {
  std::vector<std::uint32_t> rowNumber(function.Rows(), 0);
  rows = 0;
  for (std::uint32_t r = 0; r < function.Rows(); ++r)
    if (HasRow(function.on, r)) rowNumber[r] = static_cast<std::uint32_t>(rows++);
  std::size_t entries = 0;
  columnRows.assign(primes.size(), {});
  for (std::size_t c = 0; c < primes.size(); ++c) {
    entries += CubeCount(primes[c], function.variables, function.on);
    if (entries > maxEntries) return false;
    ForEachCubeWord(primes[c], function.variables, [&](std::size_t w, std::uint64_t mask) {
      for (std::uint64_t bits = function.on[w] & mask; bits != 0; bits &= bits - 1)
        columnRows[c].push_back(rowNumber[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))]);
      return true;
    });
  }
  return true;
}

}  // namespace

std::optional<std::vector<Cube>> PrimeImplicants(const BooleanFunction& function, std::size_t maxPrimes) {
  const int n = function.variables;
  if (n > kMaxExactVariables) return std::nullopt;
  const std::vector<std::size_t> powers = PowersOfThree(n);
  const std::vector<std::uint8_t> table = ImplicantTable(function, powers);
  std::vector<Cube> primes;
  TernaryCounter counter(n);
  for (std::size_t index = 0; index < table.size(); ++index, counter.Next()) {
    if (table[index] != kHoldsOn) continue;
    Cube cube;
    bool prime = true;
    for (int b = 0; b < n && prime; ++b) {
      const std::uint8_t digit = counter.digits[b];
      if (digit == 2) continue;
      cube.care |= std::uint32_t{1} << b;
      cube.value |= std::uint32_t{digit} << b;
      prime = table[index + (2 - digit) * powers[b]] == kNone;
    }
    if (!prime) continue;
    if (primes.size() == maxPrimes) return std::nullopt;
    primes.push_back(cube);
  }
  return primes;
}

ExactAttempt MinimizeExact(const BooleanFunction& function, const ExactLimits& limits) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.timeLimitMs);
  ExactAttempt attempt;
  std::optional<std::vector<Cube>> primes = PrimeImplicants(function, limits.maxPrimes);
  if (!primes) return attempt;
  std::vector<std::vector<std::uint32_t>> columnRows;
  std::size_t rows = 0;
  if (!CoverMatrix(function, *primes, limits.maxMatrixEntries, columnRows, rows)) return attempt;
  std::vector<double> costs;
  for (const Cube& prime : *primes) costs.push_back(CubeCost(prime, function.variables));
  CoverSolution solution = SolveCover(rows, columnRows, costs, deadline);
  attempt.found = solution.proved || !solution.chosen.empty();
  attempt.proved = solution.proved;
  for (std::size_t c : solution.chosen) attempt.cubes.push_back((*primes)[c]);
  return attempt;
}
