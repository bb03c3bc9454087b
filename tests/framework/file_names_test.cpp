// Wildcard matching and name expansion for the file dialogs.
#include "framework/dialogs/file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNamesTest, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A pattern has to cover the whole name, so "*.SCH" refuses "a.sch.bak". In "a*b*c" against
  // "axxbyy" both stars can stretch, yet no "c" is left for the end and the match fails.
  const Case cases[] = {
      {"*.SCH", "a.sch", true},
      {"*.SCH", "B.SCH", true},
      {"*.SCH", "c.txt", false},
      {"*.SCH", "a.sch.bak", false},
      {"?.txt", "c.txt", true},
      {"?.txt", "cc.txt", false},
      {"*ab", "aab", true},           // the star has to give back a character
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"*.*", "README", true},        // ".*" also takes names without a dot
      {"READ*.*", "readme", true},
      {"*.*", ".profile", true},
      {"*.s?h", "x.SCH", true},
      {"\xE1\xE5\xAC.*", "\x91\x95\x8C", true},  // CP866 "схм" against "СХМ"
      {"", "a", false},
  };
  for (const Case& c : cases) {
    // The std::string makes the + a concatenation, since two const char pointers cannot be added.
    // The trace names the failing pair.
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches);
  }
}

TEST(FileNamesTest, NamesExpandAgainstTheGivenDirectory) {
  struct Case {
    const char* name;
    const char* full;
  };
  // From /home/u, "../../.." climbs to /home, then to /, and the third step stays at the root. In
  // "./x//y/../z" the dot and the empty component drop out and ".." cancels "y".
  const Case cases[] = {
      {"a.sch", "/home/u/a.sch"},
      {"sub/", "/home/u/sub"},
      {"..", "/home"},
      {"../../..", "/"},
      {"./x//y/../z", "/home/u/x/z"},
      {"/etc/passwd", "/etc/passwd"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExpandFileName("/home/u", c.name), c.full);
  }
  EXPECT_EQ(DirectoryPart("/home/u/a.sch"), "/home/u");
  EXPECT_EQ(DirectoryPart("/a.sch"), "/");
  EXPECT_EQ(NamePart("/home/u/a.sch"), "a.sch");
}

TEST(FileNamesTest, ShortenFromLeftKeepsTheTail) {
  EXPECT_EQ(ShortenFromLeft("/home/u/a.sch", 13), "/home/u/a.sch");
  // Three dots count towards the width: 10 leaves room for the last 7 characters, "u/a.sch".
  EXPECT_EQ(ShortenFromLeft("/home/u/a.sch", 10), "...u/a.sch");
}

}  // namespace
