// The user's mouse settings, read by the event source and edited by the
// mouse options dialog; they live in the framework state.
#pragma once

#include <cstdint>

struct TMouseSettings {
  /// Swaps the left and right buttons of every mouse event.
  bool reverse = false;
  /// The longest interval between two presses that makes a double click,
  /// in clock ticks of 55 ms (about 0.44 s).
  std::uint16_t doubleDelay = 8;
  /// How long a held button waits before evMouseAuto events begin, in
  /// ticks; they then come every tick.
  std::uint16_t repeatDelay = 8;
};

inline constexpr int kMillisecondsPerTick = 55;
