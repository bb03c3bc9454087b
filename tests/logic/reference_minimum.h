// The tests' own minimum of a function: primes found by Quine-McCluskey
// merging, covered by the tests' own exact set cover. Written apart
// from the program's minimiser so that the two can be compared.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "logic/boolean_function.h"

/// Whether every row of the cube is an on-set row or a don't-care.
bool Implicant(const Cube& cube, const BooleanFunction& function);

/// Every prime implicant holding an on-set row.
std::vector<Cube> PlainPrimes(const BooleanFunction& function);

/// The fewest products and then literals of a sum of products of the
/// function, or nothing when the search runs past its budget.
std::optional<std::pair<std::size_t, long>> ReferenceMinimum(const BooleanFunction& function);
