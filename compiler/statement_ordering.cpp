// Statement ordering. Which statement feeds which is worked out once per
// scheme from the contact numbers each statement reads and drives; the
// passes follow the chains of producers through a forest kept from one
// place to the next.
#include "compiler/statement_ordering.h"

#include <iterator>

#include "compiler/producer_forest.h"
#include "compiler/producer_places.h"
#include "compiler/scheme_records.h"
#include "compiler/sorting_pass.h"
#include "compiler/statement_contacts.h"

namespace {

// Takes each scheme's statements out of the record list, sorts them and puts them back into the
// same places. StatementRanges finds the index ranges, StatementOrder repeats passes over the
// places to get a permutation, and SortStatements applies it to the texts. The list keeps its
// length throughout, so ranges worked out beforehand stay valid. The pass limit ends the sorting
// even if passes go on exchanging.
constexpr int kMaxPasses = 101;

}  // namespace

bool Feeds(std::string_view x, std::string_view y) { return DrivenContacts(x).Meets(ReadContacts(y)); }

std::vector<std::size_t> StatementOrder(std::span<const std::string> statements,
                                        const std::function<bool()>& stop, bool* finished) {
  ProducerPlaces places(statements);
  ProducerForest forest;
  bool stopped = false;
  // A pass answers false both when nothing moved and when it was stopped; only `stopped` tells the
  // two apart.
  for (int pass = 0; pass < kMaxPasses && RunSortingPass(places, forest, stop, kPlacesPerQuestion, stopped); ++pass) {
  }
  if (finished != nullptr) *finished = !stopped;
  return places.Order();
}

bool SortStatements(std::vector<std::string>& statements, const std::function<bool()>& stop) {
  bool finished = true;
  std::vector<std::size_t> order = StatementOrder(statements, stop, &finished);
  std::vector<std::string> sorted;
  sorted.reserve(statements.size());
  // Texts are moved out, so the order must name each index exactly once.
  for (std::size_t i : order) sorted.push_back(std::move(statements[i]));
  statements = std::move(sorted);
  return finished;
}

std::vector<StatementRange> StatementRanges(const StringList& records) {
  std::vector<StatementRange> ranges;
  std::size_t count = records.Count();
  std::size_t i = 1;
  while (i < count) {
    // The header is stepped over by position, not tested. With a header at 1, locals at 2,
    // statements at 3 and 4 and the end record at 5, the range is {3, 5} and the next header is
    // looked for at 6.
    ++i;
    if (i < count && IsLocalRecord(records.At(i))) ++i;
    StatementRange range{i, i};
    while (i < count && !IsEndRecord(records.At(i))) ++i;
    range.end = i;
    ranges.push_back(range);
    ++i;
  }
  return ranges;
}

void OrderStatements(Compilation& compilation) {
  std::vector<std::string>& records = compilation.schemeList.Entries();
  for (StatementRange range : StatementRanges(compilation.schemeList)) {
    auto first = records.begin() + static_cast<std::ptrdiff_t>(range.begin);
    auto last = records.begin() + static_cast<std::ptrdiff_t>(range.end);
    std::vector<std::string> statements(std::make_move_iterator(first), std::make_move_iterator(last));
    bool finished = SortStatements(statements, compilation.lowMemory);
    // Done before the stop is looked at: the records were moved from above and would otherwise
    // lose their texts.
    std::move(statements.begin(), statements.end(), first);
    if (!finished) {
      compilation.outOfMemory = true;
      return;
    }
  }
}
