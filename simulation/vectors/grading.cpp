// Grading results and running a vectors file's cases on a main scheme.
#include "simulation/vectors/grading.h"

#include <algorithm>
#include <memory>

#include "base/cp866.h"
#include "simulation/evaluation/ordered_chunks.h"
#include "simulation/plan/plan_gate_loops.h"
#include "simulation/plan/plan_runner.h"

namespace {

int Severity(int code) {
  switch (code) {
    case kExitUsage: return 4;
    case kExitSourceError: return 3;
    case kExitInterface: return 2;
    case kExitWrong: return 1;
    default: return 0;
  }
}

// Every case's outputs, cases x outputs, made 512 cases a pass over the
// threads; each worker has its own runner.
std::vector<ContactValue> EvaluateCases(const MainScheme& scheme, const std::vector<ContactValue>& inputs,
                                        std::size_t count, int threads) {
  constexpr std::size_t kSpan = 64 * kWideWords;
  const auto inputCount = static_cast<std::size_t>(scheme.Inputs());
  const auto outputs = static_cast<std::size_t>(scheme.Outputs());
  std::vector<ContactValue> got(count * outputs);
  const std::size_t chunks = (count + kSpan - 1) / kSpan;
  const int workers = static_cast<int>(std::clamp<std::size_t>(chunks, 1, static_cast<std::size_t>(threads)));
  std::vector<std::unique_ptr<PlanRunner>> runners;
  for (int w = 0; w < workers; ++w) runners.push_back(std::make_unique<PlanRunner>(scheme.Plan().Bodies(), BestWideLoop()));
  auto make = [&](std::size_t chunk, int worker) {
    std::vector<PlanWord> in(kParamPlaces * kWideWords, 0);
    std::vector<PlanWord> result(kParamPlaces * kWideWords);
    const std::size_t first = chunk * kSpan;
    const std::size_t span = std::min(kSpan, count - first);
    for (std::size_t c = 0; c < span; ++c)
      for (std::size_t k = 0; k < inputCount; ++k)
        in[k * kWideWords + c / 64] |= PlanWord{inputs[(first + c) * inputCount + k]} << (c % 64);
    runners[static_cast<std::size_t>(worker)]->Run(in.data(), result.data());
    for (std::size_t c = 0; c < span; ++c)
      for (std::size_t k = 0; k < outputs; ++k)
        got[(first + c) * outputs + k] = static_cast<ContactValue>((result[k * kWideWords + c / 64] >> (c % 64)) & 1);
  };
  RunOrderedChunks(workers, chunks, std::max<std::size_t>(chunks, 1), make, [](std::size_t) {});
  return got;
}

// Compares one case's outputs with its row; counts it and keeps it when it
// fails and there is room.
void JudgeCase(const VectorRow& row, const VectorBinding& binding, const ContactValue* inputs, std::size_t inputCount,
               const ContactValue* outputs, std::size_t maxShown, SourceGrade& grade) {
  std::vector<ContactValue> got(row.outputs.size());
  bool right = true;
  for (std::size_t c = 0; c < got.size(); ++c) {
    got[c] = outputs[binding.outputIndex[c]];
    right = right && (row.outputs[c] == kDontCare || row.outputs[c] == got[c]);
  }
  if (right) {
    ++grade.passed;
    return;
  }
  ++grade.failed;
  if (grade.failures.size() >= maxShown) return;
  // The inputs in the file's columns, as the row names them.
  std::vector<ContactValue> shown(row.inputs.size());
  for (std::size_t k = 0; k < inputCount; ++k) shown[static_cast<std::size_t>(binding.inputColumn[k])] = inputs[k];
  grade.failures.push_back({row.line, std::move(shown), row.outputs, std::move(got)});
}

std::vector<std::string> InUtf8(const std::vector<std::string>& names) {
  std::vector<std::string> converted;
  for (const std::string& name : names) converted.push_back(Cp866ToUtf8(name));
  return converted;
}

}  // namespace

ExpandedCases ExpandCases(const VectorFile& file, const VectorBinding& binding) {
  ExpandedCases cases;
  for (std::size_t r = 0; r < file.rows.size(); ++r) {
    const std::vector<ContactValue>& values = file.rows[r].inputs;
    std::vector<std::size_t> open;
    for (std::size_t c = 0; c < values.size(); ++c)
      if (values[c] == kDontCare) open.push_back(c);
    for (std::uint64_t e = 0; e < (std::uint64_t{1} << open.size()); ++e) {
      cases.rows.push_back(r);
      for (int column : binding.inputColumn) {
        auto at = std::find(open.begin(), open.end(), static_cast<std::size_t>(column));
        cases.inputs.push_back(at == open.end() ? values[static_cast<std::size_t>(column)]
                                                : static_cast<ContactValue>((e >> (open.end() - at - 1)) & 1));
      }
    }
  }
  return cases;
}

int WorseExitCode(int a, int b) { return Severity(a) >= Severity(b) ? a : b; }

int SourceGrade::ExitCode() const {
  switch (status) {
    case GradeStatus::Passed: return kExitOk;
    case GradeStatus::Failed: return kExitWrong;
    case GradeStatus::SourceError: return kExitSourceError;
    case GradeStatus::InterfaceMismatch: return kExitInterface;
    case GradeStatus::Unreadable: return kExitUsage;
  }
  return kExitUsage;
}

void RunVectorCases(MainScheme& scheme, const VectorFile& file, const VectorBinding& binding,
                    std::size_t maxShown, int threads, SourceGrade& grade) {
  grade.inputNames = InUtf8(file.inputNames);
  grade.outputNames = InUtf8(file.outputNames);
  ExpandedCases cases = ExpandCases(file, binding);
  const auto inputs = static_cast<std::size_t>(scheme.Inputs());
  const auto outputs = static_cast<std::size_t>(scheme.Outputs());
  std::vector<ContactValue> got = EvaluateCases(scheme, cases.inputs, cases.rows.size(), threads);
  for (std::size_t c = 0; c < cases.rows.size(); ++c)
    JudgeCase(file.rows[cases.rows[c]], binding, cases.inputs.data() + c * inputs, inputs, got.data() + c * outputs,
              maxShown, grade);
  grade.status = grade.failed == 0 ? GradeStatus::Passed : GradeStatus::Failed;
}
