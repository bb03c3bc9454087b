// Scan-code tables of the Alt keys and the control-key arrow table.
#include "framework/core/key_mapping.h"

#include <cstring>

#include "framework/terminal/key_codes.h"

namespace {

// Letters by scan code, from 0x10 (Q) to 0x32 (M); '\0' where no letter.
const char kAltLetters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
constexpr int kFirstLetterScan = 0x10;
constexpr int kLetterScans = sizeof(kAltLetters) - 1;
// Digits by scan code, from 0x78 (Alt+1) to 0x81 (Alt+0).
const char kAltDigits[] = "1234567890";
constexpr int kFirstDigitScan = 0x78;

}  // namespace

char GetAltChar(std::uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  int scan = keyCode >> 8;
  if (scan >= kFirstLetterScan && scan < kFirstLetterScan + kLetterScans) {
    return kAltLetters[scan - kFirstLetterScan];
  }
  if (scan >= kFirstDigitScan && scan < kFirstDigitScan + 10) return kAltDigits[scan - kFirstDigitScan];
  return 0;
}

std::uint16_t GetAltCode(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 0) return 0;
  for (int i = 0; i < kLetterScans; ++i) {
    if (kAltLetters[i] == c) return static_cast<std::uint16_t>((kFirstLetterScan + i) << 8);
  }
  const char* digit = std::strchr(kAltDigits, c);
  if (digit != nullptr) return static_cast<std::uint16_t>((kFirstDigitScan + (digit - kAltDigits)) << 8);
  return 0;
}

std::uint16_t CtrlToArrow(std::uint16_t keyCode) {
  struct Pair {
    std::uint16_t control;
    std::uint16_t arrow;
  };
  static const Pair kPairs[] = {
      {kbCtrlS, kbLeft}, {kbCtrlD, kbRight}, {kbCtrlE, kbUp},  {kbCtrlX, kbDown},
      {kbCtrlA, kbHome}, {kbCtrlF, kbEnd},   {kbCtrlG, kbDel}, {kbCtrlV, kbIns},
      {kbCtrlH, kbBack}, {kbCtrlR, kbPgUp},  {kbCtrlC, kbPgDn},
  };
  for (const Pair& pair : kPairs) {
    if (pair.control == keyCode) return pair.arrow;
  }
  return keyCode;
}
