// The cover is kept with a count per row of the cubes covering it, so
// redundancy and a cube's own rows are read off the counts.
#include "logic/heuristic_minimizer.h"

#include "logic/minimizer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr int kMaxRounds = 8;

class Espresso {
 public:
  explicit Espresso(const BooleanFunction& function)
      : f_(function), n_(function.variables), allowed_(function.on), counts_(function.Rows(), 0) {
    for (std::size_t w = 0; w < allowed_.size(); ++w) allowed_[w] |= function.dontCare[w];
  }

  std::vector<Cube> Run() {
    FirstCover();
    Irredundant();
    std::vector<Cube> best = cover_;
    for (int round = 0; round < kMaxRounds; ++round) {
      Reduce();
      ExpandAll();
      Irredundant();
      if (CoverCost(cover_) >= CoverCost(best)) break;
      best = cover_;
    }
    return best;
  }

 private:

  template <typename Visit>
  void ForEachOnRow(const Cube& cube, Visit visit) const {
    ForEachCubeWord(cube, n_, [&](std::size_t w, std::uint64_t mask) {
      for (std::uint64_t bits = f_.on[w] & mask; bits != 0; bits &= bits - 1)
        visit(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      return true;
    });
  }

  void Count(const Cube& cube, int delta) {
    ForEachOnRow(cube, [&](std::size_t r) { counts_[r] += delta; });
  }

  // Raises literals one at a time while the cube stays inside the allowed
  // rows, each time the one that gains the most on-set rows.
  Cube Expand(Cube cube) const {
    for (;;) {
      Cube pick = cube;
      std::size_t gain = 0;
      for (std::uint32_t care = cube.care; care != 0; care &= care - 1) {
        const std::uint32_t bit = care & (~care + 1);
        const Cube raised{cube.care & ~bit, cube.value & ~bit};
        if (!CubeInside(raised, n_, allowed_)) continue;
        const std::size_t rows = CubeCount(raised, n_, f_.on) + 1;
        if (rows > gain) {
          gain = rows;
          pick = raised;
        }
      }
      if (gain == 0) return cube;
      cube = pick;
    }
  }

  // Rows with the fewest allowed neighbours go first: their primes are the
  // likeliest to be essential.
  void FirstCover() {
    std::vector<std::pair<int, std::uint32_t>> rows;
    for (std::size_t w = 0; w < f_.on.size(); ++w)
      for (std::uint64_t bits = f_.on[w]; bits != 0; bits &= bits - 1) {
        const auto row = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        int neighbours = 0;
        for (int b = 0; b < n_; ++b) neighbours += HasRow(allowed_, row ^ (std::uint32_t{1} << b));
        rows.emplace_back(neighbours, row);
      }
    std::stable_sort(rows.begin(), rows.end());
    for (const auto& [neighbours, row] : rows) {
      if (counts_[row] != 0) continue;
      const Cube cube = Expand({(std::uint32_t{1} << n_) - 1, row});
      cover_.push_back(cube);
      Count(cube, +1);
    }
  }

  // Smallest cubes go first: they are the likeliest to be covered by others.
  void Irredundant() {
    std::stable_sort(cover_.begin(), cover_.end(),
                     [](const Cube& a, const Cube& b) { return a.Literals() > b.Literals(); });
    std::vector<Cube> kept;
    for (const Cube& cube : cover_) {
      bool redundant = true;
      ForEachOnRow(cube, [&](std::size_t r) { redundant = redundant && counts_[r] > 1; });
      if (redundant) Count(cube, -1);
      else kept.push_back(cube);
    }
    cover_ = std::move(kept);
  }

  // Each cube shrinks to the supercube of the rows only it covers.
  void Reduce() {
    std::vector<Cube> reduced;
    for (const Cube& cube : cover_) {
      bool any = false;
      Cube shrunk;
      ForEachOnRow(cube, [&](std::size_t r) {
        if (counts_[r] != 1) return;
        const Cube row{(std::uint32_t{1} << n_) - 1, static_cast<std::uint32_t>(r)};
        shrunk = any ? Supercube(shrunk, row) : row;
        any = true;
      });
      Count(cube, -1);
      if (!any) continue;
      Count(shrunk, +1);
      reduced.push_back(shrunk);
    }
    cover_ = std::move(reduced);
  }

  void ExpandAll() {
    for (Cube& cube : cover_) {
      Count(cube, -1);
      cube = Expand(cube);
      Count(cube, +1);
    }
  }

  const BooleanFunction& f_;
  int n_;
  RowSet allowed_;
  std::vector<std::uint32_t> counts_;  // cubes of the cover holding each on-set row
  std::vector<Cube> cover_;
};

}  // namespace

std::vector<Cube> MinimizeHeuristic(const BooleanFunction& function) { return Espresso(function).Run(); }
