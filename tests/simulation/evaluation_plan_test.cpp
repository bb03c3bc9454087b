// The evaluation plan against the evaluator: every example, generated
// circuits of each shape and seeded random schemes give the same outputs
// for every vector, flat and with frames per call; truth table checksums.
#include "simulation/evaluation/evaluation_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/circuit_generator.h"
#include "tests/random_circuit.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/plan/plan_runner.h"
#include "simulation/evaluation/source_loader.h"
#include "simulation/evaluation/truth_table.h"
#include "tests/error_printing.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<SchemeRun> ReadyRun(const std::string& text) {
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(text));
  return outcome.status == CompileStatus::Ready ? std::move(outcome.run) : nullptr;
}

// The evaluator's outputs for one vector, as a word with bit k = output k.
class Reference {
 public:
  explicit Reference(const Compilation& compilation) : header_(compilation.schemeList.At(1).substr(1)) {
    inputs_ = WordCount(InputList(header_));
    outputs_ = WordCount(OutputList(header_));
    evaluation_.BuildHeaderIndex(compilation.compiled);
  }
  int Inputs() const { return inputs_; }
  int Outputs() const { return outputs_; }

  std::uint64_t Outputs(std::uint64_t vector) {
    evaluation_.CreateActiveSchemes();
    evaluation_.paramInCount = inputs_;
    evaluation_.paramOutCount = outputs_;
    for (int k = 0; k < inputs_; ++k) evaluation_.paramValues[k + 1] = (vector >> k) & 1;
    evaluation_.EvaluateScheme(RecordName(header_));
    EXPECT_EQ(evaluation_.error.message, ErrorMessage::None);
    std::uint64_t word = 0;
    for (int k = 0; k < outputs_; ++k) word |= std::uint64_t{evaluation_.paramValues[k + 1]} << k;
    return word;
  }

 private:
  Evaluation evaluation_;
  std::string header_;
  int inputs_ = 0;
  int outputs_ = 0;
};

// Every vector when there are at most 4,096 of them, otherwise 4,096
// seeded random ones; input k is bit k of a vector.
std::vector<std::uint64_t> VectorsFor(int inputs) {
  std::vector<std::uint64_t> vectors;
  if (inputs <= 12) {
    for (std::uint64_t v = 0; v < (std::uint64_t{1} << inputs); ++v) vectors.push_back(v);
    return vectors;
  }
  std::mt19937_64 random(inputs);
  for (int i = 0; i < 4096; ++i) vectors.push_back(random() & ((std::uint64_t{1} << inputs) - 1));
  return vectors;
}

// The outputs of the vectors through a runner of the given width, 64
// vectors a word: vector v sits in word (v % span) / 64, lane v % 64.
std::vector<std::uint64_t> RunnerOutputs(const EvaluationPlan& plan, GateLoopKind kind,
                                         const std::vector<std::uint64_t>& vectors) {
  PlanRunner runner(plan.Bodies(), kind);
  const std::size_t words = static_cast<std::size_t>(runner.Words());
  const std::size_t span = 64 * words;
  std::vector<std::uint64_t> results(vectors.size(), 0);
  std::vector<PlanWord> in(kParamPlaces * words);
  std::vector<PlanWord> out(kParamPlaces * words);
  for (std::size_t first = 0; first < vectors.size(); first += span) {
    std::fill(in.begin(), in.end(), 0);
    std::size_t count = std::min(span, vectors.size() - first);
    for (std::size_t v = 0; v < count; ++v)
      for (int k = 0; k < plan.Inputs(); ++k) in[k * words + v / 64] |= ((vectors[first + v] >> k) & 1) << (v % 64);
    runner.Run(in.data(), out.data());
    for (std::size_t v = 0; v < count; ++v)
      for (int k = 0; k < plan.Outputs(); ++k) results[first + v] |= ((out[k * words + v / 64] >> (v % 64)) & 1) << k;
  }
  return results;
}

// With the default copying of callees, fully flat and with every call
// kept, in every width, the plan agrees with the evaluator.
void ExpectPlanMatches(const SchemeRun& run) {
  const CompiledSchemes& list = run.compilation.compiled;
  Reference reference(run.compilation);
  std::vector<std::uint64_t> vectors = VectorsFor(reference.Inputs());
  std::vector<std::uint64_t> expected;
  for (std::uint64_t vector : vectors) expected.push_back(reference.Outputs(vector));
  for (PlanLimits limits : {PlanLimits{}, PlanLimits::Flat(), PlanLimits::Calls()}) {
    EvaluationPlan plan(list, limits);
    SCOPED_TRACE(plan.Flat() ? "flat" : "calls");
    ASSERT_EQ(plan.Inputs(), reference.Inputs());
    ASSERT_EQ(plan.Outputs(), reference.Outputs());
    for (GateLoopKind kind : {GateLoopKind::Word, GateLoopKind::Wide, GateLoopKind::WideAvx2}) {
      std::vector<std::uint64_t> got = RunnerOutputs(plan, kind, vectors);
      for (std::size_t i = 0; i < vectors.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "vector " << vectors[i] << ", width " << WordsOf(kind);
    }
    // One vector at a time, as the run screen asks.
    ContactValue inputs[kParamPlaces];
    ContactValue outputs[kParamPlaces];
    for (std::size_t i = 0; i < std::min<std::size_t>(vectors.size(), 16); ++i) {
      for (int k = 0; k < plan.Inputs(); ++k) inputs[k] = (vectors[i] >> k) & 1;
      plan.EvaluateVector(inputs, outputs);
      std::uint64_t word = 0;
      for (int k = 0; k < plan.Outputs(); ++k) word |= std::uint64_t{outputs[k]} << k;
      ASSERT_EQ(word, expected[i]) << "vector " << vectors[i] << " on its own";
    }
  }
}

TEST(EvaluationPlanTest, EveryValidExampleMatchesTheEvaluator) {
  int valid = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QUORVEX_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".sch") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::unique_ptr<SchemeRun> run = ReadyRun(text);
    if (!run) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ExpectPlanMatches(*run);
    ++valid;
  }
  EXPECT_GT(valid, 5);
}

TEST(EvaluationPlanTest, GeneratedShapesMatchTheEvaluator) {
  const struct {
    const char* name;
    std::string text;
  } shapes[] = {
      {"adder", RippleAdderSource(8)},      {"multiplier", MultiplierSource()},
      {"doubling 4", DoublingSource(4)},    {"doubling 8", DoublingSource(8)},
      {"tree 5", TreeSource(5)},            {"chain", CallChainSource(300, 9)},
      {"reversed", ReversedScheme(80)},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::unique_ptr<SchemeRun> run = ReadyRun(shape.text);
    ASSERT_TRUE(run);
    ExpectPlanMatches(*run);
  }
}

TEST(EvaluationPlanTest, SeededRandomCircuitsMatchTheEvaluator) {
  int compiled = 0;
  for (unsigned seed = 1; compiled < 300 && seed < 3000; ++seed) {
    std::string text = RandomCircuit(seed).Source();
    std::unique_ptr<SchemeRun> run = ReadyRun(text);
    if (!run) continue;
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + text);
    ExpectPlanMatches(*run);
    ++compiled;
  }
  EXPECT_EQ(compiled, 300);
}

// Sum over vectors i of (i + 1) * o(i) modulo 2^64, input j = bit j of i
// and bit j of o(i) = output j, read off the printed truth table.
std::uint64_t TableChecksum(SchemeRun& run) {
  MainScheme scheme(run);
  std::string text;
  WriteTruthTable(scheme, [&text](std::string_view piece) { text += piece; });
  std::istringstream rows(text);
  std::string row;
  std::uint64_t sum = 0;
  while (std::getline(rows, row)) {
    std::uint64_t i = 0, o = 0;
    std::size_t bar = row.find('|');
    for (std::size_t c = 0, j = 0; c < bar; c += 2, ++j) i |= std::uint64_t(row[c] == '1') << j;
    for (std::size_t c = bar + 2, j = 0; c < row.size(); c += 2, ++j) o |= std::uint64_t(row[c] == '1') << j;
    sum += (i + 1) * o;
  }
  return sum;
}

std::uint64_t ReferenceChecksum(const SchemeRun& run) {
  Reference reference(run.compilation);
  std::uint64_t sum = 0;
  for (std::uint64_t i = 0; i < (std::uint64_t{1} << reference.Inputs()); ++i) sum += (i + 1) * reference.Outputs(i);
  return sum;
}

// The table prints the first input as the top bit of the row number; the
// checksum reads it back as bit 0, so every row and its order count. The
// comparators' 10 and 13 inputs leave one and four inputs above a wide
// pass's rows, the adder's 17 eight.
TEST(EvaluationPlanTest, TableChecksumsMatchTheEvaluator) {
  for (const std::string& text : {RippleAdderSource(8), MultiplierSource(), DoublingSource(3), TreeSource(2),
                                  CallChainSource(50, 6), ComparatorSource(5, false), ComparatorSource(6, true)}) {
    std::unique_ptr<SchemeRun> run = ReadyRun(text);
    ASSERT_TRUE(run);
    EXPECT_EQ(TableChecksum(*run), ReferenceChecksum(*run));
  }
}

// Arithmetic gives the expected sums without any evaluator: the adder's
// outputs S0..S7 COUT are A + B + CIN (A = bits 0-7, B = 8-15, CIN = 16),
// the multiplier's P0..P7 are A x B (A = bits 0-3, B = 4-7).
TEST(EvaluationPlanTest, AdderAndMultiplierTablesAreTheirArithmetic) {
  std::uint64_t adder = 0;
  for (std::uint64_t i = 0; i < (1u << 17); ++i) adder += (i + 1) * ((i & 255) + ((i >> 8) & 255) + (i >> 16));
  std::uint64_t product = 0;
  for (std::uint64_t i = 0; i < 256; ++i) product += (i + 1) * ((i & 15) * (i >> 4));
  std::unique_ptr<SchemeRun> add = ReadyRun(RippleAdderSource(8));
  std::unique_ptr<SchemeRun> mul = ReadyRun(MultiplierSource());
  ASSERT_TRUE(add && mul);
  EXPECT_EQ(TableChecksum(*add), adder);
  EXPECT_EQ(TableChecksum(*mul), product);
}

// A round of DEEPk is 16 ANDs, 16 ORs and 16 XORs of three AND gates each
// (a NOT is only an inverted literal): 80 gates, 5,120 for the 64 rounds of
// DEEP6. A call site copies its callee's body when that has at most the
// bound's gates and calls: R0 is 80 gates, R1 160 ... R4 1,280. A bound of
// 1,280 copies R4 twice into R5 (2,560) and keeps R6's calls of R5; one of
// 1,279 keeps R5's calls of R4 (1,280), and R6 then copies R5's two calls.
// With every call kept R0 is 32 gates and 16 calls of XOR (3 gates). The
// gates counted are the bodies', each once; an evaluation runs all 5,120.
TEST(EvaluationPlanTest, CallSitesCopySmallCalleesAndKeepLargeOnes) {
  std::unique_ptr<SchemeRun> run = ReadyRun(DoublingSource(6));
  ASSERT_TRUE(run);
  const CompiledSchemes& list = run->compilation.compiled;
  const struct {
    PlanLimits limits;
    bool flat;
    std::size_t gates;
  } cases[] = {
      {PlanLimits::Flat(), true, 5120},
      {{5120, 5120}, true, 5120},
      {{1280, SIZE_MAX}, false, 2560},
      {{1279, SIZE_MAX}, false, 1280},
      {PlanLimits::Calls(), false, 32 + 3},
  };
  for (const auto& c : cases) {
    EvaluationPlan plan(list, c.limits);
    SCOPED_TRACE(c.limits.inlineOps);
    EXPECT_EQ(plan.Flat(), c.flat);
    EXPECT_EQ(plan.GateCount(), c.gates);
    EXPECT_EQ(plan.GatesPerEvaluation(), 5120u);
  }
}

}  // namespace

namespace {

// The plan asks the low-memory test after every body: answering true stops
// it empty and out of memory, which every caller then reports.
TEST(EvaluationPlanTest, LowMemoryWhileBuildingStopsThePlan) {
  std::unique_ptr<SchemeRun> run = ReadyRun(TreeSource(3));
  ASSERT_TRUE(run);
  for (int bodiesBeforeLow : {0, 2, 5}) {
    SCOPED_TRACE(bodiesBeforeLow);
    int asked = 0;
    EvaluationPlan plan(run->compilation.compiled, PlanLimits::Calls(), [&] { return asked++ >= bodiesBeforeLow; });
    EXPECT_TRUE(plan.OutOfMemory());
    EXPECT_EQ(asked, bodiesBeforeLow + 1);
    EXPECT_EQ(plan.GateCount(), 0u);
  }
  EvaluationPlan whole(run->compilation.compiled, PlanLimits::Calls(), [] { return false; });
  EXPECT_FALSE(whole.OutOfMemory());
  EXPECT_GT(whole.GateCount(), 0u);
}

}  // namespace

namespace {

std::string TableText(SchemeRun& run, const TableSettings& settings) {
  MainScheme scheme(run);
  std::string text;
  EXPECT_TRUE(WriteTruthTable(scheme, [&text](std::string_view piece) { text += piece; }, settings));
  return text;
}

// A 13-input main scheme over the random one, called on the low and on the
// high inputs, so that its table has chunks enough for every thread.
std::string WidenedRandomCircuit(unsigned seed) {
  std::string random = RandomCircuit(seed).Source();
  const std::string header = random.substr(0, random.find(')'));
  const int inputs = static_cast<int>(std::count(header.begin(), header.end(), 'I'));
  const std::string results = random.substr(random.find('(', header.size()) + 1);
  const int outputs = static_cast<int>(std::count(results.begin(), results.begin() + results.find(')'), 'o'));
  auto names = [](char letter, int first, int count) {
    std::string list;
    for (int k = first; k < first + count; ++k) list += (list.empty() ? "" : " ") + std::string(1, letter) + std::to_string(k);
    return list;
  };
  return "SCHEME (" + names('X', 0, 13) + ") WIDE (" + names('Y', 0, 2 * outputs) + ")\r\n  (" +
         names('X', 0, inputs) + ") S0 (" + names('Y', 0, outputs) + ")\r\n  (" + names('X', 13 - inputs, inputs) +
         ") S0 (" + names('Y', outputs, outputs) + ")\r\nEND\r\n" + random;
}

// Every way of making a table against one thread of 64-bit passes: the
// wide loops and the 64-bit one, on 1, 2, 3 and 8 threads with even the
// smallest circuit spread over them, byte for byte.
void ExpectEveryWayGivesTheTable(SchemeRun& run) {
  const std::string reference = TableText(run, {.threads = 1, .loop = GateLoopKind::Word});
  const Evaluation& faces = run.evaluation;
  ASSERT_EQ(reference.size(), (std::size_t{1} << faces.paramInCount) * (2 * (faces.paramInCount + faces.paramOutCount) + 2));
  std::vector<GateLoopKind> loops = {GateLoopKind::Word, GateLoopKind::Wide};
  if (Avx2Available()) loops.push_back(GateLoopKind::WideAvx2);
  for (GateLoopKind loop : loops)
    for (int threads : {1, 2, 3, 8}) {
      SCOPED_TRACE("loop " + std::to_string(static_cast<int>(loop)) + ", " + std::to_string(threads) + " threads");
      EXPECT_TRUE(TableText(run, {.threads = threads, .gatesWorthAThread = 0, .loop = loop}) == reference);
    }
}

TEST(EvaluationPlanTest, ThreadedAndWideTablesAreTheOneThreadWordText) {
  for (const std::string& text : {DoublingSource(8), TreeSource(5), CallChainSource(300, 9), RippleAdderSource(8),
                                  MultiplierSource(), ReversedScheme(80), ComparatorSource(6, true)}) {
    std::unique_ptr<SchemeRun> run = ReadyRun(text);
    ASSERT_TRUE(run);
    ExpectEveryWayGivesTheTable(*run);
  }
}

TEST(EvaluationPlanTest, ThreadedAndWideTablesOfSeededRandomCircuits) {
  int compiled = 0;
  for (unsigned seed = 1; compiled < 40 && seed < 1000; ++seed) {
    const std::string text = WidenedRandomCircuit(seed);
    std::unique_ptr<SchemeRun> run = ReadyRun(text);
    if (!run) continue;
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + text);
    ExpectEveryWayGivesTheTable(*run);
    ++compiled;
  }
  EXPECT_EQ(compiled, 40);
}

}  // namespace
