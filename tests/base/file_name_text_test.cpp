// File names between disk bytes and code page 866, with the locale.
#include "base/file_name_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

// Sets LC_ALL for one test and puts the old value back.
class LocaleScope {
 public:
  explicit LocaleScope(const char* value) {
    const char* old = getenv("LC_ALL");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("LC_ALL", value, 1);
  }
  ~LocaleScope() {
    if (hadOld_)
      setenv("LC_ALL", old_.c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  bool hadOld_ = false;
  std::string old_;
};

TEST(FileNameTextTest, Utf8NamesConvertBothWaysAndOthersShowTheUnkeptCharacter) {
  LocaleScope locale("ru_RU.UTF-8");
  struct Case {
    std::string disk;
    std::string shown;
    bool converts;
  } cases[] = {
      {"plain.sch", "plain.sch", true},
      {"схема.sch", "\xE1\xE5\xA5\xAC\xA0.sch", true},
      {"a\xFF" "b.sch", "a\x7F" "b.sch", false},  // no UTF-8
      {"α.sch", "\x7F.sch", false},              // no code page 866 letter
      {"/home/юзер/x", "/home/\xEE\xA7\xA5\xE0/x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disk);
    EXPECT_EQ(DisplayFileName(c.disk), c.shown);
    EXPECT_EQ(FileNameConverts(c.disk), c.converts);
    if (c.converts) {
      EXPECT_EQ(DiskFileName(c.shown), c.disk);
    }
  }
}

TEST(FileNameTextTest, ALocaleThatIsNotUtf8TakesTheBytesAsTheyAre) {
  LocaleScope locale("C");
  EXPECT_FALSE(FileNamesAreUtf8());
  EXPECT_EQ(DisplayFileName("\xE1\xE5.sch"), "\xE1\xE5.sch");
  EXPECT_EQ(DiskFileName("\xE1\xE5.sch"), "\xE1\xE5.sch");
}

}  // namespace
