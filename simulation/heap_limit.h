// The batch front end's low-memory test: a limit on the bytes the program
// has allocated (QUORVEX_HEAP_LIMIT, default 64 MiB), and a safety pool of
// 64 KiB that must stay free below it.
#pragma once

#include <cstddef>
#include <functional>

inline constexpr std::size_t kDefaultHeapLimit = std::size_t{64} << 20;
inline constexpr std::size_t kSafetyPool = std::size_t{64} << 10;

/// The limit from QUORVEX_HEAP_LIMIT (a number of bytes), else the default.
std::size_t HeapLimitFromEnvironment();

/// A test that answers true once less than the safety pool is left under
/// `limit`. It looks at the allocator's figures on its first call and on
/// every 32nd call after, so asking after every item stays cheap.
std::function<bool()> HeapLowMemoryTest(std::size_t limit);
