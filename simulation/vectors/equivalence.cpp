// Equivalence by exhaustive evaluation, 512 input sets a pass, the passes
// spread over threads and taken in order.
#include "simulation/vectors/equivalence.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "compiler/text_helpers.h"
#include "simulation/vectors/test_vectors.h"
#include "base/cp866.h"
#include "simulation/evaluation/ordered_chunks.h"

namespace {

using Names = std::vector<std::string>;

// The bit patterns of the six lowest counting bits across a block.
constexpr PlanWord kLowBits[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                  0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// For each reference name, the source's name of the same spelling.
std::string MatchNames(const Names& reference, const Names& source, const char* what, std::vector<int>& index) {
  // Both messages end with the full list of reference names, so it is built before the checks.
  std::string listed;
  for (const std::string& name : reference) listed += (listed.empty() ? "" : " ") + Cp866ToUtf8(name);
  if (reference.size() != source.size())
    return "the scheme has " + std::to_string(source.size()) + " " + what + "s, the reference " +
           std::to_string(reference.size()) + " (" + listed + ")";
  // The result maps reference positions to source positions: reference "A B" against source "b a"
  // gives {1, 0}. After a failure `index` holds only the names matched so far.
  for (const std::string& name : reference) {
    int found = -1;
    for (std::size_t k = 0; k < source.size() && found < 0; ++k)
      if (UpCaseText(source[k]) == UpCaseText(name)) found = static_cast<int>(k);
    if (found < 0) return "the scheme has no " + std::string(what) + " " + Cp866ToUtf8(name) + " (" + listed + ")";
    index.push_back(found);
  }
  return "";
}

// Takes one input set out of a block with one word per contact: bit j of every word. PassBits does
// the same for words laid out kWideWords per contact.
std::vector<ContactValue> BitsOf(const PlanWord* words, std::size_t count, int j) {
  std::vector<ContactValue> bits(count);
  for (std::size_t k = 0; k < count; ++k) bits[k] = static_cast<ContactValue>((words[k] >> j) & 1);
  return bits;
}

}  // namespace

// Outputs are matched only once the inputs are, so `problem` tells the first difference. The index
// lists are complete only when it is empty.
EquivalenceBinding BindToReference(const MainScheme& reference, const MainScheme& source) {
  EquivalenceBinding binding;
  binding.problem = MatchNames(reference.InputNames(), source.InputNames(), "input", binding.sourceInput);
  if (binding.problem.empty())
    binding.problem = MatchNames(reference.OutputNames(), source.OutputNames(), "output", binding.sourceOutput);
  return binding;
}

// Row bits 0 to 5 change inside a block and take fixed patterns; higher ones are constant across
// it, so their word is all ones or all zeros. With 8 inputs and first = 64, input 1 has row bit 6
// and gets all ones, input 0 has bit 7 and gets zeros.
void CountingWords(int inputs, std::uint64_t first, PlanWord* words) {
  for (int k = 0; k < inputs; ++k) {
    int bit = inputs - 1 - k;
    words[k] = bit < 6 ? kLowBits[bit] : ((first >> bit) & 1 ? ~PlanWord{0} : PlanWord{0});
  }
}

namespace {

constexpr std::uint64_t kSetsPerPass = 64 * kWideWords;

// One pass of both schemes over 512 input sets: the sets that differ, a
// word per 64, and both sides' outputs by reference output.
struct PassResult {
  // Bit j of word w stands for input set first + 64 * w + j.
  PlanWord differs[kWideWords];
  PlanWord referenceOut[kParamPlaces * kWideWords];
  PlanWord sourceOut[kParamPlaces * kWideWords];
};

// What one thread compares with.
struct ComparePair {
  PlanRunner reference;
  PlanRunner source;

  ComparePair(MainScheme& referenceScheme, MainScheme& sourceScheme)
      : reference(referenceScheme.Plan().Bodies(), BestWideLoop()), source(sourceScheme.Plan().Bodies(), BestWideLoop()) {}
};

// Feeds both schemes the same input sets, each in its own contact order, and brings the source's
// outputs back to the reference's order, so that word k of one side can be compared with word k of
// the other.
void ComparePass(ComparePair& pair, const EquivalenceBinding& binding, int inputs, int outputs, std::uint64_t first,
                 PassResult& result) {
  PlanWord in[kParamPlaces * kWideWords] = {};
  PlanWord sourceIn[kParamPlaces * kWideWords] = {};
  PlanWord sourceOut[kParamPlaces * kWideWords];
  const std::uint64_t total = std::uint64_t{1} << inputs;
  // All words are filled even when the table is shorter than a pass; the surplus sets are masked
  // out of `differs` below.
  for (int w = 0; w < kWideWords; ++w) {
    PlanWord block[kParamPlaces];
    CountingWords(inputs, first + 64 * static_cast<std::uint64_t>(w), block);
    for (int k = 0; k < inputs; ++k) {
      in[k * kWideWords + w] = block[k];
      sourceIn[binding.sourceInput[k] * kWideWords + w] = block[k];
    }
  }
  pair.reference.Run(in, result.referenceOut);
  pair.source.Run(sourceIn, sourceOut);
  for (int w = 0; w < kWideWords; ++w) {
    const std::uint64_t start = first + 64 * static_cast<std::uint64_t>(w);
    PlanWord differs = 0;
    for (int k = 0; k < outputs; ++k) {
      result.sourceOut[k * kWideWords + w] = sourceOut[binding.sourceOutput[k] * kWideWords + w];
      differs |= result.referenceOut[k * kWideWords + w] ^ result.sourceOut[k * kWideWords + w];
    }
    // Drops sets beyond the table. With 3 inputs total is 8: word 0 keeps the mask 0xFF, and word
    // 1, starting at 64, becomes zero. A full block skips the mask, as a shift by 64 would be
    // undefined.
    if (start >= total) differs = 0;
    else if (total - start < 64) differs &= (PlanWord{1} << (total - start)) - 1;
    result.differs[w] = differs;
  }
}

// Word w of each output of a pass, as a block of 64.
std::vector<ContactValue> PassBits(const PlanWord* words, std::size_t outputs, int w, int j) {
  std::vector<ContactValue> bits(outputs);
  for (std::size_t k = 0; k < outputs; ++k) bits[k] = static_cast<ContactValue>((words[k * kWideWords + w] >> j) & 1);
  return bits;
}

// Counts a pass's differing sets and keeps the first ones, in order.
void TakePass(const PassResult& result, int inputs, std::size_t outputs, std::uint64_t first, std::size_t maxShown,
              SourceGrade& grade) {
  for (int w = 0; w < kWideWords; ++w) {
    PlanWord differs = result.differs[w];
    // Every differing set is counted here, whether or not there is still room to keep it.
    grade.failed += static_cast<std::size_t>(std::popcount(differs));
    PlanWord block[kParamPlaces];
    CountingWords(inputs, first + 64 * static_cast<std::uint64_t>(w), block);
    // Each step clears the lowest set bit, so sets come out in counting order: 10100 in binary
    // gives j = 2, then 4.
    for (; differs != 0 && grade.failures.size() < maxShown; differs &= differs - 1) {
      const int j = std::countr_zero(differs);
      // The leading 0 fills the place where JudgeCase puts a row's line, since these sets come
      // from no file.
      grade.failures.push_back({0, BitsOf(block, static_cast<std::size_t>(inputs), j),
                                PassBits(result.referenceOut, outputs, w, j), PassBits(result.sourceOut, outputs, w, j)});
    }
  }
}

}  // namespace

// `binding` must be bound, since its indices are used unchecked. `grade` should come in fresh:
// names are appended to it and failures added to its count.
void GradeEquivalence(MainScheme& reference, MainScheme& source, const EquivalenceBinding& binding,
                      std::size_t maxShown, int threads, SourceGrade& grade) {
  const int inputs = reference.Inputs();
  const auto outputs = static_cast<std::size_t>(reference.Outputs());
  const std::uint64_t total = std::uint64_t{1} << inputs;
  for (const std::string& name : reference.InputNames()) grade.inputNames.push_back(Cp866ToUtf8(name));
  for (const std::string& name : reference.OutputNames()) grade.outputNames.push_back(Cp866ToUtf8(name));
  const std::size_t passes = static_cast<std::size_t>((total + kSetsPerPass - 1) / kSetsPerPass);
  const int workers = static_cast<int>(std::clamp<std::size_t>(passes, 1, static_cast<std::size_t>(std::max(threads, 1))));
  // `results` is a ring of `window` slots. With 3 workers there are 12, so pass 13 reuses the slot
  // of pass 1; this relies on RunOrderedChunks not making a pass before the one `window` earlier
  // has been taken.
  const std::size_t window = workers == 1 ? 1 : 4 * static_cast<std::size_t>(workers);
  std::vector<std::unique_ptr<ComparePair>> pairs;
  for (int w = 0; w < workers; ++w) pairs.push_back(std::make_unique<ComparePair>(reference, source));
  std::vector<PassResult> results(window);
  auto make = [&](std::size_t pass, int worker) {
    ComparePass(*pairs[worker], binding, inputs, static_cast<int>(outputs), pass * kSetsPerPass, results[pass % window]);
  };
  // Updates `grade` without a lock, which relies on passes being taken one at a time. Taking them
  // in order makes the kept failures the first ones.
  auto take = [&](std::size_t pass) {
    TakePass(results[pass % window], inputs, outputs, pass * kSetsPerPass, maxShown, grade);
  };
  RunOrderedChunks(workers, passes, window, make, take);
  grade.passed = static_cast<std::size_t>(total) - grade.failed;
  grade.status = grade.failed == 0 ? GradeStatus::Passed : GradeStatus::Failed;
}
