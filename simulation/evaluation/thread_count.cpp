// Thread count: the environment's and the command line's, checked alike.
#include "simulation/evaluation/thread_count.h"

#include <charconv>
#include <cstdlib>
#include <thread>

namespace {

// Accepts a count only when the whole text is a number in range, and leaves the target untouched
// otherwise. A bad environment value silently falls back to the core count, while a bad option
// value stops the scan with a message for the caller.
bool ParseCount(const std::string& text, int& count) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxThreads) return false;
  count = value;
  return true;
}

}  // namespace

int DefaultThreadCount() {
  int count = 0;
  const char* variable = std::getenv("QUORVEX_THREADS");
  if (variable != nullptr && ParseCount(variable, count)) return count;
  // The library returns 0 when it cannot tell the number of cores.
  unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMaxThreads));
}

int ThreadsOrDefault(int threads) { return threads > 0 ? threads : DefaultThreadCount(); }

bool TakeThreadsOption(std::vector<std::string>& args, int& threads, std::string& problem) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") return true;
    std::string value;
    std::size_t taken = 1;
    if (args[i].starts_with("--threads=")) {
      value = args[i].substr(10);
    } else if (args[i] == "--threads") {
      if (i + 1 == args.size()) {
        problem = "--threads needs a count";
        return false;
      }
      value = args[i + 1];
      taken = 2;
    } else {
      continue;
    }
    if (!ParseCount(value, threads)) {
      problem = "--threads needs a count from 1 to " + std::to_string(kMaxThreads) + ", not \"" + value + "\"";
      return false;
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    // The next argument has moved into place i, so the step back cancels the loop's increment; at
    // i = 0 the unsigned value wraps and returns to 0. Repeated options are all removed, and the
    // last one wins.
    --i;
  }
  return true;
}
