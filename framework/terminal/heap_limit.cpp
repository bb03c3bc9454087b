// Heap budget from the environment and mallinfo2.
#include "heap_limit.h"

#include <malloc.h>

#include <cerrno>
#include <cstdlib>

namespace {
// Reports how much of a heap budget is left, taking the limit once at startup from the environment
// and the use from the allocator on each call.
constexpr std::size_t kDefaultHeapLimit = 64 * 1024 * 1024;
}

std::size_t HeapLimitFromEnvironment() {
  const char* value = std::getenv("QUORVEX_HEAP_LIMIT");
  // Requires a leading digit because strtoull would accept "-1" and wrap it to a huge limit.
  if (value == nullptr || *value < '0' || *value > '9') return kDefaultHeapLimit;
  char* end = nullptr;
  errno = 0;
  const unsigned long long limit = std::strtoull(value, &end, 10);
  if (*end != '\0' || errno == ERANGE) return kDefaultHeapLimit;
  return static_cast<std::size_t>(limit);
}

std::size_t MaxHeapSize = HeapLimitFromEnvironment();

std::size_t HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

std::size_t FreeHeapBytes() {
  const std::size_t inUse = HeapBytesInUse();
  // Avoids unsigned wraparound once use has passed the limit.
  return inUse >= MaxHeapSize ? 0 : MaxHeapSize - inUse;
}

bool LowMemory() { return FreeHeapBytes() < kSafetyPoolSize; }
