// Opening scheme editor windows from the command line, the probe that
// leaves nothing on disk, and the hidden clipboard window.
#include "environment/scheme_edit_window.h"

#include <sys/stat.h>

#include "environment_fixture.h"

namespace {

using SchemeEditWindowTest = EnvironmentTest;

TEST_F(SchemeEditWindowTest, CommandLineFileOpensWithAutoIndent) {
  std::string path = WriteFile("HALF.SCH", kHalfAdder);
  Start({path});
  TSchemeEditWindow* window = FrontWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->editor->fileName, path);
  EXPECT_EQ(window->editor->Buffer().Text(), kHalfAdder);
  EXPECT_TRUE(window->editor->AutoIndent());
  // Alone on the desktop, the cascade gives it the whole desktop.
  EXPECT_EQ(window->GetBounds(), TProgram::DeskTop()->GetExtent());
  EXPECT_NE(Row(1).find("HALF.SCH"), std::string::npos) << Screen();
}

// Ins switches the editor to overwrite; the user sees it only by the cursor.
TEST_F(SchemeEditWindowTest, InsShowsOverwriteModeAsABlockCursor) {
  Start({WriteFile("HALF.SCH", kHalfAdder)});
  EXPECT_FALSE(terminal.CursorBlock());
  terminal.PushKey(kbIns);
  terminal.PushText("X");
  Pump();
  EXPECT_EQ(FrontWindow()->editor->Buffer().Text().substr(0, 7), "XCHEME ");
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(terminal.CursorBlock());
  terminal.PushKey(kbIns);
  Pump();
  EXPECT_FALSE(terminal.CursorBlock());
}

TEST_F(SchemeEditWindowTest, TwoNamesGiveTwoCascadedWindowsTheSecondInFront) {
  std::string first = WriteFile("ONE.SCH", "first");
  std::string second = WriteFile("TWO.SCH", "second");
  Start({first, second});
  std::vector<TSchemeEditWindow*> windows = VisibleWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0], FrontWindow());
  EXPECT_EQ(windows[0]->editor->fileName, second);
  EXPECT_EQ(windows[1]->editor->fileName, first);
  // Cascade: the back window at the desktop's corner, the front one a row
  // and a column in, both reaching the lower right corner.
  TRect desk = TProgram::DeskTop()->GetExtent();
  EXPECT_EQ(windows[1]->GetBounds(), desk);
  EXPECT_EQ(windows[0]->GetBounds(), TRect(1, 1, desk.b.x, desk.b.y));
  EXPECT_EQ(TopWindow(), nullptr);
  EXPECT_FALSE(ScreenHas("About")) << Screen();
}

TEST_F(SchemeEditWindowTest, MissingNameOpensEmptyWindowAndCreatesNothingUntilSaved) {
  std::string path = PathOf("NEW.SCH");
  Start({path});
  TSchemeEditWindow* window = FrontWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->editor->fileName, path);
  EXPECT_EQ(window->editor->Buffer().Length(), 0u);
  EXPECT_NE(Row(1).find("NEW.SCH"), std::string::npos) << Screen();
  EXPECT_FALSE(std::filesystem::exists(path));

  terminal.PushText("X");
  terminal.PushKey(kbF2);
  Pump();
  EXPECT_EQ(ReadFile(path), "X");
}

TEST_F(SchemeEditWindowTest, NameThatCannotBeCreatedIsReportedAndOpensNothing) {
  terminal.Then([&] {
    EXPECT_EQ(TopTitle(), "Error");
    EXPECT_EQ(TopMessage(), "Error creating file /no-such-dir/X.SCH.");
    terminal.PushKey(kbEnter);
  });
  std::string other = WriteFile("OK.SCH", "ok");
  Start({"/no-such-dir/X.SCH", other});
  // The remaining arguments are still opened.
  std::vector<TSchemeEditWindow*> windows = VisibleWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->editor->fileName, other);
  EXPECT_TRUE(terminal.StepsDone());
}

TEST_F(SchemeEditWindowTest, FileTooLargeForAnEditorOpensNothing) {
  std::string path = WriteFile("BIG.SCH", std::string(TEditBuffer::MaxBufferSize + 1, 'x'));
  terminal.Then([&] {
    EXPECT_EQ(TopMessage(), "Not enough memory for this operation.");
    terminal.PushKey(kbEnter);
  });
  Start({path});
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_TRUE(VisibleWindows().empty());
}

// A file that exists but cannot be read is never created over (and then
// deleted): its editor reports the read error and the file keeps its text.
TEST_F(SchemeEditWindowTest, UnreadableFileIsLeftIntact) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser from reading";
  std::string path = WriteFile("LOCKED.SCH", "keep");
  chmod(path.c_str(), 0200);
  terminal.Then([&] {
    EXPECT_EQ(TopMessage(), "Error reading file " + path + ".");
    terminal.PushKey(kbEnter);
  });
  Start({path});
  EXPECT_TRUE(VisibleWindows().empty());
  chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadFile(path), "keep");
}

TEST_F(SchemeEditWindowTest, ClipboardWindowIsHiddenUntilShown) {
  std::string path = WriteFile("A.SCH", "text");
  Start({path});
  ASSERT_NE(SchemeAppState().clipboardWindow, nullptr);
  EXPECT_EQ(Framework().editing.clipboard, SchemeAppState().clipboardWindow->editor);
  EXPECT_FALSE(SchemeAppState().clipboardWindow->editor->CanUndo());
  EXPECT_EQ(SchemeAppState().clipboardWindow->state & sfVisible, 0);
  EXPECT_TRUE(SchemeAppState().clipboardWindow->editor->fileName.empty());
  // Hidden, it still counts for Tile and Cascade once the last visible
  // window is gone.
  terminal.PushKey(kbAltF3);
  Pump();
  ASSERT_TRUE(VisibleWindows().empty());
  EXPECT_TRUE(TView::CommandEnabled(cmTile));

  Command(cmShowClipboard);
  Pump();
  EXPECT_NE(SchemeAppState().clipboardWindow->state & sfVisible, 0);
  EXPECT_EQ(FrontWindow(), SchemeAppState().clipboardWindow);
  EXPECT_NE(Row(1).find("Clipboard"), std::string::npos) << Screen();
}

}  // namespace
