// Row sets and cubes: the low six row bits select a bit in a word, the
// others the word, so a cube is one mask applied to a set of words.
#include "logic/boolean_function.h"

#include <bit>

namespace {

// Bit j of kLowBits[b] is bit b of j.
constexpr std::uint64_t kLowBits[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                       0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// Three variables have 8 rows, giving (1 << 8) - 1 = 0xFF. Six would need a shift by 64, which is
// undefined, so full words are a separate case.
std::uint64_t ExistingRowsMask(int variables) {
  return variables >= 6 ? ~std::uint64_t{0} : (std::uint64_t{1} << (std::size_t{1} << variables)) - 1;
}

}  // namespace

std::uint64_t LowRowBits(int bit) { return kLowBits[bit]; }

int Cube::Literals() const { return std::popcount(care); }

RowSet EmptyRows(int variables) {
  // Eight variables take 1 << 2 = 4 words.
  return RowSet(variables <= 6 ? 1 : std::size_t{1} << (variables - 6), 0);
}

RowSet AllRows(int variables) {
  RowSet rows(EmptyRows(variables).size(), ~std::uint64_t{0});
  rows[0] &= ExistingRowsMask(variables);
  return rows;
}

bool HasRow(const RowSet& rows, std::uint32_t row) { return (rows[row >> 6] >> (row & 63)) & 1; }

void AddRow(RowSet& rows, std::uint32_t row) { rows[row >> 6] |= std::uint64_t{1} << (row & 63); }

std::size_t CountRows(const RowSet& rows) {
  std::size_t count = 0;
  for (std::uint64_t word : rows) count += static_cast<std::size_t>(std::popcount(word));
  return count;
}

std::uint64_t CubeWordMask(const Cube& cube, int variables) {
  std::uint64_t mask = ExistingRowsMask(variables);
  // Only literals on the low six variables shape the mask; ForEachCubeWord handles higher ones by
  // choosing words. With three variables, care 101 and value 001 (binary) give 0xFF & 0xAA & 0x0F
  // = 0x0A, rows 1 and 3.
  for (int b = 0; b < 6 && b < variables; ++b)
    if ((cube.care >> b) & 1) mask &= (cube.value >> b) & 1 ? kLowBits[b] : ~kLowBits[b];
  return mask;
}

bool CubeInside(const Cube& cube, int variables, const RowSet& rows) {
  bool inside = true;
  ForEachCubeWord(cube, variables, [&](std::size_t w, std::uint64_t mask) {
    // Returning false ends the walk at the first word lacking a row of the cube.
    inside = (rows[w] & mask) == mask;
    return inside;
  });
  return inside;
}

std::size_t CubeCount(const Cube& cube, int variables, const RowSet& rows) {
  std::size_t count = 0;
  ForEachCubeWord(cube, variables, [&](std::size_t w, std::uint64_t mask) {
    count += static_cast<std::size_t>(std::popcount(rows[w] & mask));
    return true;
  });
  return count;
}

RowSet CoverRows(const std::vector<Cube>& cubes, int variables) {
  RowSet rows = EmptyRows(variables);
  for (const Cube& cube : cubes)
    ForEachCubeWord(cube, variables, [&](std::size_t w, std::uint64_t mask) {
      rows[w] |= mask;
      return true;
    });
  return rows;
}

Cube Supercube(const Cube& a, const Cube& b) {
  // A literal survives only if both cubes have it with the same sign. With care 11 in both and
  // values 01 and 11, bit 1 differs, leaving care 01 and value 01.
  const std::uint32_t care = a.care & b.care & ~(a.value ^ b.value);
  return {care, a.value & care};
}
