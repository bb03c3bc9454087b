// Heap budget from the environment and mallinfo2 (the sanitizer's own
// figure where AddressSanitizer owns the heap: glibc's arenas are not in
// use then, and a thread without one crashes mallinfo2).
#include "base/heap_limit.h"

#include <malloc.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUORVEX_ADDRESS_SANITIZER)
#define QUORVEX_SANITIZER_HEAP 1
// The sanitizer runtime's figure (its interface header comes with clang only).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {
constexpr std::size_t kDefaultHeapLimit = 64 * 1024 * 1024;
constexpr std::size_t kFewestQuestions = 32;
// A question rarely stands for more than this many bytes allocated, so the
// room left, divided by it, is how long the next look may wait.
constexpr std::size_t kBytesPerQuestion = 16 * 1024;
}

std::size_t HeapLimitFromEnvironment() {
  const char* value = std::getenv("QUORVEX_HEAP_LIMIT");
  if (value == nullptr || *value < '0' || *value > '9') return kDefaultHeapLimit;
  char* end = nullptr;
  errno = 0;
  const unsigned long long limit = std::strtoull(value, &end, 10);
  if (*end != '\0' || errno == ERANGE) return kDefaultHeapLimit;
  return static_cast<std::size_t>(limit);
}

std::size_t BatchHeapLimitFromEnvironment() {
  if (std::getenv("QUORVEX_HEAP_LIMIT") != nullptr) return HeapLimitFromEnvironment();
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return kDefaultHeapLimit;
  return std::max(kDefaultHeapLimit, static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(pageSize));
}

std::size_t MaxHeapSize = HeapLimitFromEnvironment();

std::size_t HeapBytesInUse() {
#ifdef QUORVEX_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

std::size_t FreeHeapBytes() {
  const std::size_t inUse = HeapBytesInUse();
  return inUse >= MaxHeapSize ? 0 : MaxHeapSize - inUse;
}

bool LowMemory() { return FreeHeapBytes() < kSafetyPoolSize; }

bool TSampledLowMemoryTest::operator()() {
  if (questionsLeft_ > 0) {
    --questionsLeft_;
    return false;
  }
  const std::size_t inUse = HeapBytesInUse();
  const std::size_t room = inUse >= MaxHeapSize ? 0 : MaxHeapSize - inUse;
  if (room < kSafetyPoolSize) return true;
  const std::size_t spread = std::min(inUse, room - kSafetyPoolSize) / kBytesPerQuestion;
  questionsLeft_ = std::max(kFewestQuestions, spread) - 1;
  return false;
}
