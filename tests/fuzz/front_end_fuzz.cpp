// Feeds arbitrary bytes through the compiler's front end (lexical checks,
// parser, record builder) and checks that the outcome is success or exactly
// one error of those phases, with a position inside the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "compiler/compilation.h"
#include "compiler/lexical_checks.h"
#include "compiler/record_builder.h"
#include "compiler/scheme_parser.h"
#include "tests/fuzz/fuzz_source_lines.h"

namespace {

bool IsFrontEndCode(int code) {
  return code == 4 || code == 5 || code == 6 || code == 7 || code == 8 || code == 9 ||
         code == 10 || code == 13 || code == 14 || code == 15;
}

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Compilation compilation(SplitIntoLines(data, size));
  const auto lineCount = static_cast<std::int32_t>(compilation.sourceLines.Count());
  CheckSource(compilation);
  if (compilation.phaseCode == 0) ParseSchemes(compilation);
  if (compilation.phaseCode == 0) {
    SplitItems(compilation);
    MarkRecords(compilation);
    Require(compilation.phaseCode == 0 && !compilation.outOfMemory);
    return 0;
  }
  Require(IsFrontEndCode(compilation.phaseCode));
  Require(compilation.phaseLine >= 1 && compilation.phaseLine <= std::max(lineCount + 1, 1));
  Require(compilation.phaseColumn >= 0 && compilation.phaseColumn <= 256);
  return 0;
}
