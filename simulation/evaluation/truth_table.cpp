// Truth table rows: a chunk is one pass, 64 rows a word (512 in a wide pass),
// and its text goes out in one write. A chunk's buffer keeps the text of the
// chunk it showed last and is never cleared: only the high input digits that
// differ are rewritten, and only the output digits whose bits differ from
// the ones it shows are flipped. (One pass of text stays in the first-level
// cache; larger chunks with fewer writes measured slower.)
#include "simulation/evaluation/truth_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "base/heap_limit.h"
#include "simulation/evaluation/ordered_chunks.h"
#include "simulation/evaluation/thread_count.h"

namespace {

constexpr std::size_t kNoChunk = static_cast<std::size_t>(-1);

// Bit j of kLowBits[s] is bit s of j: the pattern of the six lowest row bits.
constexpr PlanWord kLowBits[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                  0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

struct TableShape {
  int inputs = 0;
  int outputs = 0;
  int words = 1;            // words per slot in a pass
  std::size_t rowSize = 0;  // digits, blanks, " | " and the line end
  int chunkBits = 0;        // row bits that vary within a chunk
  std::size_t chunkRows = 0;
  std::size_t chunks = 0;

  TableShape(int in, int out, int wordsPerSlot) : inputs(in), outputs(out), words(wordsPerSlot) {
    rowSize = 2 * static_cast<std::size_t>(inputs + outputs) + 2;
    chunkBits = std::min(inputs, 6 + std::countr_zero(static_cast<unsigned>(words)));
    chunkRows = std::size_t{1} << chunkBits;
    chunks = (std::size_t{1} << inputs) >> chunkBits;
  }
  std::size_t TextSize() const { return chunkRows * rowSize; }
  std::size_t FirstOutput() const { return 2 * static_cast<std::size_t>(inputs) + 2; }
  // The row bit that input k shows.
  int BitOf(int k) const { return inputs - 1 - k; }
};

// The input words of chunk `chunk` (rows chunk * chunkRows on).
void ChunkInputs(const TableShape& shape, std::size_t chunk, PlanWord* words) {
  for (int k = 0; k < shape.inputs; ++k) {
    const int bit = shape.BitOf(k);
    for (int w = 0; w < shape.words; ++w) {
      PlanWord& word = words[k * shape.words + w];
      if (bit < 6) word = kLowBits[bit];
      else if (bit < shape.chunkBits) word = PlanWord{0} - ((static_cast<unsigned>(w) >> (bit - 6)) & 1);
      else word = PlanWord{0} - ((chunk >> (bit - shape.chunkBits)) & 1);
    }
  }
}

// The text of one chunk's rows and the output bits it shows.
class ChunkText {
 public:
  explicit ChunkText(const TableShape& shape)
      : shape_(shape),
        text_(new char[shape.TextSize()]),
        shown_(static_cast<std::size_t>(shape.outputs) * WordsPerColumn(shape)) {}

  /// Shows chunk `chunk` with its outputs (outputs[k * words + w]).
  void Fill(std::size_t chunk, const PlanWord* outputs) {
    if (chunk_ == kNoChunk) LayOut(chunk);
    else ShowChunkDigits(chunk);
    chunk_ = chunk;
    ShowOutputs(outputs);
  }
  std::string_view Text() const { return {text_.get(), shape_.TextSize()}; }

 private:
  static std::size_t WordsPerColumn(const TableShape& shape) { return (shape.chunkRows + 63) / 64; }
  void ShowOutputs(const PlanWord* outputs) {
    const std::size_t words = WordsPerColumn(shape_);
    const PlanWord valid = shape_.chunkRows < 64 ? (PlanWord{1} << shape_.chunkRows) - 1 : ~PlanWord{0};
    for (int k = 0; k < shape_.outputs; ++k) {
      PlanWord* shown = shown_.data() + k * words;
      char* column = text_.get() + shape_.FirstOutput() + 2 * k;
      for (std::size_t w = 0; w < words; ++w, column += 64 * shape_.rowSize)
        FlipChanged(column, outputs[k * shape_.words + w] & valid, shown[w]);
    }
  }
  char* Row(std::size_t r) { return text_.get() + r * shape_.rowSize; }
  char Digit(std::size_t chunk, std::size_t r, int k) const {
    return static_cast<char>('0' + (((chunk << shape_.chunkBits | r) >> shape_.BitOf(k)) & 1));
  }
  // Every row in full, the outputs all 0 until the first pass shows them.
  void LayOut(std::size_t chunk) {
    for (std::size_t r = 0; r < shape_.chunkRows; ++r) {
      char* row = Row(r);
      std::fill_n(row, shape_.rowSize - 1, ' ');
      for (int k = 0; k < shape_.inputs; ++k) row[2 * k] = Digit(chunk, r, k);
      row[2 * shape_.inputs] = '|';
      for (int k = 0; k < shape_.outputs; ++k) row[shape_.FirstOutput() + 2 * k] = '0';
      row[shape_.rowSize - 1] = '\n';
    }
    std::fill(shown_.begin(), shown_.end(), PlanWord{0});
  }
  // Only the inputs above the chunk's own bits differ between chunks.
  // Those digits and their blanks open every row: the last of those bytes
  // (up to 16, where the chunk's lowest input changes each time) are copied
  // into every row in one store, the digits before them column by column.
  void ShowChunkDigits(std::size_t chunk) {
    const std::size_t prefix = 2 * static_cast<std::size_t>(shape_.inputs - shape_.chunkBits);
    const std::size_t window = prefix >= 16 ? 16 : std::bit_floor(prefix);
    const std::size_t start = prefix - window;
    for (int k = 0; 2 * static_cast<std::size_t>(k) < start; ++k) {
      const char digit = Digit(chunk, 0, k);
      if (digit != Digit(chunk_, 0, k)) FillColumn(text_.get() + 2 * k, digit);
    }
    char bytes[16];
    std::copy_n(text_.get() + start, window, bytes);
    for (std::size_t at = start; at < prefix; at += 2) bytes[at - start] = Digit(chunk, 0, static_cast<int>(at / 2));
    switch (window) {
      case 16: return CopyToEveryRow<16>(start, bytes);
      case 8: return CopyToEveryRow<8>(start, bytes);
      case 4: return CopyToEveryRow<4>(start, bytes);
      case 2: return CopyToEveryRow<2>(start, bytes);
      default: return;
    }
  }
  // The same character in every row (locals: a char store may alias the shape).
  void FillColumn(char* column, char digit) {
    const std::size_t stride = shape_.rowSize;
    char* const end = column + shape_.TextSize();
    for (; column < end; column += stride) *column = digit;
  }
  template <std::size_t kBytes>
  void CopyToEveryRow(std::size_t start, const char* bytes) {
    const std::size_t stride = shape_.rowSize;
    char* const end = text_.get() + shape_.TextSize();
    for (char* at = text_.get() + start; at < end; at += stride) std::memcpy(at, bytes, kBytes);
  }
  // The 64 rows from `column` on: '0' and '1' differ in their low bit. The
  // two halves of the word are walked side by side, two flips a step, as
  // clearing the lowest bit of one word waits for the last clearing.
  void FlipChanged(char* column, PlanWord now, PlanWord& shown) {
    const std::size_t stride = shape_.rowSize;
    const PlanWord changed = now ^ shown;
    auto low = static_cast<std::uint32_t>(changed);
    auto high = static_cast<std::uint32_t>(changed >> 32);
    auto flip = [&](std::uint32_t bits, std::size_t first) {
      column[(first + static_cast<std::size_t>(std::countr_zero(bits))) * stride] ^= 1;
    };
    for (; low != 0 && high != 0; low &= low - 1, high &= high - 1) {
      flip(low, 0);
      flip(high, 32);
    }
    for (; low != 0; low &= low - 1) flip(low, 0);
    for (; high != 0; high &= high - 1) flip(high, 32);
    shown = now;
  }

  const TableShape& shape_;
  std::unique_ptr<char[]> text_;
  std::vector<PlanWord> shown_;  // per output, one bit per row of the chunk
  std::size_t chunk_ = kNoChunk;
};

// What one thread evaluates with, apart from the others' in memory.
struct alignas(128) TableWorker {  // a cache line or two of its own
  PlanRunner runner;
  std::vector<PlanWord> inputs;
  std::vector<PlanWord> outputs;

  TableWorker(const PlanBodies& bodies, GateLoopKind loop, const TableShape& shape)
      : runner(bodies, loop),
        inputs(static_cast<std::size_t>(shape.inputs * shape.words)),
        outputs(static_cast<std::size_t>(shape.outputs * shape.words)) {}
};

int WorkersFor(const EvaluationPlan& plan, const TableShape& shape, const TableSettings& settings) {
  if (plan.GatesPerEvaluation() < settings.gatesWorthAThread) return 1;
  const int threads = settings.threads > 0 ? settings.threads : DefaultThreadCount();
  return static_cast<int>(std::clamp<std::size_t>(shape.chunks, 1, static_cast<std::size_t>(threads)));
}

std::size_t BytesNeeded(const EvaluationPlan& plan, const TableShape& shape, const TableSettings& settings,
                        int workers, std::size_t window) {
  const std::size_t perWorker = PlanRunner::ScratchBytes(plan.Bodies(), settings.loop) +
                                static_cast<std::size_t>((shape.inputs + shape.outputs) * shape.words) * sizeof(PlanWord);
  const std::size_t perText = shape.TextSize() + shape.outputs * (shape.chunkRows / 8 + sizeof(PlanWord));
  return workers * perWorker + window * perText;
}

}  // namespace

bool WriteTruthTable(MainScheme& scheme, const TableSink& sink, const TableSettings& settings) {
  const EvaluationPlan& plan = scheme.Plan();
  const TableShape shape(scheme.Inputs(), scheme.Outputs(), WordsOf(settings.loop));
  const int workers = WorkersFor(plan, shape, settings);
  const std::size_t window = workers == 1 ? 1 : 4 * static_cast<std::size_t>(workers);
  if (BytesNeeded(plan, shape, settings, workers, window) + kSafetyPoolSize > FreeHeapBytes()) return false;
  std::vector<std::unique_ptr<TableWorker>> evaluators;
  for (int w = 0; w < workers; ++w) evaluators.push_back(std::make_unique<TableWorker>(plan.Bodies(), settings.loop, shape));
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
