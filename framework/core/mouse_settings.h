// The user's mouse settings, read by the event source and edited by the
// mouse options dialog.
#pragma once

#include <cstdint>

/// Swaps the left and right buttons of every mouse event.
extern bool MouseReverse;
/// The longest interval between two presses that makes a double click, in
/// clock ticks of 55 ms.
extern std::uint16_t DoubleDelay;
/// How long a held button waits before evMouseAuto events begin, in ticks;
/// they then come every tick.
extern std::uint16_t RepeatDelay;

inline constexpr int kMillisecondsPerTick = 55;
