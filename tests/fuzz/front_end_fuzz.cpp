// Feeds arbitrary bytes through the compiler's front end (lexical checks,
// parser, record builder) and checks that the outcome is success or exactly
// one error of those phases, with a position inside the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "compiler/compilation.h"
#include "compiler/lexical_checks.h"
#include "compiler/record_builder.h"
#include "compiler/scheme_parser.h"

namespace {

// Lines as a text file is loaded: a line ends at CR (an LF right after it
// goes with it), Ctrl-Z ends the text, a line keeps 255 characters.
StringList SplitIntoLines(const std::uint8_t* data, std::size_t size) {
  StringList lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < size && data[i] != 26; ++i) {
    if (data[i] == '\r') {
      lines.Append(line);
      line.clear();
      open = false;
      if (i + 1 < size && data[i + 1] == '\n') ++i;
      continue;
    }
    if (line.size() < 255) line += static_cast<char>(data[i]);
    open = true;
  }
  if (open) lines.Append(line);
  return lines;
}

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
