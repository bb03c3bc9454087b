// Producer places: the record texts are read once into contact sets, then
// packed by the scheme's own contact numbering.
#include "compiler/producer_places.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "compiler/statement_contacts.h"

namespace {

// The contacts some statement reads or drives, renumbered densely.
struct DenseNumbers {
  // Contacts outside the used set stay 0 here, so Pack may only be given subsets of the set passed
  // to the constructor; another contact would be mistaken for number 0.
  std::array<unsigned, ContactSet::kNumbers> of{};
  unsigned count = 0;

  explicit DenseNumbers(const ContactSet& used) {
    used.ForEach([&](unsigned c) { of[c] = count++; });
  }
  void Pack(const ContactSet& set, std::uint64_t* words) const {
    set.ForEach([&](unsigned c) { words[of[c] / 64] |= std::uint64_t{1} << (of[c] % 64); });
  }
};

}  // namespace

// Two passes are needed: the width of a packed set depends on the contacts of all statements
// together, so nothing can be packed before the last text is read.
ProducerPlaces::ProducerPlaces(std::span<const std::string> statements) : order_(statements.size()) {
  std::size_t n = statements.size();
  std::vector<ContactSet> read(n);
  std::vector<ContactSet> driven(n);
  ContactSet used;
  for (std::size_t x = 0; x < n; ++x) {
    order_[x] = x;
    read[x] = ReadContacts(statements[x]);
    driven[x] = DrivenContacts(statements[x]);
    used.Join(read[x]);
    used.Join(driven[x]);
  }
  DenseNumbers dense(used);
  // 65 contacts take two words. At least one is kept, so that a place's sets have a word to point
  // at even when no contact is used.
  width_ = std::max<std::size_t>(1, (dense.count + 63) / 64);
  words_.assign(n * 2 * width_, 0);
  drivers_ = PlaceSets(dense.count, n);
  readers_ = PlaceSets(dense.count, n);
  // This table and the next two describe the statements as a whole, not their places, so Exchange
  // leaves them alone.
  drivenByReaders_.assign(dense.count * width_, 0);
  readersDriveOne_.assign(dense.count, true);
  drivenByAny_.assign(width_, 0);
  for (std::size_t x = 0; x < n; ++x) {
    std::uint64_t* drives = &words_[(x * 2 + 1) * width_];
    dense.Pack(read[x], &words_[x * 2 * width_]);
    dense.Pack(driven[x], drives);
    bool drivesOne = driven[x].Count() <= 1;
    // Goes over the packed set, not read[x], because the tables are indexed by dense number; the
    // packing above must come first.
    ReadAt(x).ForEach([&](unsigned c) {
      readers_.Insert(c, x);
      for (std::size_t i = 0; i < width_; ++i) drivenByReaders_[c * width_ + i] |= drives[i];
      if (!drivesOne) readersDriveOne_[c] = false;
    });
    DrivenAt(x).ForEach([&](unsigned c) { drivers_.Insert(c, x); });
    for (std::size_t i = 0; i < width_; ++i) drivenByAny_[i] |= drives[i];
  }
}

// Two statements that feed each other produce in neither direction, and a statement never produces
// for itself.
bool ProducerPlaces::Produces(std::size_t from, std::size_t to) const {
  return DrivenAt(from).Meets(ReadAt(to)) && !DrivenAt(to).Meets(ReadAt(from));
}

std::size_t ProducerPlaces::NearestProducer(std::size_t place) const {
  ContactWords driven = DrivenAt(place);
  const std::uint64_t* read = &words_[place * 2 * width_];
  std::size_t nearest = kNone;
  for (std::size_t i = 0; i < width_; ++i) {
    // Contacts that no statement drives are masked out, which saves a look-up for each.
    for (std::uint64_t bits = read[i] & drivenByAny_[i]; bits != 0; bits &= bits - 1) {
      unsigned c = static_cast<unsigned>(i * 64 + std::countr_zero(bits));
      // kNone is the largest value, so it serves as the starting bound and also ends the walk when
      // drivers run out. Once a producer is found at 7, later contacts are followed only through
      // places below 7.
      for (std::size_t at = drivers_.After(c, place); at < nearest; at = drivers_.After(c, at)) {
        if (driven.Meets(ReadAt(at))) continue;  // the two feed each other
        nearest = at;
        break;
      }
    }
  }
  return nearest;
}

void ProducerPlaces::Exchange(std::size_t first, std::size_t second) {
  // Both moves compare the packed sets as they stood before the exchange, so they must run before
  // the words are swapped.
  Move(drivers_, first * 2 + 1, second * 2 + 1, first, second);
  Move(readers_, first * 2, second * 2, first, second);
  std::swap(order_[first], order_[second]);
  std::uint64_t* at = words_.data();
  // A place's read and driven sets lie side by side, so one swap of 2 * width_ words carries both.
  std::swap_ranges(at + first * 2 * width_, at + (first + 1) * 2 * width_, at + second * 2 * width_);
}

// A contact in both statements' sets keeps both places; one in only one
// set moves with its statement.
void ProducerPlaces::Move(PlaceSets& sets, std::size_t firstSet, std::size_t secondSet, std::size_t first,
                          std::size_t second) {
  const std::uint64_t* atFirst = &words_[firstSet * width_];
  const std::uint64_t* atSecond = &words_[secondSet * width_];
  for (std::size_t i = 0; i < width_; ++i) {
    // If the first statement's set is {1, 2} and the second's {2, 3}, contact 1 moves to the
    // second place here, the next loop moves 3 to the first, and 2 is not touched.
    for (std::uint64_t bits = atFirst[i] & ~atSecond[i]; bits != 0; bits &= bits - 1) {
      unsigned c = static_cast<unsigned>(i * 64 + std::countr_zero(bits));
      sets.Erase(c, first);
      sets.Insert(c, second);
    }
    for (std::uint64_t bits = atSecond[i] & ~atFirst[i]; bits != 0; bits &= bits - 1) {
      unsigned c = static_cast<unsigned>(i * 64 + std::countr_zero(bits));
      sets.Erase(c, second);
      sets.Insert(c, first);
    }
  }
}
