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

// 64 chunks of 512 cases: enough to keep every thread busy, little enough
// that a batch's inputs and outputs stay small whatever the file holds.
constexpr std::size_t kChunkCases = 64 * kWideWords;
constexpr std::size_t kBatchChunks = 64;
constexpr std::size_t kBatchCases = kChunkCases * kBatchChunks;

// The cases of a vectors file a batch at a time: rows are read as the
// batch needs them, and a row with input x's may go on over many batches.
class CaseBatches {
 public:
  CaseBatches(VectorStream& vectors, const VectorBinding& binding) : vectors_(vectors), binding_(binding) {}

  /// The next batch; false when no case is left.
  bool Next() {
    // The row still being counted through stays, as the batch's first.
    if (next_ < end_) std::swap(rows_.front(), rows_[rowCount_ - 1]);
    rowCount_ = next_ < end_ ? 1 : 0;
    caseRow_.clear();
    inputs_.clear();
    while (caseRow_.size() < kBatchCases && (next_ < end_ || TakeRow())) {
      const std::uint64_t last = std::min<std::uint64_t>(end_, next_ + (kBatchCases - caseRow_.size()));
      for (; next_ < last; ++next_) {
        caseRow_.push_back(rowCount_ - 1);
        cases_.AppendInputs(next_, inputs_);
      }
    }
    return !caseRow_.empty();
  }

  std::size_t Count() const { return caseRow_.size(); }
  const std::vector<ContactValue>& Inputs() const { return inputs_; }
  const VectorRow& RowOf(std::size_t c) const { return rows_[caseRow_[c]]; }

 private:
  // Reads into the next of the rows kept from earlier batches, so that
  // their room is used again.
  bool TakeRow() {
    if (rowCount_ == rows_.size()) rows_.emplace_back();
    if (!vectors_.NextRow(rows_[rowCount_])) return false;
    cases_.Assign(rows_[rowCount_++], binding_);
    next_ = 0;
    end_ = cases_.Count();
    return true;
  }

  VectorStream& vectors_;
  const VectorBinding& binding_;
  std::vector<VectorRow> rows_;  // the batch's rows are the first rowCount_, the one being counted through last
  std::size_t rowCount_ = 0;
  std::vector<std::size_t> caseRow_;
  std::vector<ContactValue> inputs_;
  RowCases cases_;  // the last row's cases: the next one, and their end
  std::uint64_t next_ = 0;
  std::uint64_t end_ = 0;
};

// Runs batches of cases 512 a pass over the threads; each worker keeps its
// own runner from one batch to the next.
class CaseEvaluator {
 public:
  CaseEvaluator(const MainScheme& scheme, int threads)
      : inputCount_(static_cast<std::size_t>(scheme.Inputs())), outputCount_(static_cast<std::size_t>(scheme.Outputs())) {
    const auto workers = std::clamp<std::size_t>(static_cast<std::size_t>(threads), 1, kBatchChunks);
    for (std::size_t w = 0; w < workers; ++w)
      runners_.push_back(std::make_unique<PlanRunner>(scheme.Plan().Bodies(), BestWideLoop()));
  }

  /// Every case's outputs, cases x outputs.
  const std::vector<ContactValue>& Evaluate(const std::vector<ContactValue>& inputs, std::size_t count) {
    got_.resize(count * outputCount_);
    const std::size_t chunks = (count + kChunkCases - 1) / kChunkCases;
    const int workers = static_cast<int>(std::min(chunks, runners_.size()));
    RunOrderedChunks(workers, chunks, std::max<std::size_t>(chunks, 1),
                     [&](std::size_t chunk, int worker) { RunChunk(inputs, count, chunk, worker); },
                     [](std::size_t) {});
    return got_;
  }

 private:
  void RunChunk(const std::vector<ContactValue>& inputs, std::size_t count, std::size_t chunk, int worker) {
    std::vector<PlanWord> in(kParamPlaces * kWideWords, 0);
    std::vector<PlanWord> result(kParamPlaces * kWideWords);
    const std::size_t first = chunk * kChunkCases;
    const std::size_t span = std::min(kChunkCases, count - first);
    for (std::size_t c = 0; c < span; ++c)
      for (std::size_t k = 0; k < inputCount_; ++k)
        in[k * kWideWords + c / 64] |= PlanWord{inputs[(first + c) * inputCount_ + k]} << (c % 64);
    runners_[static_cast<std::size_t>(worker)]->Run(in.data(), result.data());
    for (std::size_t c = 0; c < span; ++c)
      for (std::size_t k = 0; k < outputCount_; ++k)
        got_[(first + c) * outputCount_ + k] = static_cast<ContactValue>((result[k * kWideWords + c / 64] >> (c % 64)) & 1);
  }

  std::size_t inputCount_;
  std::size_t outputCount_;
  std::vector<std::unique_ptr<PlanRunner>> runners_;
  std::vector<ContactValue> got_;
};

// Compares one case's outputs with its row; counts it and keeps it when it
// fails and there is room.
void JudgeCase(const VectorRow& row, const VectorBinding& binding, const ContactValue* inputs, std::size_t inputCount,
               const ContactValue* outputs, std::size_t maxShown, SourceGrade& grade) {
  bool right = true;
  for (std::size_t c = 0; c < row.outputs.size(); ++c)
    right = right && (row.outputs[c] == kDontCare || row.outputs[c] == outputs[binding.outputIndex[c]]);
  if (right) {
    ++grade.passed;
    return;
  }
  ++grade.failed;
  if (grade.failures.size() >= maxShown) return;
  std::vector<ContactValue> got(row.outputs.size());
  for (std::size_t c = 0; c < got.size(); ++c) got[c] = outputs[binding.outputIndex[c]];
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

void RowCases::Assign(const VectorRow& row, const VectorBinding& binding) {
  int open = static_cast<int>(std::count(row.inputs.begin(), row.inputs.end(), kDontCare));
  count_ = std::uint64_t{1} << open;
  fixed_.clear();
  bit_.clear();
  for (int column : binding.inputColumn) {
    const ContactValue value = row.inputs[static_cast<std::size_t>(column)];
    // The x's before this column in the file take the higher bits.
    const auto before = std::count(row.inputs.begin(), row.inputs.begin() + column, kDontCare);
    fixed_.push_back(value == kDontCare ? 0 : value);
    bit_.push_back(value == kDontCare ? open - 1 - static_cast<int>(before) : -1);
  }
}

void RowCases::AppendInputs(std::uint64_t number, std::vector<ContactValue>& inputs) const {
  for (std::size_t k = 0; k < bit_.size(); ++k)
    inputs.push_back(bit_[k] < 0 ? fixed_[k] : static_cast<ContactValue>((number >> bit_[k]) & 1));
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

bool RunVectorCases(MainScheme& scheme, VectorStream& vectors, const VectorBinding& binding, std::size_t maxShown,
                    int threads, SourceGrade& grade) {
  grade.inputNames = InUtf8(vectors.Header().inputNames);
  grade.outputNames = InUtf8(vectors.Header().outputNames);
  const auto inputs = static_cast<std::size_t>(scheme.Inputs());
  const auto outputs = static_cast<std::size_t>(scheme.Outputs());
  if (!vectors.Rewind()) return false;
  CaseBatches batches(vectors, binding);
  CaseEvaluator evaluator(scheme, threads);
  while (batches.Next()) {
    const std::vector<ContactValue>& got = evaluator.Evaluate(batches.Inputs(), batches.Count());
    for (std::size_t c = 0; c < batches.Count(); ++c)
      JudgeCase(batches.RowOf(c), binding, batches.Inputs().data() + c * inputs, inputs, got.data() + c * outputs,
                maxShown, grade);
  }
  grade.status = grade.failed == 0 ? GradeStatus::Passed : GradeStatus::Failed;
  return vectors.ReadProblem().empty();
}
