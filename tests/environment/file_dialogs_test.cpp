// "Open a file" from the menu key and the change-directory dialog.
#include "environment/file_dialogs.h"

#include "environment_fixture.h"
#include "framework/dialogs/chdir_dialog.h"

namespace {

// Each test begins with A.SCH open in one window, so window counts start at 1; notes.txt is the
// file that "*.SCH" must leave out.
class FileDialogsTest : public EnvironmentTest {
 protected:
  void SetUp() override {
    opened = WriteFile("A.SCH", kHalfAdder);
    WriteFile("notes.txt", "text");
    Start({opened});
  }
  std::string opened;
};

// The name line starts as "*.SCH", so the scheme files are listed although
// the command asks for "*.*"; typing "*.*" lists everything.
TEST_F(FileDialogsTest, OpenListsSchemeFilesFirstAndCancelOpensNothing) {
  terminal.PushKey(kbF3);
  // Then only queues the step; it runs inside Pump, while the dialog that F3 opened is still up.
  terminal.Then([&] {
    EXPECT_EQ(TopTitle(), "Open a file");
    EXPECT_TRUE(ScreenHas("A.SCH")) << Screen();
    EXPECT_FALSE(ScreenHas("notes.txt")) << Screen();
    terminal.PushText("*.*\r");
  });
  terminal.Then([&] {
    EXPECT_TRUE(ScreenHas("notes.txt")) << Screen();
    terminal.PushKey(kbEsc);
  });
  Pump();
  // A step that never ran would skip its checks silently, so this shows they were really made.
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(VisibleWindows().size(), 1u);
  // The typed "*.*" only changed the listing and Esc followed, so list 100 stays empty.
  EXPECT_EQ(HistoryCount(100), 0);
}

TEST_F(FileDialogsTest, OpenOnANameThatDoesNotExistGivesAnEmptyWindow) {
  terminal.PushKey(kbF3);
  terminal.Then([&] { terminal.PushText("NEW.SCH\r"); });
  Pump();
  ASSERT_EQ(VisibleWindows().size(), 2u);
  // The window holds the full path, while the history keeps the name as typed.
  EXPECT_EQ(FrontWindow()->editor->fileName, PathOf("NEW.SCH"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("NEW.SCH")));
  EXPECT_EQ(HistoryStr(100, 0), "NEW.SCH");
}

TEST_F(FileDialogsTest, ChangeDirectoryChangesTheWorkingDirectory) {
  std::filesystem::create_directory(PathOf("sub"));
  Command(cmChangeDir);
  terminal.Then([&] {
    ASSERT_NE(dynamic_cast<TChDirDialog*>(TopWindow()), nullptr);
    EXPECT_EQ(TopWindow()->helpCtx, 23);
    terminal.PushText(PathOf("sub") + "\r");
  });
  Pump();
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(PathOf("sub")));
  // Directories go to list 101, apart from the file names in list 100.
  EXPECT_EQ(HistoryStr(101, 0), PathOf("sub"));
}

}  // namespace
