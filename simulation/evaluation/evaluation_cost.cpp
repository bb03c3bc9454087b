// The cost of an evaluation from the compiled list: one pass gathers each
// scheme's built-in statements and calls, then the costs are summed callees
// first, without recursion (call chains may be a hundred thousand deep).
#include "simulation/evaluation/evaluation_cost.h"

#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

struct SchemeWork {
  std::uint64_t builtins = 0;
  std::vector<std::string> callees;  // upper-cased names of user schemes
};

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return b > kSaturated - a ? kSaturated : a + b; }

bool IsBuiltinName(const std::string& name) {
  return name == "ZERO" || name == "ONE" || name == "NOT" || name == "AND" || name == "OR";
}

// Every scheme's work by upper-cased name; the main scheme's name in `main`.
std::unordered_map<std::string, SchemeWork> GatherWork(const StringList& schemeList, std::string& main) {
  std::unordered_map<std::string, SchemeWork> work;
  SchemeWork* current = nullptr;
  for (std::size_t i = 1; i < schemeList.Count(); ++i) {
    std::string_view record = schemeList.At(i);
    if (IsHeaderRecord(record)) {
      std::string name = UpCaseText(TrimBlanks(RecordName(record.substr(1))));
      if (main.empty()) main = name;
      current = &work[name];
    } else if (current != nullptr && !IsLocalRecord(record) && !IsEndRecord(record) && !record.empty()) {
      std::string callee = UpCaseText(TrimBlanks(RecordName(record)));
      if (IsBuiltinName(callee))
        ++current->builtins;
      else
        current->callees.push_back(std::move(callee));
    }
  }
  return work;
}

}  // namespace

std::optional<std::uint64_t> GateEvaluationsOf(const StringList& schemeList) {
  std::string main;
  std::unordered_map<std::string, SchemeWork> work = GatherWork(schemeList, main);
  std::unordered_map<std::string, std::uint64_t> cost;
  std::unordered_set<std::string> open;  // schemes whose callees are being summed
  // Depth-first, callees before callers; a scheme is summed once all its
  // callees have their cost. A callee still open is a recursion.
  std::vector<std::string> pending{main};
  while (!pending.empty()) {
    const std::string name = pending.back();
    if (cost.count(name) != 0) {
      pending.pop_back();
      continue;
    }
    open.insert(name);
    std::uint64_t total = work[name].builtins;
    bool ready = true;
    for (const std::string& callee : work[name].callees) {
      if (open.count(callee) != 0) return std::nullopt;
      auto known = cost.find(callee);
      if (known == cost.end()) {
        ready = false;
        pending.push_back(callee);
      } else {
        total = SaturatingAdd(total, known->second);
      }
    }
    if (!ready) continue;
    open.erase(name);
    cost[name] = total;
    pending.pop_back();
  }
  return cost[main];
}
