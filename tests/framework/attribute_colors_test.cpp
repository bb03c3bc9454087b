// DOS attributes shown with 16, 8 and no colours.
#include "framework/terminal/attribute_colors.h"

#include <gtest/gtest.h>

TEST(AttributeColorsTest, DosColoursSwapRedAndBlueForTheTerminal) {
  // DOS: 1 blue, 3 cyan, 4 red, 6 brown; ANSI: 1 red, 3 yellow, 4 blue, 6 cyan.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) {
    SCOPED_TRACE(dos);
    EXPECT_EQ(AnsiColorForDos(dos), expected[dos]);
  }
}

TEST(AttributeColorsTest, StyleFollowsTheColourDepth) {
  struct Case {
    int attr;
    TColorDepth depth;
    TCellStyle expected;
  } cases[] = {
      // Yellow on blue, the editor's colours.
      {0x1E, TColorDepth::Sixteen, {11, 4, false, false}},
      {0x1E, TColorDepth::Eight, {3, 4, true, false}},
      // A bright background (light red) stays bright with 16, dims with 8.
      {0xCF, TColorDepth::Sixteen, {15, 9, false, false}},
      {0xCF, TColorDepth::Eight, {7, 1, true, false}},
      // Without colours: a lit background is inverse, a bright foreground bold.
      {0x07, TColorDepth::Mono, {-1, -1, false, false}},
      {0x0F, TColorDepth::Mono, {-1, -1, true, false}},
      {0x70, TColorDepth::Mono, {-1, -1, false, true}},
      {0x80, TColorDepth::Mono, {-1, -1, false, false}},  // dark grey reads as black
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    EXPECT_EQ(StyleForAttribute(static_cast<std::uint8_t>(c.attr), c.depth), c.expected);
  }
}

TEST(AttributeColorsTest, DepthComesFromTheColourCountUnlessColoursAreOff) {
  EXPECT_EQ(DepthForColorCount(256, true), TColorDepth::Sixteen);
  EXPECT_EQ(DepthForColorCount(16, true), TColorDepth::Sixteen);
  EXPECT_EQ(DepthForColorCount(8, true), TColorDepth::Eight);
  EXPECT_EQ(DepthForColorCount(2, true), TColorDepth::Mono);
  EXPECT_EQ(DepthForColorCount(256, false), TColorDepth::Mono);
}
