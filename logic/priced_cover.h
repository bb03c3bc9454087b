// A quick cover for the exact method's integer program: columns taken
// greedily by rows gained per weight, the weights from the relaxation, so
// the columns it leans on come first. It is the branch and bound's first
// incumbent and what is printed when the proof runs out of time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Column indices of a cover of `rows` rows: each time the column with the
/// most uncovered rows per weight, then, costliest first, every column whose
/// rows the others cover is dropped. Empty when some row has no column.
std::vector<std::size_t> PricedGreedyCover(std::size_t rows, const std::vector<std::vector<std::uint32_t>>& columnRows,
                                           const std::vector<double>& weights, const std::vector<double>& costs);
