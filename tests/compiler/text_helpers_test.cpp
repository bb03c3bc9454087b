/*
 * Checks the text helpers on CP866 letters, blanks, tabs and words, including blank-only, empty
 * and overlong input.
 */
#include "compiler/text_helpers.h"

#include <gtest/gtest.h>

TEST(TextHelpers, UpCaseFoldsLatinAndCyrillicButNotYo) {
  // CP866: a0h is small a, 80h capital A; e0h small r, 90h capital R; f1h yo.
  EXPECT_EQ(UpCaseText("abz\xA0\xAF\xE0\xEF\xF1\xF0"), "ABZ\x80\x8F\x90\x9F\xF1\xF0");
}

TEST(TextHelpers, TrimmingTouchesBlanksOnly) {
  // The tab ends the trimming, so the blank before it stays.
  EXPECT_EQ(TrimBlanks("  a b \t "), "a b \t");
  EXPECT_EQ(StripLeadingBlanks("  a "), "a ");
  EXPECT_EQ(StripTrailingBlanks("  a "), "  a");
  EXPECT_EQ(TrimBlanks("   "), "");
}

TEST(TextHelpers, ExpandTabsGivesEightBlanksAndCutsAt255) {
  EXPECT_EQ(ExpandTabs("a\tb"), "a        b");
  // 40 tabs would make 320 blanks.
  EXPECT_EQ(ExpandTabs(std::string(40, '\t')).size(), 255u);
}

TEST(TextHelpers, FirstWordLeavesTheBlankInFront) {
  // Each call shortens this variable, so the second one starts at " cd".
  std::string text = "  ab cd";
  EXPECT_EQ(FirstWord(text), "ab");
  EXPECT_EQ(text, " cd");
  EXPECT_EQ(FirstWord(text), "cd");
  EXPECT_EQ(text, "");
}

TEST(TextHelpers, WordCount) {
  EXPECT_EQ(WordCount(""), 0);
  EXPECT_EQ(WordCount("  "), 0);
  EXPECT_EQ(WordCount("$1 $2 $3"), 3);
  EXPECT_EQ(WordCount(" $1 "), 1);
}
