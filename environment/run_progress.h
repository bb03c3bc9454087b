// A run that works for more than about a second keeps the user in charge: a
// box says it is running, and Esc ends it. The run asks this watcher as its
// low-memory test, so a cancel ends the run the way low memory does.
#pragma once

#include <cstdint>

#include "base/heap_limit.h"
#include "framework/terminal/terminal.h"

class TRunProgress {
 public:
  explicit TRunProgress(Terminal& terminal);

  /// True when the run must end: memory is low, or Esc was pressed once
  /// the box showed.
  bool operator()();
  /// Whether Esc ended the run.
  bool Cancelled() const { return cancelled_; }

  /// How long a run works before the box shows.
  static constexpr std::uint64_t kQuietMilliseconds = 1000;
  /// How often the keyboard is looked at once the box shows.
  static constexpr std::uint64_t kLookMilliseconds = 50;

 private:
  void ShowBox();
  bool EscapePressed();

  Terminal& terminal_;
  TSampledLowMemoryTest lowMemory_;
  std::uint64_t start_;
  std::uint64_t lastLook_ = 0;
  bool shown_ = false;
  bool cancelled_ = false;
};
