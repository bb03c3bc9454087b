// Statement ordering against the reference that walks every chain afresh.
// An input whose first byte is even is a wiring: each statement takes a
// byte for its list lengths and a byte per contact. Otherwise the rest is
// a source: once it compiles, each scheme's statements must stand as the
// reference orders the rebuilt, unordered list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "compiler/compiler_entry.h"
#include "compiler/statement_ordering.h"
#include "tests/compiler/reference_statement_order.h"
#include "tests/fuzz/fuzz_source_lines.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> Wiring(const std::uint8_t* data, std::size_t size) {
  unsigned contacts = 2 + data[0] % 89;
  std::vector<std::string> statements;
  std::size_t at = 1;
  auto list = [&](unsigned words) {
    std::string text;
    for (unsigned i = 0; i < words && at < size; ++i, ++at) text += (i ? " $" : "$") + std::to_string(1 + data[at] % contacts);
    return text;
  };
  while (at < size) {
    unsigned shape = data[at++];
    std::string reads = list(shape % 5);
    statements.push_back("(" + reads + ")S(" + list(shape / 5 % 4) + ")");
  }
  return statements;
}

void CheckCompiledOrder(const std::uint8_t* data, std::size_t size) {
  Compilation compilation(SplitIntoLines(data + 1, size - 1));
  CompileSchemes(compilation);
  if (compilation.Stopped()) return;
  StringList ordered = compilation.schemeList;
  RebuildSchemeList(compilation);
  const std::vector<std::string>& records = compilation.schemeList.Entries();
  for (StatementRange range : StatementRanges(compilation.schemeList)) {
    std::vector<std::string> statements(records.begin() + static_cast<std::ptrdiff_t>(range.begin),
                                        records.begin() + static_cast<std::ptrdiff_t>(range.end));
    std::vector<std::size_t> order = ReferenceStatementOrder(statements);
    for (std::size_t j = 0; j < order.size(); ++j) Require(ordered.At(range.begin + j) == statements[order[j]]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 1) {
    CheckCompiledOrder(data, size);
    return 0;
  }
  std::vector<std::string> statements = Wiring(data, size);
  Require(StatementOrder(statements) == ReferenceStatementOrder(statements));
  return 0;
}
