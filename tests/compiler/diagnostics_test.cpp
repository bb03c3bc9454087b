/*
 * Pins down two number-based lookups that need no compilation: the text shown for a message
 * number, and the error number that a one-byte phase code turns into.
 */
#include "compiler/diagnostics.h"

#include <gtest/gtest.h>

TEST(Diagnostics, MessageTextsAsUsersSeeThem) {
  // Trailing blanks of 12, 14, 19 and 20 and the "Redifinition" spelling of
  // 23 to 27 belong to the texts.
  const char* const expected[kMessageCount] = {
      "Unknown contact name",
      "Recursive definitions",
      "Too many contacts",
      "Call to unknown scheme",
      "Value of contact is not defined",
      "It should be at least one input contacts",
      "It should be at least one output contacts",
      "Incorrect number of parameters",
      "Duplicate contact name",
      "Incorrect token",
      "Expected Scheme",
      "Expected ( ",
      "Expected Name",
      "Expected ) ",
      "Expected End",
      "Expected Local",
      "Too many input contacts",
      "Too many output contacts",
      "Expected { ",
      "Expected } ",
      "Expected :",
      "Redefinition of scheme",
      "Redifinition of AND scheme",
      "Redifinition of OR scheme",
      "Redifinition of NOT scheme",
      "Redifinition of ZERO scheme",
      "Redifinition of ONE scheme",
      "Wrong contact name",
  };
  // Message numbers start at 1, so text n stands at index n - 1: number 10 is compared with
  // expected[9], "Incorrect token".
  for (int code = 1; code <= kMessageCount; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(MessageText(code), expected[code - 1]);
    EXPECT_LE(MessageText(code).size(), 50u);
  }
  // 0 and 29 lie just outside the 28 texts, and both give an empty text.
  EXPECT_EQ(MessageText(0), "");
  EXPECT_EQ(MessageText(29), "");
}

TEST(Diagnostics, PhaseCodeToErrorCode) {
  struct MappingCase {
    int phase;
    int error;
  };
  // In the pairs from phase 4 on, the error number is the phase plus 6, as in 4 to 10 and 22 to
  // 28. The lower pairs break that pattern: 2 leads to 9.
  const MappingCase cases[] = {{0, 0},   {1, 1},   {2, 9},   {3, 3},   {4, 10}, {5, 11},
                               {8, 14},  {9, 15},  {10, 16}, {13, 19}, {14, 20}, {15, 21},
                               {16, 22}, {21, 27}, {22, 28}};
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.phase);
    EXPECT_EQ(PhaseToErrorCode(static_cast<std::uint8_t>(c.phase)), c.error);
  }
}
