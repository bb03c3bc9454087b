// Scheme name check. Headers are compared through entries "NAME index"
// sorted as whole texts, which decides which of several findings is
// reported (for one name, index 12 sorts before index 3).
#include "compiler/scheme_name_check.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "compiler/builtin_gates.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace {

struct HeaderEntry {
  std::string text;  // upper-cased name, a blank, the record index
  std::size_t firstWordLength;
  std::int32_t index;

  std::string_view FirstWord() const { return std::string_view(text).substr(0, firstWordLength); }
};

std::vector<HeaderEntry> SortedHeaderEntries(const StringList& records) {
  std::vector<HeaderEntry> entries;
  for (std::size_t i = 1; i < records.Count(); ++i) {
    const std::string& record = records.At(i);
    if (!IsHeaderRecord(record)) continue;
    std::string name = UpCaseText(RecordName(std::string_view(record).substr(1)));
    std::size_t firstWordLength = std::min(name.find(' '), name.size());
    entries.push_back({name + ' ' + std::to_string(i), firstWordLength, static_cast<std::int32_t>(i)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const HeaderEntry& a, const HeaderEntry& b) { return a.text < b.text; });
  return entries;
}

}  // namespace

void CheckSchemeNames(Compilation& compilation) {
  std::vector<HeaderEntry> entries = SortedHeaderEntries(compilation.schemeList);
  auto sameName = std::adjacent_find(entries.begin(), entries.end(), [](const HeaderEntry& a, const HeaderEntry& b) {
    return a.FirstWord() == b.FirstWord();
  });
  if (sameName != entries.end()) {
    compilation.Fail(ErrorMessage::SchemeRedefinition, RecordPosition{std::next(sameName)->index, 0});
    return;
  }
  for (const HeaderEntry& entry : entries) {
    if (const BuiltinGate* gate = FindBuiltinGate(entry.FirstWord())) {
      compilation.Fail(gate->redefinition, RecordPosition{entry.index, 0});
      return;
    }
  }
}
