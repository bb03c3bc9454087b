// Heap limit: bytes in use as the C library reports them.
#include "simulation/heap_limit.h"

#include <malloc.h>

#include <cstdlib>
#include <memory>

namespace {

// Takes the limit from the environment and builds a test that compares the allocator's own figures
// with it, on one call in 32.
constexpr unsigned kCheckInterval = 32;

std::size_t BytesInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

}  // namespace

std::size_t HeapLimitFromEnvironment() {
  const char* text = std::getenv("QUORVEX_HEAP_LIMIT");
  if (text == nullptr || *text == '\0') return kDefaultHeapLimit;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text, &end, 10);
  return *end == '\0' ? static_cast<std::size_t>(value) : kDefaultHeapLimit;
}

std::function<bool()> HeapLowMemoryTest(std::size_t limit) {
  auto calls = std::make_shared<unsigned>(0);
  return [limit, calls] {
    if ((*calls)++ % kCheckInterval != 0) return false;
    std::size_t used = BytesInUse();
    // The first comparison guards the second: once usage passes the limit, the unsigned difference
    // would wrap to a huge number and look like room.
    return used >= limit || limit - used < kSafetyPool;
  };
}
