// Place sets: a search that leaves the word of its place climbs the
// summaries until a word holds a member on the wanted side, then goes down
// through the first (or last) bit of each.
#include "compiler/place_sets.h"

namespace {

constexpr std::size_t kBits = 64;

std::size_t FirstBit(std::uint64_t bits) { return static_cast<std::size_t>(std::countr_zero(bits)); }
std::size_t LastBit(std::uint64_t bits) { return kBits - 1 - static_cast<std::size_t>(std::countl_zero(bits)); }

}  // namespace

PlaceSets::PlaceSets(std::size_t sets, std::size_t places) {
  std::size_t words = places == 0 ? 1 : (places + kBits - 1) / kBits;
  for (;;) {
    begin_[levels_ + 1] = begin_[levels_] + words;
    ++levels_;
    if (words == 1) break;
    words = (words + kBits - 1) / kBits;
  }
  stride_ = begin_[levels_];
  words_.assign(sets * stride_, 0);
}

void PlaceSets::MarkAbove(std::size_t set, std::size_t word) {
  for (std::size_t level = 1; level < levels_; ++level) {
    std::uint64_t& summary = Word(set, level, word / kBits);
    bool wasEmpty = summary == 0;
    summary |= std::uint64_t{1} << (word % kBits);
    if (!wasEmpty) return;
    word /= kBits;
  }
}

void PlaceSets::ClearAbove(std::size_t set, std::size_t word) {
  for (std::size_t level = 1; level < levels_; ++level) {
    std::uint64_t& summary = Word(set, level, word / kBits);
    summary &= ~(std::uint64_t{1} << (word % kBits));
    if (summary != 0) return;
    word /= kBits;
  }
}

// Both climb from level 1, where bit i stands for word i of the places.
std::size_t PlaceSets::AfterWord(std::size_t set, std::size_t word) const {
  std::size_t from = word + 1;  // the first bit to look at, on the current level
  for (std::size_t level = 1; level < levels_; ++level) {
    std::size_t index = from / kBits;
    if (index >= begin_[level + 1] - begin_[level]) return kNone;
    std::uint64_t bits = Word(set, level, index) & (~std::uint64_t{0} << (from % kBits));
    if (bits != 0) return Descend(set, level, index * kBits + FirstBit(bits), true);
    from = index + 1;
  }
  return kNone;
}

std::size_t PlaceSets::BeforeWord(std::size_t set, std::size_t word) const {
  if (word == 0) return kNone;
  std::size_t from = word - 1;  // the last bit to look at, on the current level
  for (std::size_t level = 1; level < levels_; ++level) {
    std::size_t index = from / kBits;
    std::uint64_t bits = Word(set, level, index) & (~std::uint64_t{0} >> (kBits - 1 - from % kBits));
    if (bits != 0) return Descend(set, level, index * kBits + LastBit(bits), false);
    if (index == 0) return kNone;
    from = index - 1;
  }
  return kNone;
}

// From bit `index` of `level`, a word below that holds members, down to
// the first or last place under it.
std::size_t PlaceSets::Descend(std::size_t set, std::size_t level, std::size_t index, bool first) const {
  while (level-- > 0) {
    std::uint64_t bits = Word(set, level, index);
    index = index * kBits + (first ? FirstBit(bits) : LastBit(bits));
  }
  return index;
}
