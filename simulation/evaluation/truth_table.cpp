// Truth table rows: a chunk is one wide pass of 512 rows (fewer for a small
// table). Its text buffer keeps the digits that the next chunk in the same
// buffer shares, so a row costs little more than its output digits.
#include "simulation/evaluation/truth_table.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/heap_limit.h"
#include "simulation/evaluation/ordered_chunks.h"

namespace {

constexpr int kChunkBits = 9;  // 512 rows: 64 per word, kWideWords words
constexpr std::size_t kNoChunk = static_cast<std::size_t>(-1);
// Circuits smaller than this many gates per pass are not worth a thread.
constexpr std::size_t kGatesWorthAThread = 2048;

// Bit j of kLowBits[s] is bit s of j: the pattern of the six lowest row bits.
constexpr PlanWord kLowBits[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                  0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

struct TableShape {
  int inputs = 0;
  int outputs = 0;
  std::size_t rowSize = 0;  // digits, blanks, " | " and the line end
  std::size_t chunkRows = 0;
  std::size_t chunks = 0;

  TableShape(int in, int out) : inputs(in), outputs(out) {
    rowSize = 2 * static_cast<std::size_t>(inputs + outputs) + 2;
    chunkRows = std::size_t{1} << std::min(inputs, kChunkBits);
    chunks = (std::size_t{1} << inputs) / chunkRows;
  }
  std::size_t FirstOutput() const { return 2 * static_cast<std::size_t>(inputs) + 2; }
  // The row bit that input k shows.
  int BitOf(int k) const { return inputs - 1 - k; }
};

// Input k takes row bit inputs - 1 - k; a chunk's rows differ in the low nine.
void ChunkInputs(const TableShape& shape, std::size_t chunk, PlanWord* words) {
  for (int k = 0; k < shape.inputs; ++k) {
    const int bit = shape.BitOf(k);
    for (int w = 0; w < kWideWords; ++w) {
      PlanWord& word = words[k * kWideWords + w];
      if (bit < 6) word = kLowBits[bit];
      else if (bit < kChunkBits) word = PlanWord{0} - ((static_cast<unsigned>(w) >> (bit - 6)) & 1);
      else word = PlanWord{0} - ((chunk >> (bit - kChunkBits)) & 1);
    }
  }
}

// The text of one chunk's rows, in a buffer that is never zero-filled:
// laid out in full on first use, then only the changed digits rewritten.
class ChunkText {
 public:
  explicit ChunkText(const TableShape& shape)
      : shape_(shape), text_(new char[shape.chunkRows * shape.rowSize]) {}

  void Fill(std::size_t chunk, const PlanWord* outputs) {
    if (shown_ == kNoChunk) LayOut(chunk);
    else ShowChunkDigits(chunk);
    shown_ = chunk;
    ShowOutputs(outputs);
  }
  std::string_view Text() const { return {text_.get(), shape_.chunkRows * shape_.rowSize}; }

 private:
  char* Row(std::size_t r) { return text_.get() + r * shape_.rowSize; }
  char Digit(std::size_t chunk, std::size_t r, int k) const {
    const int bit = shape_.BitOf(k);
    const std::size_t value = bit < kChunkBits ? r >> bit : chunk >> (bit - kChunkBits);
    return static_cast<char>('0' + (value & 1));
  }
  void LayOut(std::size_t chunk) {
    for (std::size_t r = 0; r < shape_.chunkRows; ++r) {
      char* row = Row(r);
      std::fill_n(row, shape_.rowSize - 1, ' ');
      for (int k = 0; k < shape_.inputs; ++k) row[2 * k] = Digit(chunk, r, k);
      row[2 * shape_.inputs] = '|';
      row[shape_.rowSize - 1] = '\n';
    }
  }
  // Only the inputs above the chunk's own nine bits differ between chunks.
  void ShowChunkDigits(std::size_t chunk) {
    for (int k = 0; k < shape_.inputs && shape_.BitOf(k) >= kChunkBits; ++k) {
      const char digit = Digit(chunk, 0, k);
      if (digit == Digit(shown_, 0, k)) continue;
      for (std::size_t r = 0; r < shape_.chunkRows; ++r) Row(r)[2 * k] = digit;
    }
  }
  void ShowOutputs(const PlanWord* outputs) {
    const std::size_t first = shape_.FirstOutput();
    for (std::size_t r = 0; r < shape_.chunkRows; ++r) {
      char* row = Row(r) + first;
      const std::size_t word = r / 64;
      const unsigned lane = r % 64;
      for (int k = 0; k < shape_.outputs; ++k)
        row[2 * k] = static_cast<char>('0' + ((outputs[k * kWideWords + word] >> lane) & 1));
    }
  }

  const TableShape& shape_;
  std::unique_ptr<char[]> text_;
  std::size_t shown_ = kNoChunk;
};

// What one thread evaluates with, apart from the others' in memory.
struct alignas(128) TableWorker {  // a cache line or two of its own
  PlanRunner runner;
  std::vector<PlanWord> inputs;
  std::vector<PlanWord> outputs;

  explicit TableWorker(const PlanBodies& bodies)
      : runner(bodies, BestWideLoop()), inputs(kParamPlaces * kWideWords), outputs(kParamPlaces * kWideWords) {}
};

int WorkersFor(const EvaluationPlan& plan, const TableShape& shape, int threads) {
  if (plan.GatesPerEvaluation() < kGatesWorthAThread) return 1;
  return static_cast<int>(std::clamp<std::size_t>(shape.chunks, 1, static_cast<std::size_t>(std::max(threads, 1))));
}

std::size_t BytesNeeded(const EvaluationPlan& plan, const TableShape& shape, int workers, std::size_t window) {
  const std::size_t perWorker =
      PlanRunner::ScratchBytes(plan.Bodies(), BestWideLoop()) + 2 * kParamPlaces * kWideWords * sizeof(PlanWord);
  return workers * perWorker + window * shape.chunkRows * shape.rowSize;
}

}  // namespace

bool WriteTruthTable(MainScheme& scheme, const TableSink& sink, int threads) {
  const EvaluationPlan& plan = scheme.Plan();
  const TableShape shape(scheme.Inputs(), scheme.Outputs());
  const int workers = WorkersFor(plan, shape, threads);
  const std::size_t window = workers == 1 ? 1 : 4 * static_cast<std::size_t>(workers);
  if (BytesNeeded(plan, shape, workers, window) + kSafetyPoolSize > FreeHeapBytes()) return false;
  std::vector<std::unique_ptr<TableWorker>> evaluators;
  for (int w = 0; w < workers; ++w) evaluators.push_back(std::make_unique<TableWorker>(plan.Bodies()));
  std::vector<ChunkText> texts;
  for (std::size_t slot = 0; slot < window; ++slot) texts.emplace_back(shape);
  auto make = [&](std::size_t chunk, int worker) {
    TableWorker& evaluator = *evaluators[worker];
    ChunkInputs(shape, chunk, evaluator.inputs.data());
    evaluator.runner.Run(evaluator.inputs.data(), evaluator.outputs.data());
    texts[chunk % window].Fill(chunk, evaluator.outputs.data());
  };
  auto take = [&](std::size_t chunk) { sink(texts[chunk % window].Text()); };
  RunOrderedChunks(workers, shape.chunks, window, make, take);
  return true;
}
