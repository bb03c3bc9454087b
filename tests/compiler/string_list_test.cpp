/*
 * Checks how the string list stores, copies, appends and dumps its entries, with empty, repeated
 * and very long ones among them.
 */
#include "compiler/string_list.h"

#include <gtest/gtest.h>

TEST(StringList, KeepsOrderDuplicatesAndEmptyEntries) {
  StringList list;
  list.Append("b");
  list.Append("");
  list.Append("b");
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.At(0), "b");
  EXPECT_EQ(list.At(1), "");
  EXPECT_EQ(list.At(2), "b");
  EXPECT_EQ(list.At(3), "");  // past the end reads as the empty text
  list.Replace(1, "x");
  EXPECT_EQ(list.At(1), "x");
  list.RemoveAll();
  EXPECT_TRUE(list.Empty());
}

TEST(StringList, EntriesAreNotCutAt255) {
  StringList list;
  list.Append(std::string(600, 'A'));
  EXPECT_EQ(list.At(0).size(), 600u);
}

TEST(StringList, CopyReplacesAndAppendAdds) {
  StringList target{"old"};
  const StringList source{"a", "", "c"};
  CopyList(target, source);
  EXPECT_EQ(target, source);
  AppendList(target, StringList{"d"});
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(target, (StringList{"a", "", "c", "d"}));
  CopyList(target, target);  // copying a list onto itself keeps it
  EXPECT_EQ(target.Count(), 4u);
}

TEST(StringList, DumpShowsMarkersByName) {
  // B1 to B3 print as names; B0 and B4, just outside, stay raw, and the empty entry still gets a
  // line.
  const StringList list{"\xB1(A)X(B)", "\xB2T", "(A)NOT(B)", "\xB3", "", "\xB0\xB4"};
  EXPECT_EQ(DumpList(list), "<B1>(A)X(B)\n<B2>T\n(A)NOT(B)\n<B3>\n\n\xB0\xB4\n");
}
