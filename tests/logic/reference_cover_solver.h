// The tests' own exact set cover, written apart from the program's: essential
// columns, row and column dominance, then branch and bound with bounds from
// rows that share no column and from a Lagrangian relaxation. It gives the
// minimum the program's minimiser must match; the work is counted and a
// search past its budget gives up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class CoverSolver {
 public:
  /// `columnRows[c]` lists the rows column c covers (each below `rows`);
  /// a column costs `productWeight` for its product plus its literals,
  /// fewer than `productWeight`.
  CoverSolver(std::size_t rows, const std::vector<std::vector<std::uint32_t>>& columnRows,
              std::vector<std::uint64_t> costs, std::uint64_t productWeight, std::uint64_t workBudget);

  /// The chosen columns of a cheapest cover, or nothing when the rows
  /// cannot be covered or the budget ran out.
  std::optional<std::vector<std::size_t>> Solve();

 private:
  using Bits = std::vector<std::uint64_t>;
  struct State {
    Bits rows;  // rows still to cover
    Bits cols;  // columns still to choose from
    std::vector<std::size_t> chosen;
    std::uint64_t cost = 0;
  };

  void Search(State state);
  bool Reduce(State& state);
  bool ChooseEssentials(State& state, bool& changed);
  bool DropDominatedRows(State& state);
  bool DropDominatedColumns(State& state);
  void Choose(State& state, std::size_t column) const;
  std::uint64_t LowerBound(const State& state);
  struct Relaxation {
    double value = 0;
    std::vector<double> price;  // the best prices found, one per row
  };
  Relaxation Relax(const State& state, const std::vector<double>& part, double target);
  double Reduced(std::size_t column, const std::vector<double>& part, const std::vector<double>& price) const;
  static double Rounded(double bound);
  bool RelaxationPrunes(State& state, bool& dropped);
  void GreedyBound(State state, const std::vector<double>& weight);
  void PricedGreedyBound(const State& state, const std::vector<double>& price);
  std::size_t BranchRow(const State& state);
  bool Spend(std::uint64_t work);

  std::size_t rowCount_;
  std::size_t colCount_;
  std::vector<Bits> colRows_;  // over rows
  std::vector<Bits> rowCols_;  // over columns
  std::vector<std::vector<std::uint32_t>> colRowList_;
  std::vector<std::uint64_t> costs_;
  std::uint64_t productWeight_;
  std::vector<double> productPart_;  // 1 a column
  std::vector<double> literalPart_;
  std::uint64_t budget_;
  std::uint64_t spent_ = 0;
  bool exhausted_ = false;
  std::uint64_t best_ = ~std::uint64_t{0};
  std::vector<std::size_t> bestChosen_;
};
