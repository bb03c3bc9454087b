// The cost of one evaluation, counted from the compiled list before any
// evaluation runs: built-in statements with every call expanded.
#include "simulation/evaluation/evaluation_cost.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "compiler/compiler_entry.h"
#include "simulation/evaluation/source_loader.h"
#include "tests/doubling_source.h"
#include "tests/shared_schemes.h"

namespace {

TEST(EvaluationCostTest, CountsBuiltinsWithEveryCallExpanded) {
  struct Case {
    const char* name;
    std::string source;
    std::optional<std::uint64_t> cost;
  };
  const Case cases[] = {
      {"half adder: four built-ins", CrLfText(kHalfAdderLines), 4},
      {"full adder: two half adders and an OR", CrLfText(FullAdderLines()), 9},
      {"doubling, 10 levels", DoublingChainSource(10), 512},
      {"doubling, 60 levels", DoublingChainSource(60), std::uint64_t{1} << 59},
      {"doubling, 70 levels saturates", DoublingChainSource(70), std::numeric_limits<std::uint64_t>::max()},
      // Found by the evaluation, which reports it as error 2.
      // An END taken for a called name: the next header is one more statement
      // of M (a call of E) and E's NOT is M's too, as the evaluator reads them.
      {"a header inside a scheme", "SCHEME (A) M (B)\r\n(A) E (B) (A) END\r\n(B) END\r\nSCHEME (X) E (Y)\r\n"
       "(X) NOT (Y)\r\nEND\r\n", 3},
      // The record after the END is no scheme's: its call of END is never run.
      {"a record after an END", "SCHEME (A) END\r\n()  () END\r\n() END\r\n", 0},
      {"recursion", "SCHEME (A) M (B)\r\n(A) P (B)\r\nEND\r\nSCHEME (A) P (B)\r\n(A) M (B)\r\nEND\r\n",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Compilation compilation;
    compilation.sourceLines = SplitSourceText(c.source);
    CompileSchemes(compilation);
    ASSERT_FALSE(compilation.Failed());
    EXPECT_EQ(GateEvaluationsOf(compilation.compiled), c.cost);
  }
}

}  // namespace
