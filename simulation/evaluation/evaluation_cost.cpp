// The cost of an evaluation from the typed schemes: the costs are summed
// callees first, without recursion (call chains may be a hundred thousand
// deep).
#include "simulation/evaluation/evaluation_cost.h"

#include <limits>
#include <vector>

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return b > kSaturated - a ? kSaturated : a + b; }

enum class Progress : std::uint8_t { Untouched, Open, Summed };

}  // namespace

std::optional<std::uint64_t> GateEvaluationsOf(const CompiledSchemes& compiled) {
  if (compiled.Empty()) return 0;
  std::vector<std::uint64_t> cost(compiled.schemes.size(), 0);
  std::vector<Progress> progress(compiled.schemes.size(), Progress::Untouched);
  // Depth-first, callees before callers; a scheme is summed once all its
  // callees have their cost. A callee still open is a recursion.
  std::vector<std::int32_t> pending{0};
  while (!pending.empty()) {
    const std::int32_t s = pending.back();
    if (progress[s] == Progress::Summed) {
      pending.pop_back();
      continue;
    }
    progress[s] = Progress::Open;
    std::uint64_t total = 0;
    bool ready = true;
    for (const CompiledStatement& statement : compiled.StatementsOf(compiled.schemes[s])) {
      if (statement.gate) {
        total = SaturatingAdd(total, 1);
      } else if (statement.scheme == kNoScheme) {
        continue;
      } else if (progress[statement.scheme] == Progress::Open) {
        return std::nullopt;
      } else if (progress[statement.scheme] == Progress::Untouched) {
        ready = false;
        pending.push_back(statement.scheme);
      } else {
        total = SaturatingAdd(total, cost[statement.scheme]);
      }
    }
    if (!ready) continue;
    progress[s] = Progress::Summed;
    cost[s] = total;
    pending.pop_back();
  }
  return cost[0];
}
