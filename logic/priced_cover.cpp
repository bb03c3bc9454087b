// Lazy greedy: a column's count of uncovered rows only falls, so a column
// popped from the heap with a fresh count still at least the next best
// ratio is the best one, and the rest need no recount.
#include "logic/priced_cover.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace {

// Builds a cover greedily from a heap of possibly outdated gain-per-weight ratios, returning
// column indices in the order taken. PricedGreedyCover then counts how often each row is covered
// and drops columns the others make unnecessary. Weights steer the picking and must be positive,
// as they divide; costs steer only the dropping.
std::vector<std::size_t> GreedyColumns(std::size_t rows, const std::vector<std::vector<std::uint32_t>>& columnRows,
                                       const std::vector<double>& weights) {
  std::vector<bool> covered(rows, false);
  std::size_t left = rows;
  const auto uncovered = [&](std::size_t c) {
    return static_cast<double>(std::count_if(columnRows[c].begin(), columnRows[c].end(),
                                             [&](std::uint32_t r) { return !covered[r]; }));
  };
  std::priority_queue<std::pair<double, std::size_t>> heap;
  for (std::size_t c = 0; c < columnRows.size(); ++c)
    if (!columnRows[c].empty()) heap.emplace(uncovered(c) / weights[c], c);
  std::vector<std::size_t> chosen;
  while (left > 0 && !heap.empty()) {
    const std::size_t c = heap.top().second;
    heap.pop();
    const double gain = uncovered(c);
    // Covered rows stay covered, so a column without gain can be discarded for good.
    if (gain == 0) continue;
    // A column queued at 6/2 = 3 that now gains 2 rows has ratio 1; if the next entry shows 2, it
    // goes back with 1.
    if (!heap.empty() && gain / weights[c] < heap.top().first) {
      heap.emplace(gain / weights[c], c);
      continue;
    }
    chosen.push_back(c);
    // Subtracting before marking counts each row once.
    for (std::uint32_t r : columnRows[c]) left -= !covered[r], covered[r] = true;
  }
  // A partial choice is no cover, so callers get an empty list.
  if (left > 0) chosen.clear();
  return chosen;
}

}  // namespace

std::vector<std::size_t> PricedGreedyCover(std::size_t rows, const std::vector<std::vector<std::uint32_t>>& columnRows,
                                           const std::vector<double>& weights, const std::vector<double>& costs) {
  std::vector<std::size_t> chosen = GreedyColumns(rows, columnRows, weights);
  std::vector<std::uint32_t> times(rows, 0);
  for (std::size_t c : chosen)
    for (std::uint32_t r : columnRows[c]) ++times[r];
  std::stable_sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
  std::vector<std::size_t> kept;
  for (std::size_t c : chosen) {
    const bool redundant =
        std::all_of(columnRows[c].begin(), columnRows[c].end(), [&](std::uint32_t r) { return times[r] > 1; });
    if (!redundant) {
      kept.push_back(c);
      continue;
    }
    // Lowering the counts at once stops two columns that rely on each other from both being
    // dropped.
    for (std::uint32_t r : columnRows[c]) --times[r];
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}
