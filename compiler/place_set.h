// A set of places 0 to n-1 kept as bits with a summary word over every 64
// below it, so that the next or previous member is found in a few word
// steps and a member comes and goes in as many. Statement ordering keeps
// the places of each contact's drivers and readers in these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PlaceSet {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  PlaceSet() = default;
  explicit PlaceSet(std::size_t places);

  void Insert(std::size_t place);
  void Erase(std::size_t place);
  /// The smallest member above `place`, or kNone.
  std::size_t After(std::size_t place) const;
  /// The largest member below `place`, or kNone.
  std::size_t Before(std::size_t place) const;

 private:
  std::vector<std::vector<std::uint64_t>> levels_;  // levels_[0] the places; a bit above marks a word not empty
};
