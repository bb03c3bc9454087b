// Sets of places 0 to n-1, several of one size in one block: each kept as
// bits with a summary word over every 64 below it, so that the next or
// previous member is found in a few word steps and a member comes and goes
// in as many. Statement ordering keeps the places of each contact's
// drivers and readers in these.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class PlaceSets {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  PlaceSets() = default;
  /// `sets` empty sets of places 0 to `places` - 1.
  PlaceSets(std::size_t sets, std::size_t places);

  void Insert(std::size_t set, std::size_t place) {
    std::uint64_t& word = Word(set, 0, place / 64);
    bool wasEmpty = word == 0;
    word |= std::uint64_t{1} << (place % 64);
    if (wasEmpty) MarkAbove(set, place / 64);
  }
  void Erase(std::size_t set, std::size_t place) {
    std::uint64_t& word = Word(set, 0, place / 64);
    word &= ~(std::uint64_t{1} << (place % 64));
    if (word == 0) ClearAbove(set, place / 64);
  }
  /// The smallest member above `place`, or kNone.
  std::size_t After(std::size_t set, std::size_t place) const {
    if (place % 64 != 63) {  // first within the word of `place`
      std::uint64_t bits = Word(set, 0, place / 64) & (~std::uint64_t{0} << (place % 64 + 1));
      if (bits != 0) return place - place % 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }
    return AfterWord(set, place / 64);
  }
  /// The largest member below `place`, or kNone.
  std::size_t Before(std::size_t set, std::size_t place) const {
    if (place % 64 != 0) {
      std::uint64_t bits = Word(set, 0, place / 64) & ((std::uint64_t{1} << (place % 64)) - 1);
      if (bits != 0) return place - place % 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits));
    }
    return BeforeWord(set, place / 64);
  }

 private:
  void MarkAbove(std::size_t set, std::size_t word);
  void ClearAbove(std::size_t set, std::size_t word);
  // The first member in a word of level 0 after `word`, the last in one before it.
  std::size_t AfterWord(std::size_t set, std::size_t word) const;
  std::size_t BeforeWord(std::size_t set, std::size_t word) const;
  std::size_t Descend(std::size_t set, std::size_t level, std::size_t index, bool first) const;

  static constexpr std::size_t kMaxLevels = 12;  // 64^11 words cover any size_t place

  std::uint64_t& Word(std::size_t set, std::size_t level, std::size_t index) {
    return words_[set * stride_ + begin_[level] + index];
  }
  std::uint64_t Word(std::size_t set, std::size_t level, std::size_t index) const {
    return words_[set * stride_ + begin_[level] + index];
  }

  std::size_t levels_ = 0;
  std::array<std::size_t, kMaxLevels + 1> begin_{};  // where each level starts in a set; the last is the set's size
  std::size_t stride_ = 0;
  std::vector<std::uint64_t> words_;  // level 0 the places; a bit above marks a word not empty
};
