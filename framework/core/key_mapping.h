// Translations between key codes that menus, windows and editors share:
// Alt+letter and Alt+digit codes and the WordStar control keys as arrows.
#pragma once

#include <cstdint>

/// The letter or digit of an Alt key code ('F' for kbAltF, '1' for kbAlt1),
/// 0 for any other key.
char GetAltChar(std::uint16_t keyCode);
/// The Alt key code of a letter (either case) or digit, 0 for others.
std::uint16_t GetAltCode(char c);
/// Ctrl-S, Ctrl-D, Ctrl-E, Ctrl-X, Ctrl-A, Ctrl-F, Ctrl-G, Ctrl-V, Ctrl-H,
/// Ctrl-R and Ctrl-C as the cursor keys they stand for; other codes as is.
std::uint16_t CtrlToArrow(std::uint16_t keyCode);
