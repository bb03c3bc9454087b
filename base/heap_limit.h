// The program's heap budget: a limit on what it allocates, what is in use
// according to the C library, and the low-memory test built on both.
#pragma once

#include <cstddef>

/// The safety pool: less than this left counts as low memory.
inline constexpr std::size_t kSafetyPoolSize = 64 * 1024;

/// The limit in bytes: 64 MiB unless QUORVEX_HEAP_LIMIT gives another.
extern std::size_t MaxHeapSize;

/// The limit from the environment (QUORVEX_HEAP_LIMIT, in bytes), or the
/// default when it is unset or not a number.
std::size_t HeapLimitFromEnvironment();

/// The budget of work without windows: QUORVEX_HEAP_LIMIT when it is set,
/// otherwise half of the machine's physical memory, never less than the
/// interactive default.
std::size_t BatchHeapLimitFromEnvironment();

/// Bytes the C library reports as allocated (mallinfo2).
std::size_t HeapBytesInUse();

/// MaxHeapSize minus the bytes in use, never below 0.
std::size_t FreeHeapBytes();

/// True when less than the safety pool is left.
bool LowMemory();

/// The low-memory test for work that asks after every item it builds. The
/// allocator's figures cost time in proportion to the heap, so they are
/// gathered only every so many questions: at least every 32nd, and further
/// apart the more room is left, which keeps a long compile linear.
class TSampledLowMemoryTest {
 public:
  bool operator()();

 private:
  std::size_t questionsLeft_ = 0;
};
