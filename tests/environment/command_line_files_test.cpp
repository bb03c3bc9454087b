// The command line: plain names, directories and wildcards, and names of
// any length.
#include "environment/command_line_files.h"

#include "environment_fixture.h"

namespace {

using CommandLineFilesTest = EnvironmentTest;

TEST_F(CommandLineFilesTest, DirectoryArgumentsGetTheWildcardAppended) {
  struct Case {
    const char* argument;
    const char* wildCard;
  } cases[] = {
      {"work/", "work/*.*"}, {"work\\", "work\\*.*"}, {"A.SCH", "A.SCH"}, {"*.SCH", "*.SCH"}, {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(CommandLineWildCard(c.argument), c.wildCard);
  }
}

// The directory's scheme files are listed (the name line's "*.SCH" is taken
// in the dialog's directory), not those of the working directory.
TEST_F(CommandLineFilesTest, DirectoryArgumentOpensTheFileDialogThere) {
  WriteFile("LOCAL.SCH", "here");
  std::filesystem::create_directory(PathOf("sub"));
  WriteFile("sub/THERE.SCH", "there");
  terminal.Then([&] {
    EXPECT_EQ(TopTitle(), "Open a file");
    EXPECT_TRUE(ScreenHas("THERE.SCH")) << Screen();
    EXPECT_FALSE(ScreenHas("LOCAL.SCH")) << Screen();
    terminal.PushText("THERE.SCH\r");
  });
  Start({PathOf("sub") + "/"});
  ASSERT_EQ(VisibleWindows().size(), 1u);
  EXPECT_EQ(FrontWindow()->editor->fileName, PathOf("sub/THERE.SCH"));
  EXPECT_EQ(FrontWindow()->editor->Buffer().Text(), "there");
}

TEST_F(CommandLineFilesTest, RelativeNamesBecomeFullPaths) {
  WriteFile("A.SCH", "a");
  Start({"A.SCH"});
  ASSERT_NE(FrontWindow(), nullptr);
  EXPECT_EQ(FrontWindow()->editor->fileName, PathOf("A.SCH"));
}

// A path longer than 79 characters is opened as it is, not cut short.
TEST_F(CommandLineFilesTest, LongPathsAreTakenWhole) {
  std::string deep = "a-directory-with-a-rather-long-name/and-another-one-below-it";
  std::filesystem::create_directories(PathOf(deep));
  std::string path = WriteFile(deep + "/THE-SCHEME-WITH-A-LONG-NAME.SCH", kHalfAdder);
  ASSERT_GT(path.size(), 79u);
  Start({path});
  ASSERT_NE(FrontWindow(), nullptr);
  EXPECT_EQ(FrontWindow()->editor->fileName, path);
  EXPECT_EQ(FrontWindow()->editor->Buffer().Text(), kHalfAdder);
}

// A leading "--" ends the options; it is no file of its own, and a name
// after it that begins with "--" is a file.
TEST_F(CommandLineFilesTest, ALeadingDoubleDashIsNoFile) {
  WriteFile("--x.sch", "dashed");
  Start({"--", "--x.sch"});
  ASSERT_EQ(VisibleWindows().size(), 1u);
  EXPECT_EQ(FrontWindow()->editor->fileName, PathOf("--x.sch"));
  EXPECT_EQ(FrontWindow()->editor->Buffer().Text(), "dashed");
}

}  // namespace
