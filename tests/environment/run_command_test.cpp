// The Run command: the run file, where it goes, what is reported after a
// run, and that the environment is whole again afterwards.
#include "environment/run_command.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include "environment_fixture.h"
#include "base/heap_limit.h"

namespace {

class RunCommandTest : public EnvironmentTest {
 protected:
  ~RunCommandTest() override {
    if (savedTmpDir.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", savedTmpDir.c_str(), 1);
    }
  }

  /// Starts on a file holding `text`, the cursor at `cursor`.
  TSchemeEditWindow* StartOn(std::string_view text, std::size_t cursor) {
    Start({WriteFile("RUN.SCH", text)});
    TSchemeEditWindow* window = FrontWindow();
    window->editor->SetSelection(cursor, cursor);
    return window;
  }

  /// Replaces the run entry by one that records the file and its name.
  void RecordRuns(RunOutcome outcome = {}) {
    SchemeAppState().runEntry = [this, outcome](const std::string& fileName, Terminal&) {
      runNames.push_back(fileName);
      runTexts.push_back(ReadFile(fileName));
      struct stat info{};
      lstat(fileName.c_str(), &info);
      runModes.push_back(info.st_mode & 0777);
      return outcome;
    };
  }

  /// $TMPDIR becomes the test's own "tmp", then the half adder is started
  /// with its runs recorded.
  void UsePrivateTemporaryDirectory() {
    std::filesystem::create_directory(PathOf("tmp"));
    setenv("TMPDIR", PathOf("tmp").c_str(), 1);
    StartOn(kHalfAdder, 0);
    RecordRuns();
  }

  void Run() {
    terminal.PushKey(kbCtrlF9);
    Pump();
  }

  /// Answers the next box with Enter after noting its title and text.
  void ExpectBox(std::string title, std::string text) {
    terminal.Then([this, title, text] {
      EXPECT_EQ(TopTitle(), title);
      EXPECT_EQ(TopMessage(), text);
      terminal.PushKey(kbEnter);
    });
  }

  std::string savedTmpDir = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
  std::vector<std::string> runNames;
  std::vector<std::string> runTexts;
  std::vector<unsigned> runModes;
};

// Line ends, a tab and Cyrillic bytes go through unchanged, with the
// cursor in the middle of the text or anywhere else.
TEST_F(RunCommandTest, RunFileIsTheTextByteForByteAsSavingWritesIt) {
  const std::string text = "SCHEME (A) \x8F\xE0\xAE (B)\r\n\t(A) NOT (B)\nEND";
  for (std::size_t cursor : {std::size_t{0}, text.size() / 2, text.size()}) {
    SCOPED_TRACE(cursor);
    TSchemeEditWindow* window = StartOn(text, cursor);
    RecordRuns();
    Run();
    ASSERT_EQ(runTexts.size(), 1u);
    EXPECT_EQ(runNames[0], kRunFileName);
    EXPECT_EQ(runTexts[0], text);
    EXPECT_FALSE(std::filesystem::exists(kRunFileName));
    EXPECT_EQ(window->editor->Buffer().Cursor(), cursor);

    window->editor->SetModified(true);
    terminal.PushKey(kbF2);
    Pump();
    EXPECT_EQ(ReadFile(window->editor->fileName), runTexts[0]);
    app.reset();
    runNames.clear();
    runTexts.clear();
  }
}

TEST_F(RunCommandTest, EmptyWindowRunsAnEmptyFile) {
  StartOn("", 0);
  RecordRuns();
  Run();
  ASSERT_EQ(runTexts.size(), 1u);
  EXPECT_EQ(runTexts[0], "");
}

// A ',' is no character of the language: error 10 at its line and column.
TEST_F(RunCommandTest, SchemeErrorIsShownWithItsLineAndColumnAndTheTextStays) {
  const std::string text = "SCHEME (A B) X (C)\r\n(A B) AND (C)\r\n(A,B) OR (C)\r\nEND\r\n";
  TSchemeEditWindow* window = StartOn(text, 5);
  ExpectBox("Error", "\x03Incorrect token.\r\r\x03Near line 3, near column 3");
  Run();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(window->editor->Buffer().Text(), text);
  EXPECT_EQ(window->editor->Buffer().Cursor(), 5u);
  EXPECT_FALSE(window->editor->Modified());
  EXPECT_FALSE(std::filesystem::exists(kRunFileName));
}

TEST_F(RunCommandTest, ErrorTextCentresTheMessageAndThePosition) {
  EXPECT_EQ(RunErrorText({ErrorMessage::ExpectedName, {4, 7}}),
            "\x03" "Expected Name.\r\r\x03Near line 4, near column 7");
  EXPECT_EQ(RunErrorText({ErrorMessage::ExpectedOpenParen, {-3, 0}}),
            "\x03" "Expected ( .\r\r\x03Near line -3, near column 0");
}

TEST_F(RunCommandTest, ScreenIsWholeAgainAfterARun) {
  StartOn(kHalfAdder, 0);
  std::vector<std::string> before;
  for (int y = 0; y < terminal.Rows(); ++y) before.push_back(Row(y));
  terminal.PushKey(kbCtrlF9);
  terminal.Then([&] {
    // The run screen: the main scheme's name in its box.
    EXPECT_TRUE(ScreenHas("HALF")) << Screen();
    EXPECT_FALSE(ScreenHas("F1 Help")) << Screen();
    terminal.PushKey(kbEsc);
  });
  Pump();
  // Menu bar, window and status line are back; the free-memory figure at
  // the end of the last row may have moved.
  for (int y = 0; y < terminal.Rows(); ++y) {
    std::string row = Row(y).substr(0, 60);
    EXPECT_EQ(row, before[static_cast<std::size_t>(y)].substr(0, 60)) << y;
  }
  EXPECT_FALSE(SchemeAppState().redrawPending);
}

// The keys of the run screen are typed ahead, so the test itself keeps
// nothing on the heap between the runs.
TEST_F(RunCommandTest, TwoRunsInARowLeaveTheFreeMemoryWhereItWas) {
  StartOn(kHalfAdder, 0);
  auto runOnce = [&] {
    terminal.PushKey(kbCtrlF9);
    terminal.PushKey(kbEsc);
    Pump();
    return FreeHeapBytes();
  };
  std::size_t afterFirst = runOnce();
  EXPECT_EQ(runOnce(), afterFirst);
}

// Put a link where the run file goes: the run must not write through it.
TEST_F(RunCommandTest, SymbolicLinkNamedLikeTheRunFileIsNotFollowed) {
  std::string victim = WriteFile("victim", "keep");
  std::filesystem::create_symlink(victim, kRunFileName);
  UsePrivateTemporaryDirectory();
  Run();
  ASSERT_EQ(runNames.size(), 1u);
  EXPECT_EQ(runNames[0].rfind(PathOf("tmp") + "/", 0), 0u) << runNames[0];
  EXPECT_EQ(runTexts[0], kHalfAdder);
  EXPECT_EQ(runModes[0], 0600u);
  EXPECT_EQ(ReadFile(victim), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(kRunFileName));
  EXPECT_FALSE(std::filesystem::exists(runNames[0]));
}

// The run file is new and private in every run: mode 0600 in the current
// directory, and whatever already has its name there (the user's own file
// of that name, a hard link to another file) is neither written nor
// removed; the run goes to the private fallback instead.
TEST_F(RunCommandTest, AnythingAlreadyNamedLikeTheRunFileIsLeftAlone) {
  UsePrivateTemporaryDirectory();
  Run();
  ASSERT_EQ(runNames.size(), 1u);
  EXPECT_EQ(runNames[0], kRunFileName);
  EXPECT_EQ(runModes[0], 0600u);

  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  const std::string kept = "SCHEME (A) KEPT (B)\r\n(A) NOT (B)\r\nEND\r\n";
  const Case cases[] = {
      {"the user's own file", [&] { WriteFile(kRunFileName, kept); }},
      {"a hard link", [&] { std::filesystem::create_hard_link(WriteFile("other.sch", kept), kRunFileName); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.plant();
    runNames.clear();
    Run();
    ASSERT_EQ(runNames.size(), 1u);
    EXPECT_EQ(runNames[0].rfind(PathOf("tmp") + "/", 0), 0u) << runNames[0];
    EXPECT_EQ(runModes[0], 0600u);
    EXPECT_EQ(runTexts.back(), kHalfAdder);
    EXPECT_EQ(ReadFile(kRunFileName), kept);
    EXPECT_FALSE(std::filesystem::exists(runNames[0]));
    std::filesystem::remove(kRunFileName);
  }
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("tmp")));
}

TEST_F(RunCommandTest, NoPlaceForTheRunFileIsReportedAndNothingRuns) {
  std::filesystem::create_symlink(PathOf("victim"), kRunFileName);
  setenv("TMPDIR", PathOf("no-such-dir").c_str(), 1);
  StartOn(kHalfAdder, 0);
  RecordRuns();
  ExpectBox("Error", "Error creating file EditFile.$$$.");
  Run();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_TRUE(runNames.empty());
  EXPECT_FALSE(std::filesystem::exists(PathOf("victim")));
}

// The file size limit makes the second write fail, as a full disk would.
TEST_F(RunCommandTest, WriteFailureIsReportedAndNothingRuns) {
  StartOn(kHalfAdder, 4);
  RecordRuns();
  ExpectBox("Error", "Error writing file EditFile.$$$.");
  {
    TFileSizeLimit limit(4);
    Run();
  }
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_TRUE(runNames.empty());
  EXPECT_FALSE(std::filesystem::exists(kRunFileName)) << "the partial run file is removed";
}

TEST_F(RunCommandTest, RunThatCannotReadItsFileOrRunsShortOfMemoryEndsWithABox) {
  struct Case {
    CompileStatus status;
    const char* message;
  } cases[] = {
      {CompileStatus::FileError, "Error reading file EditFile.$$$."},
      {CompileStatus::OutOfMemory, "Not enough memory available to complete operation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    StartOn(kHalfAdder, 0);
    RunOutcome outcome;
    outcome.status = c.status;
    RecordRuns(outcome);
    ExpectBox("Error", c.message);
    Run();
    EXPECT_TRUE(terminal.StepsDone());
    EXPECT_EQ(VisibleWindows().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(kRunFileName));
    app.reset();
  }
}

TEST_F(RunCommandTest, LowMemoryDuringTheCompileEndsTheRunOnly) {
  TSchemeEditWindow* window = StartOn(kHalfAdder, 0);
  ExpectBox("Error", "Not enough memory available to complete operation.");
  std::size_t savedLimit = MaxHeapSize;
  MaxHeapSize = HeapBytesInUse() + kSafetyPoolSize / 2;
  terminal.PushKey(kbCtrlF9);
  Pump();
  MaxHeapSize = savedLimit;
  EXPECT_EQ(FrontWindow(), window);
  EXPECT_EQ(window->editor->Buffer().Text(), kHalfAdder);
}

TEST_F(RunCommandTest, ShownClipboardRunsItsOwnText) {
  StartOn(kHalfAdder, 0);
  Framework().editing.clipboard->InsertText("clipboard text", false);
  Command(cmShowClipboard);
  Pump();
  RecordRuns();
  Run();
  ASSERT_EQ(runTexts.size(), 1u);
  EXPECT_EQ(runTexts[0], "clipboard text");
}

TEST_F(RunCommandTest, RunWithoutAnEditorWindowDoesNothing) {
  StartOn(kHalfAdder, 0);
  terminal.PushKey(kbAltF3);
  Pump();
  ASSERT_TRUE(VisibleWindows().empty());
  RecordRuns();
  Run();
  EXPECT_TRUE(runNames.empty());
  EXPECT_EQ(TopWindow(), nullptr);
}

}  // namespace
