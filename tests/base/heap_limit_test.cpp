// The heap budget and the low-memory test.
#include "base/heap_limit.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Puts MaxHeapSize back after each test.
class HeapLimitTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so neither a tiny budget nor the variable reaches the next
  // test.
  void TearDown() override {
    MaxHeapSize = saved_;
    unsetenv("QUORVEX_HEAP_LIMIT");
  }
  // Taken when the fixture is built, which happens anew for each test and before its body changes
  // the budget.
  std::size_t saved_ = MaxHeapSize;
};

}  // namespace

// A null value stands for an unset variable. Text that is not wholly a number in range falls back
// to 64 MiB, while "0" is a valid limit.
TEST_F(HeapLimitTest, LimitComesFromTheEnvironment) {
  struct Case {
    const char* value;
    std::size_t expected;
  } cases[] = {
      {nullptr, 64u * 1024 * 1024},
      {"1048576", 1048576},
      {"0", 0},
      {"12abc", 64u * 1024 * 1024},
      {"-1", 64u * 1024 * 1024},
      {"99999999999999999999999", 64u * 1024 * 1024},  // out of range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value) setenv("QUORVEX_HEAP_LIMIT", c.value, 1);
    else unsetenv("QUORVEX_HEAP_LIMIT");
    EXPECT_EQ(HeapLimitFromEnvironment(), c.expected);
  }
}

TEST_F(HeapLimitTest, FreeBytesAreTheLimitLessWhatIsInUse) {
  MaxHeapSize = HeapBytesInUse() + 10 * kSafetyPoolSize;
  // An upper bound and not equality, as the heap in use may grow between the two calls.
  EXPECT_LE(FreeHeapBytes(), 10 * kSafetyPoolSize);
  EXPECT_FALSE(LowMemory());
}

TEST_F(HeapLimitTest, LowMemoryWhenLessThanTheSafetyPoolIsLeft) {
  MaxHeapSize = 0;  // less than in use: free clamps at 0
  EXPECT_EQ(FreeHeapBytes(), 0u);
  EXPECT_TRUE(LowMemory());
  MaxHeapSize = HeapBytesInUse() + kSafetyPoolSize / 2;
  EXPECT_TRUE(LowMemory());
}
