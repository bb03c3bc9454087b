// Statement ordering. Which statement feeds which is worked out once per
// scheme from the contact numbers each statement reads and drives, so the
// sorting passes look producers up by the places of each contact's drivers.
#include "compiler/statement_ordering.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace {

constexpr int kMaxPasses = 101;

// Contact numbers 0 to 255, the range of a reference.
class ContactSet {
 public:
  void Add(unsigned number) { words_[number / 64] |= std::uint64_t{1} << (number % 64); }
  bool Meets(const ContactSet& other) const {
    for (std::size_t i = 0; i < words_.size(); ++i)
      if (words_[i] & other.words_[i]) return true;
    return false;
  }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t i = 0; i < words_.size(); ++i)
      for (std::uint64_t bits = words_[i]; bits != 0; bits &= bits - 1)
        visit(static_cast<unsigned>(i * 64 + std::countr_zero(bits)));
  }

 private:
  std::array<std::uint64_t, 4> words_{};
};

constexpr unsigned kNoNumber = 256;

// The number of "$" followed by `digits`, written without leading zeros;
// kNoNumber for anything else.
unsigned ReferenceNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return kNoNumber;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return kNoNumber;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value < kNoNumber ? value : kNoNumber;
}

// What a statement reads: every "$n" of its argument list that a blank or
// the end of the list follows, wherever it stands.
ContactSet ReadContacts(std::string_view statement) {
  std::string arguments = TrimBlanks(InputList(statement));
  ContactSet read;
  for (std::size_t at = arguments.find('$'); at != std::string::npos; at = arguments.find('$', at + 1)) {
    std::size_t end = std::min(arguments.find(' ', at), arguments.size());
    std::size_t digitsEnd = arguments.find_first_not_of("0123456789", at + 1);
    if (digitsEnd != std::string::npos && digitsEnd != end) continue;
    unsigned number = ReferenceNumber(std::string_view(arguments).substr(at + 1, end - at - 1));
    if (number != kNoNumber) read.Add(number);
  }
  return read;
}

// What a statement drives: the references of its result list.
ContactSet DrivenContacts(std::string_view statement) {
  std::string results = OutputList(statement);
  std::string_view rest = results;
  ContactSet driven;
  while (!rest.empty()) {
    std::size_t blank = std::min(rest.find(' '), rest.size());
    std::string_view word = rest.substr(0, blank);
    if (word.size() > 1 && word[0] == '$') {
      unsigned number = ReferenceNumber(word.substr(1));
      if (number != kNoNumber) driven.Add(number);
    }
    rest.remove_prefix(std::min(blank + 1, rest.size()));
  }
  return driven;
}

// What every statement reads and drives, and, for every contact, the
// places of the statements that drive it, kept up to date as statements
// change places: a producer further back is then found by a look-up.
class Wiring {
 public:
  explicit Wiring(std::span<const std::string> statements)
      : read_(statements.size()), driven_(statements.size()) {
    for (std::size_t x = 0; x < statements.size(); ++x) {
      read_[x] = ReadContacts(statements[x]);
      driven_[x] = DrivenContacts(statements[x]);
      driven_[x].ForEach([&](unsigned c) { drivers_[c].push_back(x); });
    }
  }

  // The nearest place after `place` whose statement feeds `y` without
  // being fed by it; `none` when there is no such place.
  std::size_t NextProducer(const std::vector<std::size_t>& order, std::size_t y, std::size_t place,
                           std::size_t none) const {
    std::size_t next = none;
    read_[y].ForEach([&](unsigned c) {
      const std::vector<std::size_t>& places = drivers_[c];
      for (auto at = std::upper_bound(places.begin(), places.end(), place); at != places.end() && *at < next; ++at) {
        if (driven_[y].Meets(read_[order[*at]])) continue;
        next = *at;
        break;
      }
    });
    return next;
  }

  // Statement u moves from place `from` to `to` and statement v the other way.
  void Exchange(std::size_t u, std::size_t v, std::size_t from, std::size_t to) {
    driven_[u].ForEach([&](unsigned c) { Erase(drivers_[c], from); });
    driven_[v].ForEach([&](unsigned c) { Erase(drivers_[c], to); });
    driven_[u].ForEach([&](unsigned c) { Insert(drivers_[c], to); });
    driven_[v].ForEach([&](unsigned c) { Insert(drivers_[c], from); });
  }

 private:
  static void Erase(std::vector<std::size_t>& places, std::size_t place) {
    places.erase(std::lower_bound(places.begin(), places.end(), place));
  }
  static void Insert(std::vector<std::size_t>& places, std::size_t place) {
    places.insert(std::lower_bound(places.begin(), places.end(), place), place);
  }

  std::vector<ContactSet> read_;
  std::vector<ContactSet> driven_;
  std::array<std::vector<std::size_t>, kNoNumber> drivers_;  // sorted places, by contact number
};

// One pass: at every place a, follow the chain of producers standing
// further back and bring the last one found to place a. `stopped` is set
// when `stop` asks to end.
bool SortingPass(Wiring& wiring, std::vector<std::size_t>& order, const std::function<bool()>& stop, bool& stopped) {
  std::size_t n = order.size();
  bool exchanged = false;
  for (std::size_t a = 0; a < n; ++a) {
    if (stop && a % kPlacesPerQuestion == kPlacesPerQuestion - 1 && stop()) {
      stopped = true;
      return false;
    }
    std::size_t best = a;
    for (std::size_t next; (next = wiring.NextProducer(order, order[best], best, n)) != n;) best = next;
    if (best == a) continue;
    wiring.Exchange(order[best], order[a], best, a);
    std::swap(order[a], order[best]);
    exchanged = true;
  }
  return exchanged;
}

}  // namespace

bool Feeds(std::string_view x, std::string_view y) { return DrivenContacts(x).Meets(ReadContacts(y)); }

std::vector<std::size_t> StatementOrder(std::span<const std::string> statements,
                                        const std::function<bool()>& stop, bool* finished) {
  Wiring wiring(statements);
  std::vector<std::size_t> order(statements.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  bool stopped = false;
  for (int pass = 0; pass < kMaxPasses && SortingPass(wiring, order, stop, stopped); ++pass) {
  }
  if (finished != nullptr) *finished = !stopped;
  return order;
}

bool SortStatements(std::vector<std::string>& statements, const std::function<bool()>& stop) {
  bool finished = true;
  std::vector<std::size_t> order = StatementOrder(statements, stop, &finished);
  std::vector<std::string> sorted;
  sorted.reserve(statements.size());
  for (std::size_t i : order) sorted.push_back(std::move(statements[i]));
  statements = std::move(sorted);
  return finished;
}

std::vector<StatementRange> StatementRanges(const StringList& records) {
  std::vector<StatementRange> ranges;
  std::size_t count = records.Count();
  std::size_t i = 1;
  while (i < count) {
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
    std::move(statements.begin(), statements.end(), first);
    if (!finished) {
      compilation.outOfMemory = true;
      return;
    }
  }
}
