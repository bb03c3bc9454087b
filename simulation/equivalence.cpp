// Equivalence by exhaustive evaluation, one block of 64 input sets a pass.
#include "simulation/equivalence.h"

#include <bit>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "simulation/test_vectors.h"
#include "framework/terminal/cp866.h"

namespace {

using Names = std::vector<std::string>;

// The bit patterns of the six lowest counting bits across a block.
constexpr PlanWord kLowBits[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                  0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// For each reference name, the source's name of the same spelling.
std::string MatchNames(const Names& reference, const Names& source, const char* what, std::vector<int>& index) {
  // The reference names are listed up front because both kinds of message quote them. An empty
  // return means success; after a failure `index` may be partly filled and must not be used.
  std::string listed;
  for (const std::string& name : reference) listed += (listed.empty() ? "" : " ") + Cp866ToUtf8(name);
  // Without this test a surplus contact in the source would go unnoticed, since the loop below
  // only looks up reference names.
  if (reference.size() != source.size())
    return "the scheme has " + std::to_string(source.size()) + " " + what + "s, the reference " +
           std::to_string(reference.size()) + " (" + listed + ")";
  for (const std::string& name : reference) {
    int found = -1;
    // Spelling is compared without regard to case and the first match wins. For reference "A B"
    // and source "b a" the index becomes 1, 0.
    for (std::size_t k = 0; k < source.size() && found < 0; ++k)
      if (UpCaseText(source[k]) == UpCaseText(name)) found = static_cast<int>(k);
    if (found < 0) return "the scheme has no " + std::string(what) + " " + Cp866ToUtf8(name) + " (" + listed + ")";
    index.push_back(found);
  }
  return "";
}

// Picks input set `j` (0 to 63) out of a block: each word holds one contact, and bit `j` of each
// word belongs to the same set.
std::vector<ContactValue> BitsOf(const PlanWord* words, std::size_t count, int j) {
  std::vector<ContactValue> bits(count);
  for (std::size_t k = 0; k < count; ++k) bits[k] = static_cast<ContactValue>((words[k] >> j) & 1);
  return bits;
}

}  // namespace

// Outputs are matched only once the inputs agree, so `problem` names the first mismatch. The two
// index lists may be used only when it is empty.
EquivalenceBinding BindToReference(const std::string& referenceHeader, const std::string& sourceHeader) {
  EquivalenceBinding binding;
  binding.problem = MatchNames(ContactNames(InputList(referenceHeader)), ContactNames(InputList(sourceHeader)), "input",
                               binding.sourceInput);
  if (binding.problem.empty())
    binding.problem = MatchNames(ContactNames(OutputList(referenceHeader)), ContactNames(OutputList(sourceHeader)), "output",
                                 binding.sourceOutput);
  return binding;
}

// Fills one word per input for the 64 sets starting at `first`, which must be a multiple of 64
// because its six lowest bits are not looked at.
void CountingWords(int inputs, std::uint64_t first, PlanWord* words) {
  for (int k = 0; k < inputs; ++k) {
    // The first input is the highest counting bit. With 3 inputs they take bits 2, 1 and 0, so set
    // 5 reads 1, 0, 1.
    int bit = inputs - 1 - k;
    // Counting bits from 6 up do not change within a block, so the whole word is ones or zeros.
    // With 8 inputs and `first` 64, the second input (bit 6) is all ones and the first (bit 7) all
    // zeros.
    words[k] = bit < 6 ? kLowBits[bit] : ((first >> bit) & 1 ? ~PlanWord{0} : PlanWord{0});
  }
}

// Returns a word with a 1 for each input set on which some output differs. `first` must lie below
// the number of sets, and both output arrays need room for every reference output.
PlanWord CompareBlock(MainScheme& reference, MainScheme& source, const EquivalenceBinding& binding,
                      std::uint64_t first, PlanWord* referenceOut, PlanWord* sourceOut) {
  PlanWord inputs[kParamPlaces] = {};
  PlanWord sourceInputs[kParamPlaces] = {};
  PlanWord outputs[kParamPlaces] = {};
  CountingWords(reference.Inputs(), first, inputs);
  for (int k = 0; k < reference.Inputs(); ++k) sourceInputs[binding.sourceInput[k]] = inputs[k];
  reference.EvaluateWords(inputs, referenceOut);
  source.EvaluateWords(sourceInputs, outputs);
  PlanWord differs = 0;
  for (int k = 0; k < reference.Outputs(); ++k) {
    // The source's outputs are put into the reference's order, so that the same index means the
    // same contact in both arrays for the caller too.
    sourceOut[k] = outputs[binding.sourceOutput[k]];
    differs |= referenceOut[k] ^ sourceOut[k];
  }
  std::uint64_t total = std::uint64_t{1} << reference.Inputs();
  // With fewer than six inputs the block repeats its sets, and the repeats must not count: 3
  // inputs give 8 sets and the mask 0xFF. A full block skips the mask, as a shift by 64 is
  // undefined.
  return total - first < 64 ? differs & ((PlanWord{1} << (total - first)) - 1) : differs;
}

// Adds to the counts and lists in `grade`, so it has to arrive with no failures and no names.
void GradeEquivalence(MainScheme& reference, MainScheme& source, const EquivalenceBinding& binding,
                      std::size_t maxShown, SourceGrade& grade) {
  std::uint64_t total = std::uint64_t{1} << reference.Inputs();
  PlanWord referenceOut[kParamPlaces];
  PlanWord sourceOut[kParamPlaces];
  PlanWord inputs[kParamPlaces];
  auto outputs = static_cast<std::size_t>(reference.Outputs());
  for (const std::string& name : ContactNames(InputList(reference.Header()))) grade.inputNames.push_back(Cp866ToUtf8(name));
  for (const std::string& name : ContactNames(OutputList(reference.Header()))) grade.outputNames.push_back(Cp866ToUtf8(name));
  for (std::uint64_t first = 0; first < total; first += 64) {
    PlanWord differs = CompareBlock(reference, source, binding, first, referenceOut, sourceOut);
    // Counted before the loop below, which clears bits of `differs`; the total thus covers
    // failures beyond `maxShown`.
    grade.failed += static_cast<std::size_t>(std::popcount(differs));
    CountingWords(reference.Inputs(), first, inputs);
    // Each round clears the lowest set bit, so failures are listed in counting order: 10100 in
    // binary gives sets 2 and 4 of the block.
    for (; differs != 0 && grade.failures.size() < maxShown; differs &= differs - 1) {
      int j = std::countr_zero(differs);
      grade.failures.push_back({0, BitsOf(inputs, static_cast<std::size_t>(reference.Inputs()), j),
                                BitsOf(referenceOut, outputs, j), BitsOf(sourceOut, outputs, j)});
    }
  }
  grade.passed = static_cast<std::size_t>(total) - grade.failed;
  grade.status = grade.failed == 0 ? GradeStatus::Passed : GradeStatus::Failed;
}
