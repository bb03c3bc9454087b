// Boolean functions as the minimiser works on them: a set of rows (one bit
// per input combination) for the on-set and the don't-cares, and cubes,
// the products of literals, with word-wide walks over the rows they cover.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Row r is bit r % 64 of word r / 64; row bit b is variable b.
using RowSet = std::vector<std::uint64_t>;

inline constexpr int kMaxVariables = 20;

/// A product of literals: variable b appears when bit b of `care` is set,
/// uncomplemented when bit b of `value` is set too.
struct Cube {
  std::uint32_t care = 0;
  std::uint32_t value = 0;

  int Literals() const;
  bool Covers(std::uint32_t row) const { return (row & care) == value; }
  bool operator==(const Cube&) const = default;
};

struct BooleanFunction {
  int variables = 0;
  RowSet on;
  RowSet dontCare;  // rows where either value will do; never on-set rows

  std::size_t Rows() const { return std::size_t{1} << variables; }
};

/// Bit j is bit `bit` (0 to 5) of j: the rows of a word where that row bit is set.
std::uint64_t LowRowBits(int bit);

/// An empty row set for `variables` variables (at least one word).
RowSet EmptyRows(int variables);
/// The rows that exist: all of them, the tail of a single word cleared.
RowSet AllRows(int variables);
bool HasRow(const RowSet& rows, std::uint32_t row);
void AddRow(RowSet& rows, std::uint32_t row);
std::size_t CountRows(const RowSet& rows);

/// Calls visit(word, mask) for every word holding rows of the cube, `mask`
/// selecting the cube's rows in that word, until a visit returns false.
template <typename Visit>
void ForEachCubeWord(const Cube& cube, int variables, Visit visit);

/// The rows of a cube in a word whose index bits match it.
std::uint64_t CubeWordMask(const Cube& cube, int variables);

/// Whether every row of the cube is in `rows`.
bool CubeInside(const Cube& cube, int variables, const RowSet& rows);
/// How many rows of the cube are in `rows`.
std::size_t CubeCount(const Cube& cube, int variables, const RowSet& rows);
/// The rows covered by any cube of the list.
RowSet CoverRows(const std::vector<Cube>& cubes, int variables);
/// The smallest cube holding both.
Cube Supercube(const Cube& a, const Cube& b);

template <typename Visit>
void ForEachCubeWord(const Cube& cube, int variables, Visit visit) {
  const std::uint64_t mask = CubeWordMask(cube, variables);
  if (variables <= 6) {
    visit(std::size_t{0}, mask);
    return;
  }
  const std::uint32_t highCare = cube.care >> 6;
  const std::uint32_t highValue = cube.value >> 6;
  const std::uint32_t freeWords = ~highCare & ((std::uint32_t{1} << (variables - 6)) - 1);
  for (std::uint32_t s = freeWords;; s = (s - 1) & freeWords) {
    if (!visit(std::size_t{highValue | s}, mask) || s == 0) break;
  }
}
