// A scratch directory for the file and directory dialog tests, made the
// working directory for the test's length: a.sch (5 bytes, modified at a
// known local time), B.SCH, c.txt and the subdirectory sub with inner.sch.
#pragma once

#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialog_fixture.h"
#include "tests/calendar_time.h"
#include "tests/scratch_directory.h"

class DirectoryFixture : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile("a.sch", "hello");
    WriteFile("B.SCH", "x");
    WriteFile("c.txt", "text");
    MakeDirectory("sub");
    WriteFile("sub/inner.sch", "");
    SetModified("a.sch", ASchTime());
  }

  std::string PathOf(const std::string& name) const { return dir + "/" + name; }
  void WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }
  void MakeDirectory(const std::string& name) const {
    std::filesystem::create_directories(PathOf(name));
  }
  void SetModified(const std::string& name, std::tm local) const {
    local.tm_isdst = -1;
    timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes(PathOf(name).c_str(), times), 0);
  }

  /// 5 March 2024, 09:07 local time.
  static std::tm ASchTime() { return CalendarTime(2024, 3, 5, 9, 7); }

  ScratchDirectory scratch{"quorvex_file_dialog_"};
  std::string dir = scratch.dir.string();
  DialogFixture ui;
  WorkingDirectoryChange inDirectory{scratch.dir};
};
