// Feeds arbitrary bytes through the compiler's front end (lexical checks,
// parser, record builder) and checks that the outcome is success or exactly
// one error of those phases, with a position inside the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "compiler/compilation.h"
#include "compiler/lexical_checks.h"
#include "compiler/record_builder.h"
#include "compiler/scheme_parser.h"
#include "tests/fuzz/fuzz_source_lines.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Compilation compilation(SplitIntoLines(data, size));
  const auto lineCount = static_cast<std::int32_t>(compilation.sourceLines.Count());
  CheckSource(compilation);
  if (!compilation.Failed()) ParseSchemes(compilation);
  if (!compilation.Failed()) {
    SplitItems(compilation);
    MarkRecords(compilation);
    Require(!compilation.Failed() && !compilation.outOfMemory);
    return 0;
  }
  // The front end's messages are those of the source position kind.
  Require(PositionKindOf(compilation.error.message) == PositionKind::Source);
  const auto* at = std::get_if<SourcePosition>(&compilation.error.position);
  Require(at != nullptr);
  Require(at->line >= 1 && at->line <= std::max(lineCount + 1, 1));
  Require(at->column >= 0 && at->column <= 256);
  return 0;
}
