// GLPK runs with its terminal output off. The relaxation is solved first
// under the deadline, then the branch and bound from its basis with the
// time that is left, so the limit holds for the whole search; only an
// optimal status counts as proved.
#include "logic/cover_ilp.h"

#include <glpk.h>

#include <algorithm>
#include <memory>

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
  glp_iocp parameters;
  glp_init_iocp(&parameters);
  parameters.tm_lim = MillisecondsLeft(deadline);
  parameters.msg_lev = GLP_MSG_OFF;
  if (parameters.tm_lim == 0) return solution;
  glp_intopt(problem.get(), &parameters);
  const int status = glp_mip_status(problem.get());
  if (status != GLP_OPT && status != GLP_FEAS) return solution;
  for (std::size_t c = 0; c < columnRows.size(); ++c)
    if (glp_mip_col_val(problem.get(), static_cast<int>(c + 1)) > 0.5) solution.chosen.push_back(c);
  solution.proved = status == GLP_OPT;
  return solution;
}
