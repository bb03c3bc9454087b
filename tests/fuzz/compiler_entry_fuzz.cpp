// Feeds arbitrary bytes through the whole compiler and the error locator:
// every source gives exactly one outcome; a compiled list is well formed,
// its ordering is undone exactly by the rebuild and RecordIndexBeforeOrdering,
// and every record position maps onto a line of the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "compiler/compiler_entry.h"
#include "compiler/error_locator.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "tests/fuzz/fuzz_source_lines.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsRecordPositionCode(int code) { return code == 1 || code == 2 || code == 3 || code >= 16; }

void RequireLocatable(const StringList& source, std::int32_t record, std::int32_t selector) {
  std::int32_t line = record;
  std::int32_t column = selector;
  LocateInSource(line, column, source);
  Require(line >= 1 && line <= static_cast<std::int32_t>(source.Count()));
  Require(column >= 0 && column <= 256);
}

// Every list of a compiled statement or header holds references 1 to 90.
void RequireReferences(const std::string& list) {
  std::string rest = list;
  while (!TrimBlanks(rest).empty()) {
    std::string word = TrimBlanks(FirstWord(rest));
    int number = ContactNumber(word);
    Require(word.size() > 1 && word[0] == '$' && number >= 1 && number <= 90);
  }
}

void RequireWellFormed(const StringList& records) {
  Require(records.Count() >= 3 && IsHeaderRecord(records.At(1)) && IsEndRecord(records.At(records.Count() - 1)));
  for (std::size_t i = 1; i < records.Count(); ++i) {
    const std::string& record = records.At(i);
    if (IsEndRecord(record)) continue;
    if (IsLocalRecord(record)) {
      RequireReferences(record.substr(1));
      continue;
    }
    std::string body = IsHeaderRecord(record) ? record.substr(1) : record;
    RequireReferences(InputList(body));
    RequireReferences(OutputList(body));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Compilation compilation(SplitIntoLines(data, size));
  CompileSchemes(compilation);
  Require(!compilation.outOfMemory);
  if (compilation.phaseCode != 0) {
    Require(compilation.phaseCode <= 22 && compilation.phaseCode != 11 && compilation.phaseCode != 12);
    if (IsRecordPositionCode(compilation.phaseCode))
      RequireLocatable(compilation.sourceLines, compilation.phaseLine, compilation.phaseColumn);
    return 0;
  }
  RequireWellFormed(compilation.schemeList);
  StringList ordered = compilation.schemeList;
  RebuildSchemeList(compilation);
  Require(compilation.phaseCode == 0 && compilation.schemeList.Count() == ordered.Count());
  for (std::size_t i = 1; i < ordered.Count(); ++i) {
    std::int32_t before = RecordIndexBeforeOrdering(static_cast<std::int32_t>(i), compilation.schemeList);
    Require(compilation.schemeList.At(static_cast<std::size_t>(before)) == ordered.At(i));
    RequireLocatable(compilation.sourceLines, before, 0);
    RequireLocatable(compilation.sourceLines, before, 2);
  }
  return 0;
}
