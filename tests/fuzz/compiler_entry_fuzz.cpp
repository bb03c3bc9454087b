// Feeds arbitrary bytes through the whole compiler and the error locator:
// every source gives exactly one outcome, whose position is of the kind
// the message table names; a compiled list is well formed, its ordering is
// undone exactly by the rebuild and RecordIndexBeforeOrdering, and every
// record position maps onto a line of the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "compiler/compiler_entry.h"
#include "compiler/error_locator.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "tests/fuzz/fuzz_source_lines.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireLocatable(const StringList& source, RecordPosition position) {
  SourcePosition found = LocateInSource(position, source);
  Require(found.line >= 1 && found.line <= static_cast<std::int32_t>(source.Count()));
  Require(found.column >= 0 && found.column <= 256);
}

// The compiler raises only its own messages, each with the position its
// table entry names.
void RequirePositionOfItsKind(const CompileError& error) {
  bool atRecord = std::holds_alternative<RecordPosition>(error.position);
  Require(PositionKindOf(error.message) == (atRecord ? PositionKind::Record : PositionKind::Source));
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
  if (compilation.Failed()) {
    RequirePositionOfItsKind(compilation.error);
    if (const auto* record = std::get_if<RecordPosition>(&compilation.error.position))
      RequireLocatable(compilation.sourceLines, *record);
    return 0;
  }
  RequireWellFormed(compilation.schemeList);
  StringList ordered = compilation.schemeList;
  RebuildSchemeList(compilation);
  Require(!compilation.Failed() && compilation.schemeList.Count() == ordered.Count());
  for (std::size_t i = 1; i < ordered.Count(); ++i) {
    RecordPosition before = RecordIndexBeforeOrdering({static_cast<std::int32_t>(i), 2}, compilation.schemeList);
    Require(before.selector == 2);
    Require(compilation.schemeList.At(static_cast<std::size_t>(before.record)) == ordered.At(i));
    RequireLocatable(compilation.sourceLines, {before.record, 0});
    RequireLocatable(compilation.sourceLines, before);
  }
  return 0;
}
