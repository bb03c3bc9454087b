// Branch and bound over covering matrices kept as bit sets, rows and
// columns each, so every dominance test is a few word operations.
#include "reference_cover_solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

using Bits = std::vector<std::uint64_t>;

Bits NewBits(std::size_t count, bool set) {
  Bits bits((count + 63) / 64, set ? ~std::uint64_t{0} : 0);
  if (set && count % 64 != 0) bits.back() = (std::uint64_t{1} << (count % 64)) - 1;
  return bits;
}

bool Test(const Bits& bits, std::size_t i) { return (bits[i >> 6] >> (i & 63)) & 1; }
void Set(Bits& bits, std::size_t i) { bits[i >> 6] |= std::uint64_t{1} << (i & 63); }
void Clear(Bits& bits, std::size_t i) { bits[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }

std::size_t CountAnd(const Bits& a, const Bits& b) {
  std::size_t count = 0;
  for (std::size_t w = 0; w < a.size(); ++w) count += static_cast<std::size_t>(std::popcount(a[w] & b[w]));
  return count;
}

// Whether a & mask is a subset of b.
bool SubsetUnder(const Bits& a, const Bits& b, const Bits& mask) {
  for (std::size_t w = 0; w < a.size(); ++w)
    if (a[w] & mask[w] & ~b[w]) return false;
  return true;
}

template <typename Visit>
void ForEachSet(const Bits& bits, Visit visit) {
  for (std::size_t w = 0; w < bits.size(); ++w)
    for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
      visit(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
}

std::vector<std::size_t> Members(const Bits& bits) {
  std::vector<std::size_t> members;
  ForEachSet(bits, [&](std::size_t i) { members.push_back(i); });
  return members;
}

bool Empty(const Bits& bits) {
  return std::all_of(bits.begin(), bits.end(), [](std::uint64_t w) { return w == 0; });
}

}  // namespace

CoverSolver::CoverSolver(std::size_t rows, const std::vector<std::vector<std::uint32_t>>& columnRows,
                         std::vector<std::uint64_t> costs, std::uint64_t productWeight, std::uint64_t workBudget)
    : rowCount_(rows),
      colCount_(columnRows.size()),
      costs_(std::move(costs)),
      productWeight_(productWeight),
      budget_(workBudget) {
  for (std::uint64_t cost : costs_) {
    productPart_.push_back(static_cast<double>(cost / productWeight_));
    literalPart_.push_back(static_cast<double>(cost % productWeight_));
  }
  colRows_.assign(colCount_, NewBits(rowCount_, false));
  rowCols_.assign(rowCount_, NewBits(colCount_, false));
  colRowList_ = columnRows;
  for (std::size_t c = 0; c < colCount_; ++c)
    for (std::uint32_t r : columnRows[c]) {
      Set(colRows_[c], r);
      Set(rowCols_[r], c);
    }
}

std::optional<std::vector<std::size_t>> CoverSolver::Solve() {
  State root{NewBits(rowCount_, true), NewBits(colCount_, true), {}, 0};
  if (!Reduce(root) || exhausted_) return std::nullopt;
  GreedyBound(root, std::vector<double>(costs_.begin(), costs_.end()));
  Search(std::move(root));
  if (exhausted_ || best_ == ~std::uint64_t{0}) return std::nullopt;
  std::sort(bestChosen_.begin(), bestChosen_.end());
  return bestChosen_;
}

bool CoverSolver::Spend(std::uint64_t work) {
  spent_ += work;
  if (spent_ > budget_) exhausted_ = true;
  return !exhausted_;
}

void CoverSolver::Choose(State& state, std::size_t column) const {
  state.chosen.push_back(column);
  state.cost += costs_[column];
  for (std::size_t w = 0; w < state.rows.size(); ++w) state.rows[w] &= ~colRows_[column][w];
  Clear(state.cols, column);
}

// Essentials, then dominance, until nothing changes; false when a row has
// no column left.
bool CoverSolver::Reduce(State& state) {
  for (bool changed = true; changed && !exhausted_;) {
    changed = false;
    if (!ChooseEssentials(state, changed)) return false;
    changed = DropDominatedRows(state) || changed;
    changed = DropDominatedColumns(state) || changed;
  }
  return true;
}

bool CoverSolver::ChooseEssentials(State& state, bool& changed) {
  for (std::size_t r : Members(state.rows)) {
    if (!Test(state.rows, r)) continue;
    Spend(state.cols.size());
    std::size_t count = CountAnd(rowCols_[r], state.cols);
    if (count == 0) return false;
    if (count != 1) continue;
    for (std::size_t w = 0; w < state.cols.size(); ++w)
      if (std::uint64_t word = rowCols_[r][w] & state.cols[w]) {
        Choose(state, w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
        break;
      }
    changed = true;
  }
  return true;
}

// A row whose columns include all of another row's is covered with it.
bool CoverSolver::DropDominatedRows(State& state) {
  std::vector<std::size_t> rows = Members(state.rows);
  std::vector<std::size_t> sizes(rowCount_);
  for (std::size_t r : rows) sizes[r] = CountAnd(rowCols_[r], state.cols);
  std::sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) { return sizes[a] < sizes[b]; });
  bool changed = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!Test(state.rows, rows[i])) continue;
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (!Test(state.rows, rows[j])) continue;
      if (!Spend(state.cols.size())) return changed;
      if (SubsetUnder(rowCols_[rows[i]], rowCols_[rows[j]], state.cols)) {
        Clear(state.rows, rows[j]);
        changed = true;
      }
    }
  }
  return changed;
}

// A column whose rows another column covers as well, at no higher cost.
bool CoverSolver::DropDominatedColumns(State& state) {
  std::vector<std::size_t> cols = Members(state.cols);
  std::vector<std::size_t> sizes(colCount_);
  bool changed = false;
  for (std::size_t c : cols) {
    sizes[c] = CountAnd(colRows_[c], state.rows);
    if (sizes[c] == 0) {
      Clear(state.cols, c);
      changed = true;
    }
  }
  std::erase_if(cols, [&](std::size_t c) { return sizes[c] == 0; });
  // Larger and cheaper columns first: they are the ones that dominate.
  std::sort(cols.begin(), cols.end(), [&](std::size_t a, std::size_t b) {
    return sizes[a] != sizes[b] ? sizes[a] > sizes[b] : costs_[a] < costs_[b];
  });
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (!Test(state.cols, cols[i])) continue;
    for (std::size_t j = i + 1; j < cols.size(); ++j) {
      if (!Test(state.cols, cols[j]) || costs_[cols[i]] > costs_[cols[j]]) continue;
      if (!Spend(state.rows.size())) return changed;
      if (SubsetUnder(colRows_[cols[j]], colRows_[cols[i]], state.rows)) {
        Clear(state.cols, cols[j]);
        changed = true;
      }
    }
  }
  return changed;
}

// Rows that share no column each need a column of their own.
std::uint64_t CoverSolver::LowerBound(const State& state) {
  std::vector<std::size_t> rows = Members(state.rows);
  std::vector<std::size_t> sizes(rowCount_);
  for (std::size_t r : rows) sizes[r] = CountAnd(rowCols_[r], state.cols);
  std::sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) { return sizes[a] < sizes[b]; });
  Bits used = NewBits(colCount_, false);
  std::uint64_t bound = 0;
  for (std::size_t r : rows) {
    Spend(2 * used.size());
    bool disjoint = true;
    for (std::size_t w = 0; w < used.size() && disjoint; ++w) disjoint = (rowCols_[r][w] & state.cols[w] & used[w]) == 0;
    if (!disjoint) continue;
    std::uint64_t cheapest = ~std::uint64_t{0};
    for (std::size_t w = 0; w < used.size(); ++w) used[w] |= rowCols_[r][w] & state.cols[w];
    ForEachSet(rowCols_[r], [&](std::size_t c) {
      if (Test(state.cols, c)) cheapest = std::min(cheapest, costs_[c]);
    });
    bound += cheapest;
  }
  return bound;
}

// The Lagrangian relaxation of the rows' "at least one" constraints under
// one part of the costs: for prices u >= 0 on the rows, sum u + sum over
// columns of min(0, part - u of its rows) is below every cover's total of
// that part. Prices follow the subgradient towards `target`.
CoverSolver::Relaxation CoverSolver::Relax(const State& state, const std::vector<double>& part, double target) {
  Relaxation relaxation;
  std::vector<std::size_t> cols = Members(state.cols);
  // Each row starts at its cheapest share of a column.
  std::vector<double> price(rowCount_, 0.0);
  ForEachSet(state.rows, [&](std::size_t r) { price[r] = std::numeric_limits<double>::max(); });
  for (std::size_t c : cols) {
    const double share = part[c] / static_cast<double>(CountAnd(colRows_[c], state.rows));
    ForEachSet(colRows_[c], [&](std::size_t r) {
      if (Test(state.rows, r)) price[r] = std::min(price[r], share);
    });
  }
  relaxation.price = price;
  std::vector<double> slack(rowCount_);
  double step = 2.0;
  int sinceBetter = 0;
  for (int round = 0; round < 100 && step > 1e-3; ++round) {
    double value = 0;
    std::fill(slack.begin(), slack.end(), 0.0);
    ForEachSet(state.rows, [&](std::size_t r) {
      value += price[r];
      slack[r] = 1;
    });
    for (std::size_t c : cols) {
      const double reduced = Reduced(c, part, price);
      if (reduced >= 0) continue;
      value += reduced;
      for (std::uint32_t r : colRowList_[c]) slack[r] -= 1;
    }
    if (!Spend(cols.size() * 8 + rowCount_)) return relaxation;
    if (value > relaxation.value + 1e-6) {
      relaxation.value = value;
      relaxation.price = price;
      sinceBetter = 0;
    } else if (++sinceBetter == 5) {
      step /= 2;
      sinceBetter = 0;
    }
    double norm = 0;
    ForEachSet(state.rows, [&](std::size_t r) { norm += slack[r] * slack[r]; });
    if (norm == 0 || Rounded(relaxation.value) >= target) break;
    const double move = step * (target - value) / norm;
    ForEachSet(state.rows, [&](std::size_t r) { price[r] = std::max(0.0, price[r] + move * slack[r]); });
  }
  return relaxation;
}

double CoverSolver::Reduced(std::size_t column, const std::vector<double>& part, const std::vector<double>& price) const {
  double reduced = part[column];
  for (std::uint32_t r : colRowList_[column]) reduced -= price[r];
  return reduced;
}

// Parts are whole numbers, so a bound a little under one is that one.
double CoverSolver::Rounded(double bound) { return std::ceil(std::max(bound, 0.0) - 1e-6); }

// Products first: no completion of the node has fewer products than the
// product relaxation says, and when that ties with the best cover, none has
// fewer literals than the literal relaxation says. A column that would lift
// either bound past the best cover cannot be in a better one and is dropped;
// `dropped` tells whether any was.
bool CoverSolver::RelaxationPrunes(State& state, bool& dropped) {
  dropped = false;
  const double products = static_cast<double>(state.cost / productWeight_);
  const double literals = static_cast<double>(state.cost % productWeight_);
  const double bestProducts = static_cast<double>(best_ / productWeight_);
  const double bestLiterals = static_cast<double>(best_ % productWeight_);
  const Relaxation byProducts = Relax(state, productPart_, bestProducts - products);
  if (products + Rounded(byProducts.value) > bestProducts) return true;
  PricedGreedyBound(state, byProducts.price);
  const bool tie = products + Rounded(byProducts.value) == bestProducts;
  Relaxation byLiterals;
  if (tie) {
    byLiterals = Relax(state, literalPart_, bestLiterals - literals);
    if (literals + Rounded(byLiterals.value) >= bestLiterals) return true;
  }
  ForEachSet(Bits(state.cols), [&](std::size_t c) {
    const double withProducts = products + Rounded(byProducts.value + std::max(0.0, Reduced(c, productPart_, byProducts.price)));
    bool drop = withProducts > bestProducts;
    if (!drop && tie && withProducts == bestProducts)
      drop = literals + Rounded(byLiterals.value + std::max(0.0, Reduced(c, literalPart_, byLiterals.price))) >= bestLiterals;
    if (!drop) return;
    Clear(state.cols, c);
    dropped = true;
  });
  return false;
}

// A cover, the column that covers most rows per weight each time; then
// chosen columns whose rows the others cover go, the costliest first.
void CoverSolver::GreedyBound(State state, const std::vector<double>& weight) {
  const std::size_t start = state.chosen.size();
  while (!Empty(state.rows)) {
    std::size_t pick = colCount_;
    double bestRatio = 0;
    ForEachSet(state.cols, [&](std::size_t c) {
      double ratio = static_cast<double>(CountAnd(colRows_[c], state.rows)) / weight[c];
      if (ratio > bestRatio) {
        bestRatio = ratio;
        pick = c;
      }
    });
    Spend(colCount_ * state.rows.size());
    if (pick == colCount_) return;
    Choose(state, pick);
  }
  std::vector<std::size_t> times(rowCount_, 0);
  for (std::size_t c : state.chosen)
    for (std::uint32_t r : colRowList_[c]) ++times[r];
  std::vector<std::size_t> added(state.chosen.begin() + static_cast<std::ptrdiff_t>(start), state.chosen.end());
  std::sort(added.begin(), added.end(), [&](std::size_t a, std::size_t b) { return weight[a] > weight[b]; });
  for (std::size_t c : added) {
    if (!std::all_of(colRowList_[c].begin(), colRowList_[c].end(), [&](std::uint32_t r) { return times[r] > 1; }))
      continue;
    for (std::uint32_t r : colRowList_[c]) --times[r];
    std::erase(state.chosen, c);
    state.cost -= costs_[c];
  }
  if (state.cost < best_) {
    best_ = state.cost;
    bestChosen_ = state.chosen;
  }
}

// The greedy cover again with the columns weighed by their reduced cost
// under a relaxation's prices: a far better cover than by cost alone.
void CoverSolver::PricedGreedyBound(const State& state, const std::vector<double>& price) {
  std::vector<double> weight(colCount_);
  for (std::size_t c = 0; c < colCount_; ++c) weight[c] = std::max(Reduced(c, productPart_, price), 1e-3);
  GreedyBound(state, weight);
}

// The row with the fewest columns left.
std::size_t CoverSolver::BranchRow(const State& state) {
  std::size_t pick = rowCount_;
  std::size_t fewest = ~std::size_t{0};
  ForEachSet(state.rows, [&](std::size_t r) {
    std::size_t count = CountAnd(rowCols_[r], state.cols);
    if (count < fewest) {
      fewest = count;
      pick = r;
    }
  });
  Spend(rowCount_ * state.cols.size() / 64 + 1);
  return pick;
}

void CoverSolver::Search(State state) {
  if (exhausted_) return;
  if (Empty(state.rows)) {
    if (state.cost < best_) {
      best_ = state.cost;
      bestChosen_ = state.chosen;
    }
    return;
  }
  if (state.cost + LowerBound(state) >= best_) return;
  bool dropped = false;
  if (RelaxationPrunes(state, dropped)) return;
  if (dropped) {
    if (Reduce(state)) Search(std::move(state));
    return;
  }
  const std::size_t row = BranchRow(state);
  std::vector<std::size_t> columns;
  ForEachSet(rowCols_[row], [&](std::size_t c) {
    if (Test(state.cols, c)) columns.push_back(c);
  });
  std::vector<std::size_t> covered(colCount_);
  for (std::size_t c : columns) covered[c] = CountAnd(colRows_[c], state.rows);
  std::sort(columns.begin(), columns.end(), [&](std::size_t a, std::size_t b) {
    return covered[a] * costs_[b] > covered[b] * costs_[a];
  });
  for (std::size_t c : columns) {
    State child = state;
    Choose(child, c);
    if (Reduce(child)) Search(std::move(child));
    Clear(state.cols, c);  // later branches leave c out: its covers are searched
    if (exhausted_) return;
  }
}
