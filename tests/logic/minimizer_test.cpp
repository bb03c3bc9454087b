// The minimiser against known minimal forms and against the tests' own
// exact cover over primes found by plain enumeration.
#include "logic/minimizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "logic/heuristic_minimizer.h"
#include "reference_minimum.h"

namespace {

BooleanFunction FromRule(int variables, const std::function<int(std::uint32_t)>& rule) {
  BooleanFunction function{variables, EmptyRows(variables), EmptyRows(variables)};
  for (std::uint32_t row = 0; row < function.Rows(); ++row) {
    const int value = rule(row);
    if (value == 1) AddRow(function.on, row);
    if (value == 2) AddRow(function.dontCare, row);
  }
  return function;
}

int Bit(std::uint32_t row, int b) { return (row >> b) & 1; }

struct Textbook {
  const char* name;
  int variables;
  std::function<int(std::uint32_t)> rule;
  std::size_t products;
  long literals;
};

TEST(MinimizerTest, TextbookFunctionsReachTheirKnownMinimum) {
  const Textbook cases[] = {
      // AB + AC + BC
      {"majority of three", 3, [](std::uint32_t r) { return Bit(r, 0) + Bit(r, 1) + Bit(r, 2) >= 2; }, 3, 6},
      // A1 B1' + A0 B1' B0' + A1 A0 B0' (A1 A0 B1 B0 from the top bit down)
      {"2-bit greater", 4, [](std::uint32_t r) { return (r >> 2) > (r & 3); }, 3, 8},
      {"2-bit less", 4, [](std::uint32_t r) { return (r >> 2) < (r & 3); }, 3, 8},
      // one product of four literals per equal pair
      {"2-bit equal", 4, [](std::uint32_t r) { return (r >> 2) == (r & 3); }, 4, 16},
      // segment a of a BCD digit, 10 to 15 don't care: A + C + B D + B' D'
      {"seven-segment a", 4,
       [](std::uint32_t r) { return r >= 10 ? 2 : (r != 1 && r != 4) ? 1 : 0; }, 4, 6},
      // every minterm of odd weight, none adjacent
      {"XOR of four", 4, [](std::uint32_t r) { return (Bit(r, 0) ^ Bit(r, 1) ^ Bit(r, 2) ^ Bit(r, 3)); }, 8, 32},
      {"constant 0", 3, [](std::uint32_t) { return 0; }, 0, 0},
      {"constant 1", 3, [](std::uint32_t) { return 1; }, 1, 0},
  };
  for (const Textbook& test : cases) {
    SCOPED_TRACE(test.name);
    const BooleanFunction function = FromRule(test.variables, test.rule);
    const MinimalCover cover = Minimize(function);
    EXPECT_TRUE(cover.exact);
    EXPECT_TRUE(CoverMatches(cover.cubes, function));
    EXPECT_EQ(CoverCost(cover.cubes), (std::pair<std::size_t, long>{test.products, test.literals}));
  }
}

// Seeded random functions of 1 to 10 inputs, densities from sparse to
// dense, a fifth with don't-cares: every result matches its function, up
// to 8 inputs every one is exact, and every exact one equals the reference
// minimum (the reference may take seconds; it gives up only on covers the
// program does not prove either).
TEST(MinimizerTest, RandomFunctionsMatchTheReferenceMinimum) {
  std::mt19937 random(17);
  int exact = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int variables = 1 + trial % 10;
    const double density = std::uniform_real_distribution<>(0.05, 0.95)(random);
    const bool withDontCares = trial % 5 == 0;
    std::bernoulli_distribution on(density);
    std::bernoulli_distribution dontCare(0.15);
    const BooleanFunction function = FromRule(variables, [&](std::uint32_t) {
      return withDontCares && dontCare(random) ? 2 : on(random) ? 1 : 0;
    });
    SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(variables) + " inputs");
    // Up to 8 inputs the search finishes in milliseconds; the longer limit
    // keeps a loaded or instrumented machine from turning it heuristic.
    const MinimalCover cover = Minimize(function, ExactLimits{.timeLimitMs = variables <= 8 ? 30000 : 1000});
    ASSERT_TRUE(CoverMatches(cover.cubes, function));
    EXPECT_TRUE(cover.exact || variables > 8);
    exact += cover.exact;
    if (!cover.exact) continue;
    const std::optional<std::pair<std::size_t, long>> reference = ReferenceMinimum(function);
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(CoverCost(cover.cubes), *reference);
  }
  std::printf("%d of 200 exact, each confirmed by the reference\n", exact);
}

// Past the exact method's reach the heuristic still gives a cover of primes.
TEST(MinimizerTest, HeuristicCoverIsMadeOfPrimesAndMatches) {
  std::mt19937 random(5);
  for (int variables : {5, 9, 12}) {
    SCOPED_TRACE(variables);
    std::bernoulli_distribution on(0.6);
    const BooleanFunction function = FromRule(variables, [&](std::uint32_t) { return on(random) ? 1 : 0; });
    const std::vector<Cube> cover = MinimizeHeuristic(function);
    EXPECT_TRUE(CoverMatches(cover, function));
    for (const Cube& cube : cover)
      for (std::uint32_t bits = cube.care; bits != 0; bits &= bits - 1) {
        const std::uint32_t bit = bits & (~bits + 1);
        EXPECT_FALSE(Implicant({cube.care & ~bit, cube.value & ~bit}, function));
      }
  }
}

TEST(MinimizerTest, ExactMethodStopsAtItsLimits) {
  const BooleanFunction parity = FromRule(12, [](std::uint32_t r) { return std::popcount(r) % 2; });
  EXPECT_FALSE(MinimizeExact(parity, ExactLimits{.maxPrimes = 100}).found);
  const MinimalCover cover = Minimize(parity, ExactLimits{.maxPrimes = 100});
  EXPECT_FALSE(cover.exact);
  EXPECT_EQ(cover.cubes.size(), 2048u);  // parity has no larger implicant than a row
  // The limit holds from the start, the relaxation included.
  const BooleanFunction majority = FromRule(5, [](std::uint32_t r) { return std::popcount(r) >= 3; });
  EXPECT_FALSE(MinimizeExact(majority, ExactLimits{.timeLimitMs = 0}).found);
  EXPECT_TRUE(MinimizeExact(majority).proved);
  const BooleanFunction wide = FromRule(15, [](std::uint32_t r) { return r % 3 == 0; });
  EXPECT_FALSE(MinimizeExact(wide).found);
}

}  // namespace
