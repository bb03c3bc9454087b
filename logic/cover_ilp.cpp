// GLPK runs with its terminal output off. The relaxation is solved first
// under the deadline, then the branch and bound from its basis with the
// time that is left, so the limit holds for the whole search; only an
// optimal status counts as proved. A greedy cover by the relaxation's
// reduced costs is the search's first incumbent, so a good cover is there
// even when the proof runs out of time.
#include "logic/cover_ilp.h"

#include <glpk.h>

#include <algorithm>
#include <memory>

#include "logic/priced_cover.h"

namespace {

struct ProblemDeleter {
  void operator()(glp_prob* problem) const { glp_delete_prob(problem); }
};

void LoadMatrix(glp_prob* problem, std::size_t rows, const std::vector<std::vector<std::uint32_t>>& columnRows,
                const std::vector<double>& costs) {
  glp_set_obj_dir(problem, GLP_MIN);
  glp_add_rows(problem, static_cast<int>(rows));
  for (std::size_t r = 1; r <= rows; ++r) glp_set_row_bnds(problem, static_cast<int>(r), GLP_LO, 1.0, 0.0);
  glp_add_cols(problem, static_cast<int>(columnRows.size()));
  std::vector<int> rowIndex{0};
  std::vector<int> colIndex{0};
  std::vector<double> values{0.0};
  for (std::size_t c = 0; c < columnRows.size(); ++c) {
    const int column = static_cast<int>(c + 1);
    glp_set_col_kind(problem, column, GLP_BV);
    glp_set_obj_coef(problem, column, costs[c]);
    for (std::uint32_t r : columnRows[c]) {
      rowIndex.push_back(static_cast<int>(r + 1));
      colIndex.push_back(column);
      values.push_back(1.0);
    }
  }
  glp_load_matrix(problem, static_cast<int>(values.size() - 1), rowIndex.data(), colIndex.data(), values.data());
}

// Milliseconds until the deadline, none once it has passed.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

bool SolveRelaxation(glp_prob* problem, std::chrono::steady_clock::time_point deadline) {
  glp_smcp parameters;
  glp_init_smcp(&parameters);
  parameters.msg_lev = GLP_MSG_OFF;
  parameters.presolve = GLP_ON;
  parameters.tm_lim = MillisecondsLeft(deadline);
  return parameters.tm_lim > 0 && glp_simplex(problem, &parameters) == 0 && glp_get_status(problem) == GLP_OPT;
}

// A column weighs what taking it adds to the relaxation: its cost times
// the part of it the relaxation leaves out, plus its reduced cost, plus a
// thousandth of its cost so that none is free.
std::vector<std::size_t> RelaxationGreedyCover(glp_prob* problem, std::size_t rows,
                                               const std::vector<std::vector<std::uint32_t>>& columnRows,
                                               const std::vector<double>& costs) {
  std::vector<double> weights;
  for (std::size_t c = 0; c < columnRows.size(); ++c) {
    const int column = static_cast<int>(c + 1);
    const double leftOut = 1.0 - glp_get_col_prim(problem, column);
    weights.push_back(costs[c] * (leftOut + 1e-3) + std::max(glp_get_col_dual(problem, column), 0.0));
  }
  return PricedGreedyCover(rows, columnRows, weights, costs);
}

// What the branch and bound's callback needs: the cover to offer once, in
// GLPK's one-based column values, and the deadline it stops the search at.
struct SearchHelp {
  std::vector<double> firstCover;
  bool offered = false;
  std::chrono::steady_clock::time_point deadline;
};

void HelpSearch(glp_tree* tree, void* info) {
  auto& help = *static_cast<SearchHelp*>(info);
  if (std::chrono::steady_clock::now() >= help.deadline) glp_ios_terminate(tree);
  if (glp_ios_reason(tree) != GLP_IHEUR || help.offered || help.firstCover.empty()) return;
  help.offered = true;
  glp_ios_heur_sol(tree, help.firstCover.data());
}

}  // namespace

CoverSolution SolveCover(std::size_t rows, const std::vector<std::vector<std::uint32_t>>& columnRows,
                         const std::vector<double>& costs, std::chrono::steady_clock::time_point deadline) {
  CoverSolution solution;
  if (rows == 0) {
    solution.proved = true;
    return solution;
  }
  glp_term_out(GLP_OFF);
  std::unique_ptr<glp_prob, ProblemDeleter> problem(glp_create_prob());
  LoadMatrix(problem.get(), rows, columnRows, costs);
  if (!SolveRelaxation(problem.get(), deadline)) return solution;
  solution.chosen = RelaxationGreedyCover(problem.get(), rows, columnRows, costs);
  SearchHelp help{{}, false, deadline};
  if (!solution.chosen.empty()) help.firstCover.assign(columnRows.size() + 1, 0.0);
  for (std::size_t c : solution.chosen) help.firstCover[c + 1] = 1.0;
  glp_iocp parameters;
  glp_init_iocp(&parameters);
  parameters.tm_lim = MillisecondsLeft(deadline);
  parameters.msg_lev = GLP_MSG_OFF;
  parameters.cb_func = HelpSearch;
  parameters.cb_info = &help;
  if (parameters.tm_lim == 0) return solution;
  glp_intopt(problem.get(), &parameters);
  const int status = glp_mip_status(problem.get());
  if (status != GLP_OPT && status != GLP_FEAS) return solution;
  solution.chosen.clear();
  for (std::size_t c = 0; c < columnRows.size(); ++c)
    if (glp_mip_col_val(problem.get(), static_cast<int>(c + 1)) > 0.5) solution.chosen.push_back(c);
  solution.proved = status == GLP_OPT;
  return solution;
}
