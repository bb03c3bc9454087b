// The covering step of exact minimisation as a 0-1 integer program solved
// by GLPK: one binary variable per column, one "at least one" row per row
// to cover, the columns' costs as the objective.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

struct CoverSolution {
  std::vector<std::size_t> chosen;  // empty when no cover was found
  bool proved = false;              // the cover is a cheapest one
};

/// A cheapest cover of `rows` rows by the columns; when the deadline
/// ends the search first, the best cover found so far, not proved.
CoverSolution SolveCover(std::size_t rows, const std::vector<std::vector<std::uint32_t>>& columnRows,
                         const std::vector<double>& costs, std::chrono::steady_clock::time_point deadline);
