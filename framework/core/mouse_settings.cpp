// Default mouse settings: about 0.44 s for a double click and for the first
// auto-repeat.
#include "framework/core/mouse_settings.h"

bool MouseReverse = false;
std::uint16_t DoubleDelay = 8;
std::uint16_t RepeatDelay = 8;
