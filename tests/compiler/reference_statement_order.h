// The statement order as the compiler computed it before its passes kept
// their chains of producers: every pass follows each place's chain afresh
// and keeps each contact's drivers as sorted places. Slow but plain, it is
// the reference the ordering is compared with on random wirings.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace reference_order {

// One past the highest contact number, 255. It marks text that names no contact and also sizes the
// table of drivers, so it must never be used as an index.
inline constexpr unsigned kNoNumber = 256;

// One bit for each number from 0 to 255: 70 is bit 6 of word 1. Add does not check its range, so
// callers filter out kNoNumber first. A contact repeated in a statement counts once.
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
    // Clearing the lowest set bit each time visits the numbers in rising order.
    for (std::size_t i = 0; i < words_.size(); ++i)
      for (std::uint64_t bits = words_[i]; bits != 0; bits &= bits - 1)
        visit(static_cast<unsigned>(i * 64 + std::countr_zero(bits)));
  }

 private:
  std::array<std::uint64_t, 4> words_{};
};

// Takes "0" and "255" but refuses "07", "256" and the empty text. The limit of three digits keeps
// the sum far from overflow.
inline unsigned ReferenceNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return kNoNumber;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return kNoNumber;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value < kNoNumber ? value : kNoNumber;
}

// A '$' counts even inside a word, so "A$5" reads contact 5, unlike in DrivenContacts, where the
// word must begin with it.
inline ContactSet ReadContacts(std::string_view statement) {
  std::string arguments = TrimBlanks(InputList(statement));
  ContactSet read;
  for (std::size_t at = arguments.find('$'); at != std::string::npos; at = arguments.find('$', at + 1)) {
    std::size_t end = std::min(arguments.find(' ', at), arguments.size());
    std::size_t digitsEnd = arguments.find_first_not_of("0123456789", at + 1);
    // Digits must reach the end of the word: in "$1x" they stop at offset 2 but the word ends at
    // 3, so it is skipped.
    if (digitsEnd != std::string::npos && digitsEnd != end) continue;
    unsigned number = ReferenceNumber(std::string_view(arguments).substr(at + 1, end - at - 1));
    if (number != kNoNumber) read.Add(number);
  }
  return read;
}

inline ContactSet DrivenContacts(std::string_view statement) {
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

// read_ and driven_ go by statement index and never change after construction; drivers_ lists, for
// each contact, the places of its drivers in rising order. Index and place agree at the start, so
// the constructor's lists are already sorted.
class Wiring {
 public:
  explicit Wiring(std::span<const std::string> statements) : read_(statements.size()), driven_(statements.size()) {
    for (std::size_t x = 0; x < statements.size(); ++x) {
      read_[x] = ReadContacts(statements[x]);
      driven_[x] = DrivenContacts(statements[x]);
      driven_[x].ForEach([&](unsigned c) { drivers_[c].push_back(x); });
    }
  }

  // Finds the nearest place after `place` whose statement drives something y reads, or returns
  // `none`, which must exceed every place. A producer that itself reads a result of y is passed
  // over, so two statements feeding each other do not pull one another forward.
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

  // Statement u moves from `from` to `to`, and v the other way. Both old places go before the new
  // ones come in, so a contact driven by both never lists a place twice. The caller must swap its
  // order to match.
  void Exchange(std::size_t u, std::size_t v, std::size_t from, std::size_t to) {
    driven_[u].ForEach([&](unsigned c) { Erase(drivers_[c], from); });
    driven_[v].ForEach([&](unsigned c) { Erase(drivers_[c], to); });
    driven_[u].ForEach([&](unsigned c) { Insert(drivers_[c], to); });
    driven_[v].ForEach([&](unsigned c) { Insert(drivers_[c], from); });
  }

 private:
  static void Erase(std::vector<std::size_t>& places, std::size_t place) {
    // The place must be in the list; otherwise the search lands on a different entry or on the
    // end.
    places.erase(std::lower_bound(places.begin(), places.end(), place));
  }
  static void Insert(std::vector<std::size_t>& places, std::size_t place) {
    places.insert(std::lower_bound(places.begin(), places.end(), place), place);
  }

  std::vector<ContactSet> read_;
  std::vector<ContactSet> driven_;
  std::array<std::vector<std::size_t>, kNoNumber> drivers_;
};

inline bool SortingPass(Wiring& wiring, std::vector<std::size_t>& order) {
  std::size_t n = order.size();
  bool exchanged = false;
  for (std::size_t a = 0; a < n; ++a) {
    std::size_t best = a;
    // Each step goes to a later place, so the walk ends. If 0 reads from 1 and 1 from 2, best goes
    // 0, 1, 2 and statement 2 comes to the front.
    for (std::size_t next; (next = wiring.NextProducer(order, order[best], best, n)) != n;) best = next;
    if (best == a) continue;
    wiring.Exchange(order[best], order[a], best, a);
    std::swap(order[a], order[best]);
    exchanged = true;
  }
  return exchanged;
}

}  // namespace reference_order

/// The reference order of one scheme's statements: element j is the index
/// of the statement that goes to place j.
inline std::vector<std::size_t> ReferenceStatementOrder(std::span<const std::string> statements) {
  reference_order::Wiring wiring(statements);
  std::vector<std::size_t> order(statements.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stops early once a pass exchanges nothing. The limit is needed for rings: if 0 reads from 1, 1
  // from 2 and 2 from 0, every pass swaps the outer two again.
  for (int pass = 0; pass < 101 && reference_order::SortingPass(wiring, order); ++pass) {
  }
  return order;
}
