// Ordered chunks: one counter hands out chunk numbers, a ring of slots
// bounds how far the makers run ahead of the taker.
#include "simulation/evaluation/ordered_chunks.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kNotMade = static_cast<std::size_t>(-1);

class ChunkRing {
 public:
  ChunkRing(std::size_t count, std::size_t window) : count_(count), window_(window), made_(window, kNotMade) {}

  /// The next chunk to make, once its slot is free; false when all are handed out.
  bool Next(std::size_t& chunk) {
    std::unique_lock lock(mutex_);
    if (next_ >= count_) return false;
    chunk = next_++;
    slotFree_.wait(lock, [&] { return chunk < taken_ + window_; });
    return true;
  }
  void Made(std::size_t chunk) {
    {
      std::lock_guard lock(mutex_);
      made_[chunk % window_] = chunk;
    }
    chunkMade_.notify_all();
  }
  void AwaitMade(std::size_t chunk) {
    std::unique_lock lock(mutex_);
    chunkMade_.wait(lock, [&] { return made_[chunk % window_] == chunk; });
  }
  void Taken(std::size_t chunk) {
    {
      std::lock_guard lock(mutex_);
      taken_ = chunk + 1;
    }
    slotFree_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable slotFree_;
  std::condition_variable chunkMade_;
  const std::size_t count_;
  const std::size_t window_;
  std::size_t next_ = 0;
  std::size_t taken_ = 0;
  std::vector<std::size_t> made_;
};

void RunOnCallingThread(std::size_t count, const std::function<void(std::size_t chunk, int worker)>& make,
                        const std::function<void(std::size_t chunk)>& take) {
  for (std::size_t chunk = 0; chunk < count; ++chunk) {
    make(chunk, 0);
    take(chunk);
  }
}

}  // namespace

void RunOrderedChunks(int threads, std::size_t count, std::size_t window,
                      const std::function<void(std::size_t chunk, int worker)>& make,
                      const std::function<void(std::size_t chunk)>& take) {
  if (threads <= 1 || count <= 1) return RunOnCallingThread(count, make, take);
  ChunkRing ring(count, window);
  std::vector<std::jthread> workers;
  for (int worker = 0; worker < threads; ++worker) {
    try {
      workers.emplace_back([&ring, &make, worker] {
        std::size_t chunk;
        while (ring.Next(chunk)) {
          make(chunk, worker);
          ring.Made(chunk);
        }
      });
    } catch (const std::system_error&) {
      break;  // no room for another thread (its stack, or the user's limit): those made do the work
    }
  }
  if (workers.empty()) return RunOnCallingThread(count, make, take);
  for (std::size_t chunk = 0; chunk < count; ++chunk) {
    ring.AwaitMade(chunk);
    take(chunk);
    ring.Taken(chunk);
  }
}
