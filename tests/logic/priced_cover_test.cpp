// The greedy first cover of the exact method: the best ratio first, the
// columns the others make redundant dropped, nothing when a row is bare.
#include "logic/priced_cover.h"

#include <gtest/gtest.h>

namespace {

using Columns = std::vector<std::vector<std::uint32_t>>;

TEST(PricedCoverTest, CheapFirstPickThatTheOthersCoverIsDropped) {
  // Column 2 is taken first for its weight; columns 0 and 1 then cover its rows.
  const Columns columns = {{0, 1}, {2, 3}, {1, 2}};
  EXPECT_EQ(PricedGreedyCover(4, columns, {1.0, 1.0, 0.5}, {1.0, 1.0, 1.0}), (std::vector<std::size_t>{0, 1}));
}

TEST(PricedCoverTest, WeightsSteerTheChoice) {
  const Columns columns = {{0, 1, 2}, {0, 1}, {2}};
  EXPECT_EQ(PricedGreedyCover(3, columns, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}), (std::vector<std::size_t>{0}));
  EXPECT_EQ(PricedGreedyCover(3, columns, {9.0, 0.1, 0.1}, {1.0, 1.0, 1.0}), (std::vector<std::size_t>{1, 2}));
}

TEST(PricedCoverTest, RowWithoutAColumnGivesNoCover) {
  EXPECT_TRUE(PricedGreedyCover(3, {{0}, {1}}, {1.0, 1.0}, {1.0, 1.0}).empty());
}

}  // namespace
