// What the run screen and its truth table page share: the colour numbers
// they draw in and the key bytes they read.
#pragma once

namespace run_screen_codes {

inline constexpr int kBlack = 0;
inline constexpr int kGreen = 2;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;

inline constexpr int kEscByte = 27;
inline constexpr int kEnterByte = 13;
// Scan codes, the byte after the 0 of an extended key.
inline constexpr int kHomeScan = 71;
inline constexpr int kUpScan = 72;
inline constexpr int kPgUpScan = 73;
inline constexpr int kEndScan = 79;
inline constexpr int kDownScan = 80;
inline constexpr int kPgDnScan = 81;

}  // namespace run_screen_codes
