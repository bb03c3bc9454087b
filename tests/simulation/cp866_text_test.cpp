// CP866 to UTF-8: one fixed character per byte, never a guess that the
// bytes might already be UTF-8.
#include "simulation/cp866_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp866TextTest, EachRangeMapsToItsCharacters) {
  struct Case {
    unsigned char byte;
    char32_t expected;
  } cases[] = {
      {'A', U'A'},  {0x80, U'А'}, {0x9F, U'Я'}, {0xA0, U'а'}, {0xAF, U'п'}, {0xE0, U'р'},
      {0xEF, U'я'}, {0xF0, U'Ё'}, {0xF1, U'ё'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xC5, U'┼'},
      {0xDA, U'┌'}, {0xD9, U'┘'}, {0xDF, U'▀'}, {0x01, U'☺'}, {0x7F, U'⌂'}, {0xFF, 0x00A0},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp866Character(c.byte), c.expected) << int(c.byte);
}

TEST(Cp866TextTest, ConvertsTextThatLooksLikeUtf8ByteByByte) {
  // D0h 90h would be "А" in UTF-8; in CP866 it is "╨" followed by "Р".
  EXPECT_EQ(Cp866ToUtf8("\xD0\x90"), "╨Р");
  EXPECT_EQ(Cp866ToUtf8("A_1 \x91\xE5\xA5\xAC\xA0"), "A_1 Схема");
}

}  // namespace
