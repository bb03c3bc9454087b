// The statement order against the reference that walks every chain afresh,
// on shapes where chains are long, cross, loop or share producers, and on
// compiled sources of several schemes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compiler/compiler_entry.h"
#include "compiler/statement_ordering.h"
#include "tests/compiler/reference_statement_order.h"
#include "tests/random_circuit.h"

namespace {

std::string Ref(int contact) { return "$" + std::to_string(contact); }

std::string Statement(const std::vector<int>& reads, const std::vector<int>& drives) {
  std::string text = "(";
  for (std::size_t i = 0; i < reads.size(); ++i) text += (i ? " " : "") + Ref(reads[i]);
  text += ")S(";
  for (std::size_t i = 0; i < drives.size(); ++i) text += (i ? " " : "") + Ref(drives[i]);
  return text + ")";
}

// Statements over `contacts` contacts reading up to `reads` and driving up
// to `drives` of them, repeats and empty lists included.
std::vector<std::string> RandomWiring(std::mt19937& random, int statements, int contacts, int reads, int drives) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<std::string> records;
  for (int s = 0; s < statements; ++s) {
    std::vector<int> in(static_cast<std::size_t>(pick(0, reads)));
    std::vector<int> out(static_cast<std::size_t>(pick(0, drives)));
    for (int& c : in) c = pick(1, contacts);
    for (int& c : out) c = pick(1, contacts);
    records.push_back(Statement(in, out));
  }
  return records;
}

// Statement k drives contact k mod `contacts` from the one before it, written
// last to first; every `loopEvery`th also reads what it drives.
std::vector<std::string> ReversedChain(int statements, int contacts, int loopEvery) {
  std::vector<std::string> records;
  for (int k = statements - 1; k >= 0; --k) {
    std::vector<int> in = {(k + contacts - 1) % contacts + 3, 2};
    if (loopEvery > 0 && k % loopEvery == 0) in.push_back(k % contacts + 3);
    records.push_back(Statement(in, {k % contacts + 3}));
  }
  return records;
}

void ExpectSameOrder(const std::vector<std::string>& statements, const std::string& what) {
  ASSERT_EQ(StatementOrder(statements), ReferenceStatementOrder(statements)) << what;
}

TEST(StatementOrderDifferential, RandomWiringsComeOutAsTheReferenceLeavesThem) {
  struct Shape {
    int statements;
    int contacts;
    int reads;
    int drives;
    int rounds;
  } shapes[] = {
      {12, 3, 3, 2, 300},     // few contacts: nearly everything feeds everything, both ways
      {60, 8, 3, 2, 200},     // cycles and contacts driven many times
      {300, 80, 2, 1, 40},    // the benchmark's wiring
      {400, 20, 6, 4, 30},    // calls with many results
      {2000, 90, 3, 1, 4},    // long chains; contacts nobody reads or drives
      {5000, 40, 2, 2, 2},
  };
  std::mt19937 random(4242);
  for (const Shape& shape : shapes)
    for (int round = 0; round < shape.rounds; ++round)
      ExpectSameOrder(RandomWiring(random, shape.statements, shape.contacts, shape.reads, shape.drives),
                      std::to_string(shape.statements) + " statements, round " + std::to_string(round));
}

TEST(StatementOrderDifferential, ChainsLoopsAndSharedProducersComeOutAsTheReferenceLeavesThem) {
  ExpectSameOrder(ReversedChain(3000, 80, 0), "reversed chain over 80 contacts");
  ExpectSameOrder(ReversedChain(2000, 7, 0), "reversed chain over 7 contacts");
  ExpectSameOrder(ReversedChain(2000, 30, 5), "reversed chain with statements reading their own result");
  // One contact read by many and driven by many, behind its readers.
  std::vector<std::string> star;
  for (int i = 0; i < 400; ++i) star.push_back(Statement({3, 1}, {4 + i % 5}));
  for (int i = 0; i < 300; ++i) star.push_back(Statement({1 + i % 2}, {3}));
  ExpectSameOrder(star, "many readers, many drivers");
  // Pairs that feed each other, in a long run: they keep their places.
  std::vector<std::string> pairs;
  for (int i = 0; i < 500; ++i) {
    int c = 3 + i % 40;
    pairs.push_back(Statement({c, 1}, {c + 41}));
    pairs.push_back(Statement({c + 41}, {c}));
  }
  ExpectSameOrder(pairs, "statements feeding each other");
}

// Compiled sources: every scheme's statements stand as the reference
// orders the source's statements, so the evaluator meets the same first
// error and computes the same values.
TEST(StatementOrderDifferential, CompiledSchemesHoldTheReferenceOrder) {
  int compiled = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::string text = RandomCircuit(seed).Source();
    StringList lines;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find("\r\n", at);
      lines.Append(text.substr(at, end - at));
      at = end + 2;
    }
    Compilation compilation(lines);
    CompileSchemes(compilation);
    if (compilation.Failed()) continue;
    ++compiled;
    StringList ordered = compilation.schemeList;
    RebuildSchemeList(compilation);
    std::vector<std::string>& records = compilation.schemeList.Entries();
    for (StatementRange range : StatementRanges(compilation.schemeList)) {
      std::vector<std::string> statements(records.begin() + static_cast<std::ptrdiff_t>(range.begin),
                                          records.begin() + static_cast<std::ptrdiff_t>(range.end));
      std::vector<std::size_t> order = ReferenceStatementOrder(statements);
      for (std::size_t j = 0; j < order.size(); ++j)
        ASSERT_EQ(ordered.At(range.begin + j), statements[order[j]]) << "seed " << seed;
    }
  }
  EXPECT_GT(compiled, 150);
}

}  // namespace
