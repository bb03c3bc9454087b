// TFileEditor against real files in a scratch directory: loading and its
// errors, saving (the bytes on both sides of the gap, failures that must
// leave the old file alone), Save as, and the questions asked on close.
#include "framework/editor/file_editor.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "editor_dialog_script.h"
#include "ordinary_user.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

class FileEditorTest : public testing::Test, protected ScratchDirectory {
 protected:
  FileEditorTest() : ScratchDirectory("quorvex_file_editor_") {}

  std::unique_ptr<TFileEditor> Open(const std::string& name) {
    return std::make_unique<TFileEditor>(TRect(0, 0, 30, 10), nullptr, nullptr, nullptr, name);
  }

  TFrameworkState state;
  TDialogScript dialogs;
};

TEST_F(FileEditorTest, LoadsTheFileAsItIs) {
  Write(PathOf("a.sch"), "SCHEME\r\n\tEND\n");
  auto editor = Open(PathOf("a.sch"));
  EXPECT_TRUE(editor->Valid(cmValid));
  EXPECT_EQ(editor->Buffer().Text(), "SCHEME\r\n\tEND\n");
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(editor->fileName, PathOf("a.sch"));
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(FileEditorTest, RelativeNamesBecomeFullPaths) {
  Write(PathOf("rel.sch"), "x");
  fs::path before = fs::current_path();
  fs::current_path(dir);
  auto editor = Open("./sub/../rel.sch");
  fs::current_path(before);
  EXPECT_EQ(editor->fileName, PathOf("rel.sch"));
  EXPECT_TRUE(editor->Valid(cmValid));
}

TEST_F(FileEditorTest, LoadFailuresMakeTheEditorInvalid) {
  Write(PathOf("limit.sch"), std::string(TEditBuffer::MaxBufferSize, 'x'));
  Write(PathOf("big.sch"), std::string(TEditBuffer::MaxBufferSize + 1, 'x'));
  EXPECT_TRUE(Open(PathOf("limit.sch"))->Valid(cmValid));
  EXPECT_FALSE(Open(PathOf("big.sch"))->Valid(cmValid));
  EXPECT_FALSE(Open(PathOf("missing.sch"))->Valid(cmValid));
  ASSERT_EQ(dialogs.Kinds(), (std::vector<int>{edOutOfMemory, edReadError}));
  EXPECT_EQ(dialogs.requests[1].text, PathOf("missing.sch"));  // the full path
}

TEST_F(FileEditorTest, SaveWritesBothSidesOfTheGap) {
  Write(PathOf("a.sch"), "one\r\ntwo\r\n");
  auto editor = Open(PathOf("a.sch"));
  editor->Buffer().SetCursor(5);
  editor->Buffer().InsertChar('X');  // the gap now sits after "one\r\nX"
  ASSERT_TRUE(editor->Save());
  EXPECT_EQ(Read(PathOf("a.sch")), "one\r\nXtwo\r\n");
  EXPECT_FALSE(editor->Modified());
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(FileEditorTest, FailedSaveKeepsTheOldFileAndTheChanges) {
  Write(PathOf("a.sch"), "old");
  auto editor = Open(PathOf("a.sch"));
  editor->Buffer().InsertChar('N');
  // The file was replaced by a directory: nothing may be put in its place.
  fs::remove(PathOf("a.sch"));
  fs::create_directory(PathOf("a.sch"));
  Write(PathOf("a.sch/inner"), "keep");
  EXPECT_FALSE(editor->Save());
  EXPECT_EQ(Read(PathOf("a.sch/inner")), "keep");
  EXPECT_TRUE(editor->Modified());
  ASSERT_EQ(dialogs.Kinds(), (std::vector<int>{edWriteError}));
  EXPECT_EQ(dialogs.requests[0].text, PathOf("a.sch"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

// Writes past `bytes` fail for the object's life, as on a disk that fills
// up: the soft file-size limit, with the signal it sends ignored.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*handler_)(int) = SIG_DFL;
};

// A file that cannot be renamed over is written in place; when that fails
// the box says why it was written in place and whether the old text is
// back, and the edit stays in the window for the next save, which asks
// nothing. As the file's owner, not the
// superuser, whom neither modes nor limits stop.
TEST_F(FileEditorTest, AFailedInPlaceSaveSaysWhatBecameOfTheOldText) {
  struct Case {
    const char* name;
    bool linked;           // a second hard link in an open directory, else a closed directory
    std::string old;       // the file's contents before the save
    mode_t mode;           // given after loading
    TInPlaceOutcome outcome;
    std::string after;     // on disk afterwards: the 16 bytes that fit of the old text when it cannot come back
  };
  const std::string longOld = "old text of forty bytes, longer than 16";
  const Case cases[] = {
      {"restored", false, "old text", 0644, TInPlaceOutcome::Restored, "old text"},
      {"not restored", false, longOld, 0644, TInPlaceOutcome::NotRestored, longOld.substr(0, 16)},
      {"hard links", true, "old text", 0644, TInPlaceOutcome::Restored, "old text"},
      {"unreadable: never begun", false, "old text", 0200, TInPlaceOutcome::Unchanged, "old text"},
  };
  std::string problem = AsOrdinaryUser(dir.string(), [&]() -> std::string {
    for (const Case& c : cases) {
      const std::string folder = PathOf(c.name);
      const std::string path = folder + "/a.sch";
      ::mkdir(folder.c_str(), 0755);
      Write(path, c.old);
      if (c.linked) ::link(path.c_str(), (folder + "/b.sch").c_str());
      auto editor = Open(path);
      editor->Buffer().SetCursor(0);
      editor->Buffer().InsertText("a new text longer than the limit allows ");
      ::chmod(path.c_str(), c.mode);
      if (!c.linked) ::chmod(folder.c_str(), 0555);
      TInPlaceWriteError seen;
      dialogs.requests.clear();
      dialogs.answers = {[&](void* info) {
        seen = *static_cast<TInPlaceWriteError*>(info);
        return static_cast<unsigned short>(cmOK);
      }};
      bool saved = true;
      {
        FileSizeLimit limit(16);
        saved = editor->Save();
      }
      ::chmod(folder.c_str(), 0755);
      ::chmod(path.c_str(), 0644);
      const std::string where = std::string(c.name) + ": ";
      if (saved) return where + "the save succeeded";
      if (dialogs.Kinds() != std::vector<int>{edWriteInPlaceError} || seen.fileName != path)
        return where + "no in-place error for the file";
      if (seen.write.outcome != c.outcome || seen.write.hardLinks != c.linked) return where + "the wrong outcome";
      if (Read(path) != c.after) return where + "the file holds \"" + Read(path) + "\"";
      if (!editor->Modified()) return where + "the edit was given up";
      // The failed save's own change on disk is no other program's.
      dialogs.requests.clear();
      if (!editor->Save() || !dialogs.requests.empty()) return where + "the next save asked or failed";
    }
    return {};
  });
  EXPECT_EQ(problem, "");
}

TEST_F(FileEditorTest, UntitledSaveAsksForAName) {
  auto editor = Open("");
  editor->Buffer().InsertChar('z');
  dialogs.answers = {NameReply(PathOf("named.sch"))};
  ASSERT_TRUE(editor->Save());
  EXPECT_EQ(dialogs.Kinds(), (std::vector<int>{edSaveAs}));
  EXPECT_EQ(dialogs.requests[0].text, "");
  EXPECT_EQ(editor->fileName, PathOf("named.sch"));
  EXPECT_EQ(Read(PathOf("named.sch")), "z");
  // Cancel in Save as writes nothing and keeps the name.
  editor->Buffer().InsertChar('y');
  EXPECT_FALSE(editor->SaveAs());
  EXPECT_EQ(Read(PathOf("named.sch")), "z");
  EXPECT_EQ(editor->fileName, PathOf("named.sch"));
}

TEST_F(FileEditorTest, SaveAsIntoAMissingDirectoryReportsTheNewName) {
  Write(PathOf("a.sch"), "a");
  auto editor = Open(PathOf("a.sch"));
  dialogs.answers = {NameReply(PathOf("no/such/b.sch"))};
  EXPECT_FALSE(editor->SaveAs());
  ASSERT_EQ(dialogs.Kinds(), (std::vector<int>{edSaveAs, edWriteError}));
  EXPECT_EQ(dialogs.requests[1].text, PathOf("no/such/b.sch"));
}

// Another program's change since the load or the last save is never
// overwritten without a Yes; the editor's own saves ask nothing.
TEST_F(FileEditorTest, SaveAsksBeforeOverwritingAChangeMadeOnDisk) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;  // done by "another program"
    unsigned short answer;
    std::string onDisk;  // afterwards
  };
  auto longer = [](const std::string& path) { std::ofstream(path, std::ios::binary) << "theirs!"; };
  auto sameSizeOlderTime = [](const std::string& path) {
    std::ofstream(path, std::ios::binary) << "his";
    const timespec old[2] = {{1000000, 0}, {1000000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), old, 0);
  };
  const Case cases[] = {
      {"No keeps their text", longer, cmNo, "theirs!"},
      {"Yes writes ours", longer, cmYes, "Nold"},
      {"same size, other time", sameSizeOlderTime, cmNo, "his"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = PathOf("a.sch");
    Write(path, "old");
    auto editor = Open(path);
    editor->Buffer().InsertChar('N');
    c.change(path);
    dialogs.requests.clear();
    dialogs.answers = {Reply(c.answer)};
    EXPECT_EQ(editor->Save(), c.answer == cmYes);
    ASSERT_EQ(dialogs.Kinds(), (std::vector<int>{edChangedOnDisk}));
    EXPECT_EQ(dialogs.requests[0].text, path);
    EXPECT_EQ(Read(path), c.onDisk);
    EXPECT_EQ(editor->Modified(), c.answer != cmYes);
  }
  // After its own save the editor asks nothing the next time.
  auto editor = Open(PathOf("b.sch"));
  dialogs.requests.clear();
  for (char next : {'1', '2'}) {
    editor->Buffer().InsertChar(next);
    EXPECT_TRUE(editor->Save());
  }
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_EQ(Read(PathOf("b.sch")), "12");
}

TEST_F(FileEditorTest, SaveAsAsksBeforeReplacingAnExistingFile) {
  Write(PathOf("there.sch"), "there");
  auto editor = Open("");
  editor->Buffer().InsertChar('z');
  dialogs.answers = {NameReply(PathOf("there.sch")), Reply(cmNo)};
  EXPECT_FALSE(editor->SaveAs());
  EXPECT_EQ(Read(PathOf("there.sch")), "there");
  EXPECT_EQ(editor->fileName, "");
  ASSERT_EQ(dialogs.Kinds(), (std::vector<int>{edSaveAs, edOverwrite}));
  EXPECT_EQ(dialogs.requests[1].text, PathOf("there.sch"));
  dialogs.answers = {NameReply(PathOf("there.sch")), Reply(cmYes)};
  EXPECT_TRUE(editor->SaveAs());
  EXPECT_EQ(Read(PathOf("there.sch")), "z");
  EXPECT_EQ(editor->fileName, PathOf("there.sch"));
}

// With the current directory gone a relative name has no place: refused,
// and nothing is written anywhere else (such as the root).
TEST_F(FileEditorTest, SaveAsRefusesARelativeNameWithoutACurrentDirectory) {
  fs::path before = fs::current_path();
  fs::create_directory(dir / "gone");
  fs::current_path(dir / "gone");
  fs::remove(dir / "gone");
  auto editor = Open("");
  editor->Buffer().InsertChar('z');
  dialogs.answers = {NameReply("quorvex-nowhere.sch")};
  bool saved = editor->SaveAs();
  fs::current_path(before);
  EXPECT_FALSE(saved);
  EXPECT_EQ(dialogs.Kinds(), (std::vector<int>{edSaveAs, edWriteError}));
  EXPECT_FALSE(fs::exists("/quorvex-nowhere.sch"));
  EXPECT_FALSE(fs::exists(before / "quorvex-nowhere.sch"));
}

TEST_F(FileEditorTest, CloseAsksAboutUnsavedChanges) {
  struct {
    const char* name;
    bool untitled;
    std::vector<TDialogScript::TAnswer> answers;
    bool closes;
    std::vector<int> asked;
    const char* fileAfter;  // the named file's contents afterwards
  } cases[] = {
      {"yes saves", false, {Reply(cmYes)}, true, {edSaveModify}, "xold"},
      {"no discards", false, {Reply(cmNo)}, true, {edSaveModify}, "old"},
      {"cancel refuses", false, {Reply(cmCancel)}, false, {edSaveModify}, "old"},
      {"untitled yes goes to save as", true, {Reply(cmYes), NameReply("")}, false,
       {edSaveUntitled, edSaveAs}, "old"},
      {"untitled no", true, {Reply(cmNo)}, true, {edSaveUntitled}, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(PathOf("a.sch"), "old");
    auto editor = Open(c.untitled ? "" : PathOf("a.sch"));
    editor->Buffer().InsertChar('x');
    dialogs.requests.clear();
    dialogs.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(editor->Valid(cmClose), c.closes);
    EXPECT_EQ(dialogs.Kinds(), c.asked);
    if (!c.untitled) {
      EXPECT_EQ(dialogs.requests[0].text, PathOf("a.sch"));
    }
    EXPECT_EQ(Read(PathOf("a.sch")), c.fileAfter);
    EXPECT_EQ(editor->Modified(), !c.closes || c.answers.empty());
  }
}

TEST_F(FileEditorTest, OnlyCloseAndQuitAsk) {
  auto editor = Open("");
  EXPECT_TRUE(editor->Valid(cmClose));  // unmodified: nothing to ask
  editor->Buffer().InsertChar('x');
  EXPECT_TRUE(editor->Valid(cmReleasedFocus));
  EXPECT_FALSE(editor->Valid(cmQuit));  // the script's default answer: cmCancel
  EXPECT_EQ(dialogs.Kinds(), (std::vector<int>{edSaveUntitled}));
  // Copies make the clipboard modified, but quitting does not ask about it.
  Framework().editing.clipboard = editor.get();
  EXPECT_TRUE(editor->Valid(cmQuit));
  Framework().editing.clipboard = nullptr;
  EXPECT_EQ(dialogs.requests.size(), 1u);
}

TEST_F(FileEditorTest, SaveCommandsAndTheirEnabling) {
  Write(PathOf("a.sch"), "");
  auto editor = Open(PathOf("a.sch"));
  TView::SetCommands(TCommandSet{});
  editor->SetState(sfActive, true);
  EXPECT_TRUE(TView::CommandEnabled(cmSave) && TView::CommandEnabled(cmSaveAs));
  editor->Buffer().InsertChar('q');
  TEvent save = TEvent::Message(evCommand, cmSave);
  editor->HandleEvent(save);
  EXPECT_EQ(save.what, evNothing);
  EXPECT_EQ(Read(PathOf("a.sch")), "q");
  editor->SetState(sfActive, false);
  EXPECT_FALSE(TView::CommandEnabled(cmSave) || TView::CommandEnabled(cmSaveAs));
}

}  // namespace
