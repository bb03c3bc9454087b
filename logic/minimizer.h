// Two-level minimisation of one function: exact when it finishes within
// its limits, else heuristic; the result says which. Covers are sorted
// for printing, and a cover is checked against its function.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "logic/boolean_function.h"
#include "logic/exact_minimizer.h"

struct MinimalCover {
  std::vector<Cube> cubes;
  bool exact = false;
};

/// A sum of products of the function: a proved minimum when the exact
/// method finishes within `limits`, otherwise the heuristic's cover.
MinimalCover Minimize(const BooleanFunction& function, const ExactLimits& limits = {});

/// Products, then literals: the order in which covers compare.
std::pair<std::size_t, long> CoverCost(const std::vector<Cube>& cubes);

/// The function's complement: on-set and off-set swapped, the same don't-cares.
BooleanFunction Complement(const BooleanFunction& function);

/// Whether the cover holds every on-set row and nothing of the off-set.
bool CoverMatches(const std::vector<Cube>& cubes, const BooleanFunction& function);

/// Printing order: variables from the highest row bit down (the first
/// input first), a plain literal before its complement before none.
void SortCubes(std::vector<Cube>& cubes, int variables);
