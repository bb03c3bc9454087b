// Place sets: the climb goes up the summaries until a word holds a member
// on the wanted side, then down through the first (or last) bit of each.
#include "compiler/place_set.h"

#include <bit>

namespace {

constexpr std::size_t kBits = 64;

}  // namespace

// Each level has one word per 64 entries of the level below, and the last has exactly one word.
// For 5000 places the levels take 79, 2 and 1 words; for none, a single empty word.
PlaceSet::PlaceSet(std::size_t places) {
  std::size_t words = (places + kBits - 1) / kBits;
  do {
    levels_.emplace_back(words == 0 ? 1 : words);
    words = (words + kBits - 1) / kBits;
  } while (levels_.back().size() > 1);
}

void PlaceSet::Insert(std::size_t place) {
  for (std::vector<std::uint64_t>& level : levels_) {
    std::uint64_t& word = level[place / kBits];
    bool wasEmpty = word == 0;
    word |= std::uint64_t{1} << (place % kBits);
    // A word that already held a member has its bit set above, so the higher levels are right as
    // they stand.
    if (!wasEmpty) return;
    place /= kBits;
  }
}

void PlaceSet::Erase(std::size_t place) {
  for (std::vector<std::uint64_t>& level : levels_) {
    std::uint64_t& word = level[place / kBits];
    word &= ~(std::uint64_t{1} << (place % kBits));
    if (word != 0) return;
    place /= kBits;
  }
}

// For members 3 and 200, After(3) finds nothing from bit 4 up in word 0, climbs to bit 3 of level
// 1, and comes down to 3 * 64 + 8 = 200. Passing kNone wraps to 0 and finds the smallest member.
std::size_t PlaceSet::After(std::size_t place) const {
  std::size_t from = place + 1;
  std::size_t level = 0;
  for (; level < levels_.size(); ++level) {
    std::size_t word = from / kBits;
    if (word >= levels_[level].size()) return kNone;
    std::uint64_t bits = levels_[level][word] & (~std::uint64_t{0} << (from % kBits));
    if (bits != 0) {
      from = word * kBits + static_cast<std::size_t>(std::countr_zero(bits));
      break;
    }
    from = word + 1;
  }
  // Reached when the top word has no later bit, or when a default-made set has no levels.
  if (level == levels_.size()) return kNone;
  while (level-- > 0) from = from * kBits + static_cast<std::size_t>(std::countr_zero(levels_[level][from]));
  return from;
}

std::size_t PlaceSet::Before(std::size_t place) const {
  if (place == 0 || levels_.empty()) return kNone;
  std::size_t from = place - 1;
  std::size_t level = 0;
  for (; level < levels_.size(); ++level) {
    std::size_t word = from / kBits;
    // Keeps bits 0 to from % 64: for 5 the shift is 58, which leaves six bits.
    std::uint64_t bits = levels_[level][word] & (~std::uint64_t{0} >> (kBits - 1 - from % kBits));
    if (bits != 0) {
      from = word * kBits + kBits - 1 - static_cast<std::size_t>(std::countl_zero(bits));
      break;
    }
    // Stops before word - 1 would wrap round.
    if (word == 0) return kNone;
    from = word - 1;
  }
  if (level == levels_.size()) return kNone;
  while (level-- > 0)
    from = from * kBits + kBits - 1 - static_cast<std::size_t>(std::countl_zero(levels_[level][from]));
  return from;
}
