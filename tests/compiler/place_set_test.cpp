#include "compiler/place_set.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>

namespace {

// Sizes of one word, of one summary level and of three levels, with members
// coming and going at random: neighbours as a sorted set finds them.
TEST(PlaceSet, FindsTheNeighboursASortedSetFinds) {
  std::mt19937 random(77);
  for (std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{4097}, std::size_t{300000}}) {
    PlaceSet places(size);
    std::set<std::size_t> members;
    std::uniform_int_distribution<std::size_t> place(0, size - 1);
    for (int step = 0; step < 20000; ++step) {
      std::size_t p = place(random);
      if (members.count(p) != 0) {
        places.Erase(p);
        members.erase(p);
      } else if (step % 3 != 0) {
        places.Insert(p);
        members.insert(p);
      }
      std::size_t q = place(random);
      auto above = members.upper_bound(q);
      auto below = members.lower_bound(q);
      ASSERT_EQ(places.After(q), above == members.end() ? PlaceSet::kNone : *above) << size << " after " << q;
      ASSERT_EQ(places.Before(q), below == members.begin() ? PlaceSet::kNone : *std::prev(below))
          << size << " before " << q;
    }
  }
}

}  // namespace
