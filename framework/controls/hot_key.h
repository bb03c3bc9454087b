// Shortcut letters of control titles ("~K~" marks K) and the test whether a
// key press asks for one: Alt+letter always, the plain letter when allowed.
#pragma once

#include <string_view>

#include "framework/core/events.h"

/// The upper-cased character after the first '~' of `title`, 0 when none.
char HotKey(std::string_view title);
/// True for Alt+`hotKey`, and for the plain letter (either case) when
/// `plainToo`; never for a 0 hot key.
bool IsHotKeyPress(const TKeyDownEvent& key, char hotKey, bool plainToo);
