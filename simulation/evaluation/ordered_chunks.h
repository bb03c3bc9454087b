// Work split into numbered chunks, made on several threads at most a window
// ahead and taken in order on the calling thread: the shape of a truth
// table, a run of test cases or an equivalence check spread over cores.
#pragma once

#include <cstddef>
#include <functional>

/// Makes chunk c with `make(c, worker)` on one of `threads` threads
/// (worker 0 .. threads - 1) into the slot c % `window`, and calls
/// `take(c)` on the calling thread for c = 0, 1, ... in order, each after
/// its chunk is made; a slot is not made again before it has been taken.
/// With one thread everything runs on the calling thread; when the system
/// gives fewer threads than asked, those it gave do the work, and with none
/// the calling thread does.
void RunOrderedChunks(int threads, std::size_t count, std::size_t window,
                      const std::function<void(std::size_t chunk, int worker)>& make,
                      const std::function<void(std::size_t chunk)>& take);
