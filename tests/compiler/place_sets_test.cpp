#include "compiler/place_sets.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>

namespace {

// Sizes of one word, of one summary level and of three levels, two sets
// side by side, members coming and going at random: the neighbours are
// those a sorted set finds, and the sets do not mix.
TEST(PlaceSets, FindTheNeighboursASortedSetFinds) {
  std::mt19937 random(77);
  for (std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{4097}, std::size_t{300000}}) {
    PlaceSets places(2, size);
    std::set<std::size_t> members[2];
    std::uniform_int_distribution<std::size_t> place(0, size - 1);
    for (int step = 0; step < 20000; ++step) {
      std::size_t set = static_cast<std::size_t>(step % 2);
      std::size_t p = place(random);
      if (members[set].count(p) != 0) {
        places.Erase(set, p);
        members[set].erase(p);
      } else if (step % 3 != 0) {
        places.Insert(set, p);
        members[set].insert(p);
      }
      std::size_t q = place(random);
      auto above = members[set].upper_bound(q);
      auto below = members[set].lower_bound(q);
      ASSERT_EQ(places.After(set, q), above == members[set].end() ? PlaceSets::kNone : *above)
          << size << " after " << q;
      ASSERT_EQ(places.Before(set, q), below == members[set].begin() ? PlaceSets::kNone : *std::prev(below))
          << size << " before " << q;
    }
  }
}

}  // namespace
