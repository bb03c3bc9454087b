// CP866 table, its inverse and the UTF-8 helpers.
#include "base/cp866.h"

#include <gtest/gtest.h>

#include <string>

// Checks the code page 866 table in both directions and the UTF-8 helpers built around it. Single
// characters come first, then whole strings for display, then the decoder with its results for
// complete, unfinished and malformed input, and last the conversions back to bytes. The tests
// share no state, and the table-driven ones trace the current case so that a failure names it.
TEST(Cp866Test, EveryPrintableByteRoundTripsThroughUnicode) {
  // The counter is an int because a std::uint8_t would wrap from 0xFF to 0 and the loop would not
  // end.
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    const auto back = UnicodeToCp866(Cp866ToUnicode(static_cast<std::uint8_t>(byte)));
    // Asserted, not expected, since the next line reads the value.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, byte);
  }
}

TEST(Cp866Test, TableHoldsTheCodePageCharacters) {
  struct Case {
    int byte;
    char32_t expected;
  } cases[] = {
      {0x01, U'☺'}, {0x03, U'♥'}, {0x18, U'↑'}, {0x1F, U'▼'}, {0x7F, U'⌂'},
      {0x41, U'A'}, {0x80, U'А'}, {0x9F, U'Я'}, {0xA0, U'а'}, {0xAF, U'п'},
      {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xC5, U'┼'}, {0xC9, U'╔'},
      {0xDA, U'┌'}, {0xDB, U'█'}, {0xDF, U'▀'}, {0xE0, U'р'}, {0xEF, U'я'},
      {0xF0, U'Ё'}, {0xF1, U'ё'}, {0xF8, U'°'}, {0xFC, U'№'}, {0xFE, U'■'},
      {0xFF, 0x00A0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(Cp866ToUnicode(static_cast<std::uint8_t>(c.byte)), c.expected);
  }
}

TEST(Cp866Test, CharactersOutsideTheCodePageHaveNoByte) {
  for (char32_t ch : {U'€', U'ä', U'Ω', U'中', char32_t{0x1F600}}) {
    SCOPED_TRACE(static_cast<std::uint32_t>(ch));
    EXPECT_FALSE(UnicodeToCp866(ch).has_value());
  }
}

TEST(Cp866Test, DisplayNeverReadsCp866BytesAsUtf8) {
  // D0 90 is valid UTF-8 for "А", but in CP866 it is "╨" followed by "Р".
  EXPECT_EQ(Cp866ToUtf8("\xD0\x90"), "╨Р");
  // Bytes below 0x20 show as the code page's glyphs, so a control byte stays visible.
  EXPECT_EQ(Cp866ToUtf8("\x01 \xB3"), "☺ │");
}

// `used` tells the three outcomes apart: the sequence's length when complete, 0 when more bytes
// could still complete it, and 1 with kInvalidUtf8 when it is malformed, so a caller can step past
// one byte and go on.
TEST(Cp866Test, DecodeUtf8SeparatesCompleteUnfinishedAndMalformed) {
  struct Case {
    std::string bytes;
    std::size_t used;
    char32_t ch;
  } cases[] = {
      {"A", 1, U'A'},
      {"\xD0\x96", 2, U'Ж'},
      {"\xE2\x94\x80x", 3, U'─'},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xD0", 0, 0},                    // unfinished: wait for more
      {"\xE2\x94", 0, 0},
      {"\x80", 1, kInvalidUtf8},         // stray continuation byte
      {"\xC0\xAF", 1, kInvalidUtf8},     // overlong '/'
      {"\xED\xA0\x80", 1, kInvalidUtf8}, // surrogate
      {"\xF4\x90\x80\x80", 1, kInvalidUtf8},  // past U+10FFFF
      {"\xD0x", 1, kInvalidUtf8},        // broken off by an ASCII byte
      {"\xFF", 1, kInvalidUtf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    char32_t ch = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, ch), c.used);
    // With nothing used there is no character to compare.
    if (c.used != 0) {
      EXPECT_EQ(ch, c.ch);
    }
  }
}

TEST(Cp866Test, Utf8ToCp866DropsWhatTheCodePageLacks) {
  // The euro sign and the stray byte vanish without a substitute, which leaves the two blanks
  // around the sign side by side; the tab is kept.
  EXPECT_EQ(Utf8ToCp866("Жук € ok\xFF\t"), "\x86\xE3\xAA  ok\t");
  EXPECT_EQ(Utf8ToCp866("ab\xE2\x94"), "ab");  // unfinished tail dropped
}

TEST(Cp866Test, AppendUtf8EncodesEveryLength) {
  std::string out;
  for (char32_t ch : {U'a', U'ё', U'│', char32_t{0x1F600}}) AppendUtf8(out, ch);
  EXPECT_EQ(out, "aё│\xF0\x9F\x98\x80");
  out.clear();
  AppendUtf8(out, 0xD800);  // a lone surrogate has no UTF-8 form
  // These three bytes are U+FFFD, the replacement character.
  EXPECT_EQ(out, "\xEF\xBF\xBD");
}
