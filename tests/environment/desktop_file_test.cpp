// Save desktop and Retrieve desktop in the running application: the file's
// layout, the windows' order, files and settings coming back, the palette
// taking effect at once, and every failure with its message and what it
// leaves behind.
#include "environment/desktop_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "environment_fixture.h"
#include "framework/core/app_palettes.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/editor/edit_window.h"
#include "framework/streams/stream.h"
#include "base/heap_limit.h"
#include "framework/terminal/key_codes.h"

namespace fs = std::filesystem;

namespace {

class DesktopFileTest : public EnvironmentTest {
 protected:

  /// Starts on the files `names`, written first with their own names as
  /// text; the last one named is in front.
  void StartOn(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(WriteFile(name, name + " text"));
    Start(paths);
  }

  void Save() {
    Command(cmSaveDesktop);
    Pump();
  }
  void Retrieve() {
    Command(cmRetrieveDesktop);
    Pump();
  }

  /// Answers the next box with Enter after checking its text.
  void ExpectBox(const std::string& text) {
    terminal.Then([this, text] {
      EXPECT_EQ(TopMessage(), text);
      terminal.PushKey(kbEnter);
    });
  }

  /// The file names of the visible windows, front first, without the path.
  static std::vector<std::string> VisibleNames() {
    std::vector<std::string> names;
    for (TSchemeEditWindow* window : VisibleWindows()) {
      names.push_back(fs::path(window->editor->fileName).filename().string());
    }
    return names;
  }

  static std::vector<TSchemeEditWindow*> HiddenWindows() {
    std::vector<TSchemeEditWindow*> windows;
    TProgram::DeskTop()->ForEach([&](TView* view) {
      auto* window = dynamic_cast<TSchemeEditWindow*>(view);
      if (window != nullptr && !window->GetState(sfVisible)) windows.push_back(window);
    });
    return windows;
  }

  static TSchemeEditWindow* WindowOn(const std::string& name) {
    for (TSchemeEditWindow* window : VisibleWindows()) {
      if (fs::path(window->editor->fileName).filename() == name) return window;
    }
    return nullptr;
  }

  /// `view` in its stored form, type word first.
  static std::string StoredObject(const TView& view) {
    TMemoryStream out;
    out.WriteObject(&view);
    return out.Bytes();
  }

  /// The names in the test's directory, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Signature, the clipboard's window (type 75), the end, the palette, no
// colour selections, one history list: nothing more.
TEST_F(DesktopFileTest, SavingWithNoVisibleWindowStoresTheClipboardWindowAndComesBackHidden) {
  StartOn({"a.sch"});
  HistoryAdd(5, "typed");
  Command(cmCloseAll);
  TMemoryStream noSelections(std::string(1, '\0'));
  LoadIndexes(noSelections);
  Save();

  std::string bytes = ReadFile(DesktopFileName);
  ASSERT_GE(bytes.size(), 34u);
  EXPECT_EQ(bytes.substr(0, 32), std::string("Mirrowtane Schemes Desktop File\x1A"));
  EXPECT_EQ(bytes.substr(32, 2), std::string("\x4B\x00", 2));
  TMemoryStream in(bytes);
  in.Seek(32);
  std::unique_ptr<TView> stored = ReadViewObject(in);
  auto* copy = dynamic_cast<TSchemeEditWindow*>(stored.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetState(sfVisible));
  EXPECT_EQ(copy->editor->fileName, "");
  EXPECT_EQ(in.ReadWord(), 0);  // the empty object
  EXPECT_EQ(in.ReadString(), app->GetPalette().Entries());
  EXPECT_EQ(in.ReadByte(), 0);
  EXPECT_EQ(in.ReadWord(), 7);  // list 5, length 5, "typed"
  EXPECT_EQ(in.ReadBlock(7), std::string("\x05\x05typed"));
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(in.Remaining(), 0);

  // The next retrieve closes the copy again and brings a new one.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Retrieve();
    EXPECT_TRUE(VisibleWindows().empty());
    std::vector<TSchemeEditWindow*> hidden = HiddenWindows();
    ASSERT_EQ(hidden.size(), 2u);
    // The real one stays in front; the copy goes behind it.
    EXPECT_EQ(hidden.front(), SchemeAppState().clipboardWindow);
    EXPECT_EQ(Framework().editing.clipboard, SchemeAppState().clipboardWindow->editor);
    EXPECT_NE(hidden.back()->editor, Framework().editing.clipboard);
    EXPECT_EQ(hidden.back()->editor->fileName, "");
  }
  EXPECT_TRUE(terminal.StepsDone());
}

TEST_F(DesktopFileTest, WindowsComeBackInTheirOrderWithTheirFilesPlacesAndCursors) {
  StartOn({"c.sch", "b.sch", "a.sch"});
  ASSERT_EQ(VisibleNames(), (std::vector<std::string>{"a.sch", "b.sch", "c.sch"}));
  std::vector<TRect> bounds;
  for (TSchemeEditWindow* window : VisibleWindows()) {
    EXPECT_TRUE(window->editor->AutoIndent());  // opened the usual way
    bounds.push_back(window->GetBounds());
  }
  WindowOn("b.sch")->editor->SetSelection(2, 4);
  Save();
  WindowOn("c.sch")->MakeFirst();
  WindowOn("a.sch")->editor->InsertText("lost ", false);
  terminal.Then([this] {
    EXPECT_EQ(TopMessage(), PathOf("a.sch") + " has been modified. Save?");
    terminal.PushKey('n');
  });
  Retrieve();

  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"a.sch", "b.sch", "c.sch"}));
  std::vector<TSchemeEditWindow*> windows = VisibleWindows();
  ASSERT_EQ(windows.size(), 3u);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    EXPECT_EQ(windows[i]->GetBounds(), bounds[i]);
    EXPECT_FALSE(windows[i]->editor->AutoIndent());
  }
  EXPECT_EQ(FrontWindow(), windows[0]);
  EXPECT_EQ(windows[0]->editor->Buffer().Text(), "a.sch text");
  EXPECT_EQ(windows[1]->editor->Buffer().Anchor(), 2u);
  EXPECT_EQ(windows[1]->editor->Buffer().Cursor(), 4u);
  EXPECT_EQ(ReadFile(PathOf("a.sch")), "a.sch text");
  EXPECT_TRUE(terminal.StepsDone());
}

// Entry 1 is the desktop's background colour.
TEST_F(DesktopFileTest, TheSavedColoursAreBackAtOnce) {
  StartOn({"a.sch"});
  Command(cmCloseAll);
  app->GetPalette()[1] = 0x1E;
  Save();
  app->GetPalette()[1] = 0x4F;
  app->RedrawAll();
  Pump();
  ASSERT_EQ(terminal.Cell(40, 12).attr, 0x4F);
  Retrieve();
  EXPECT_EQ(terminal.Cell(40, 12).attr, 0x1E);
  EXPECT_EQ(app->GetPalette()[1], 0x1E);
}

TEST_F(DesktopFileTest, AFileThatIsNoDesktopFileChangesNothing) {
  std::string signature(DesktopSignature);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"32nd byte not 26", signature.substr(0, 31) + '\x1B' + std::string(200, '\0')},
      {"first byte wrong", 'm' + signature.substr(1) + std::string(200, '\0')},
      {"shorter than the signature", signature.substr(0, 31)},
      {"empty", ""},
  };
  StartOn({"a.sch"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(DesktopFileName, c.bytes);
    ExpectBox("Error: Invalid Desktop file.");
    Retrieve();
    EXPECT_TRUE(terminal.StepsDone());
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"a.sch"}));
  }
  fs::remove(DesktopFileName);
  ExpectBox("Could not open desktop file");
  Retrieve();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"a.sch"}));
}

// The file is cut inside the third window; the two before it stay.
TEST_F(DesktopFileTest, ATruncatedFileKeepsTheWindowsReadBeforeTheDamage) {
  StartOn({"c.sch", "b.sch", "a.sch"});
  Save();
  std::string bytes = ReadFile(DesktopFileName);
  TMemoryStream in(bytes);
  in.Seek(32);
  ReadViewObject(in);
  ReadViewObject(in);
  ASSERT_TRUE(in.Ok());
  WriteFile(DesktopFileName, bytes.substr(0, static_cast<std::size_t>(in.GetPos()) + 10));
  app->GetPalette()[1] = 0x4F;
  ExpectBox("Error reading desktop file");
  Retrieve();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"a.sch", "b.sch"}));
  EXPECT_EQ(app->GetPalette()[1], 0x4F);  // never reached
}

// Sections that pass their room, or a window of an unknown type: the file
// is damaged, the windows are already closed and nothing passes its room.
TEST_F(DesktopFileTest, SectionsPastTheirRoomOrUnknownTypesMakeTheFileDamaged) {
  StartOn({"a.sch"});
  HistoryAdd(5, "kept");
  const std::string noWindows("\0\0", 2), noPalette(1, '\0'), noSelections(1, '\0');
  const std::string noHistory("\0\0", 2);
  struct Case {
    const char* name;
    std::string rest;  // what follows the signature
  };
  const Case cases[] = {
      {"palette of 136 entries",
       noWindows + '\x88' + std::string(136, '\x4F') + noSelections + noHistory},
      {"65 colour selections", noWindows + noPalette + '\x41' + std::string(65, '\1') + noHistory},
      {"history past its room", noWindows + noPalette + noSelections + std::string("\x01\x20") +
                                    std::string(0x2001, '\1')},
      {"window of an unknown type", std::string("\x63\x00", 2) + std::string(64, '\0')},
      // Only a whole palette colours the views; a short one would leave
      // every view to entries it does not have.
      {"palette of 1 entry", noWindows + '\x01' + '\x4F' + noSelections + noHistory},
      {"palette of 134 entries", noWindows + '\x86' + std::string(134, '\x4F') + noSelections + noHistory},
      // Only scheme editor windows are stored; these types are the
      // framework's plain window and editor window.
      {"a plain window", StoredObject(TWindow(TRect(0, 0, 20, 8), "w", 0)) + noWindows + noPalette},
      {"an editor window", StoredObject(TEditWindow(TRect(0, 0, 20, 8), "", 0)) + noWindows + noPalette},
  };
  std::string palette = app->GetPalette().Entries();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSchemeEditor(PathOf("a.sch"), true);
    WriteFile(DesktopFileName, std::string(DesktopSignature) + c.rest);
    ExpectBox("Error reading desktop file");
    Retrieve();
    EXPECT_TRUE(terminal.StepsDone());
    EXPECT_TRUE(VisibleWindows().empty());
    EXPECT_EQ(app->GetPalette().Entries(), palette);
    EXPECT_EQ(HistoryStr(5, 0), "kept");
    EXPECT_EQ(HistoryCount(5), 1);
  }
}

TEST_F(DesktopFileTest, AWindowWhoseFileIsGoneIsLeftOutAndTheOthersComeBack) {
  StartOn({"c.sch", "b.sch", "a.sch"});
  Save();
  fs::remove(PathOf("b.sch"));
  ExpectBox("Error reading file " + PathOf("b.sch") + ".");
  Retrieve();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"a.sch", "c.sch"}));
}

// Cancel on the question about the modified window: no window closes,
// nothing of the file is taken, and no message follows.
TEST_F(DesktopFileTest, RefusingToCloseAModifiedWindowStopsTheRetrieve) {
  StartOn({"b.sch"});
  HistoryAdd(5, "stored");
  app->GetPalette()[1] = 0x1E;
  Save();
  app->GetPalette()[1] = 0x4F;
  HistoryAdd(5, "newer");
  Command(cmCloseAll);
  Pump();
  TSchemeEditWindow* a = OpenSchemeEditor(WriteFile("a.sch", ""), true);
  a->editor->InsertText("unsaved", false);
  terminal.Then([this] {
    EXPECT_EQ(TopMessage(), PathOf("a.sch") + " has been modified. Save?");
    terminal.PushKey(kbEsc);
  });
  Retrieve();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"a.sch"}));
  EXPECT_TRUE(a->editor->Modified());
  EXPECT_EQ(app->GetPalette()[1], 0x4F);
  EXPECT_EQ(HistoryStr(5, 0), "newer");
}

// A window type word of 0 ends the windows early: what follows is window
// bytes, which must not pass for a short palette.
TEST_F(DesktopFileTest, AZeroedWindowTypeIsDamageNotAPalette) {
  StartOn({"a.sch"});
  Save();
  std::string bytes = ReadFile(DesktopFileName);
  bytes[32] = bytes[33] = '\0';
  WriteFile(DesktopFileName, bytes);
  std::string palette = app->GetPalette().Entries();
  ExpectBox("Error reading desktop file");
  Retrieve();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(app->GetPalette().Entries(), palette);
}

// A desktop of many windows under low memory: one box, and the windows
// read before it stay; the rest of the file is not read.
TEST_F(DesktopFileTest, LowMemoryStopsReadingWindowsWithOneBox) {
  if (!HeapFiguresSeeAllocations()) GTEST_SKIP() << "the heap figures do not count this build's allocations";
  StartOn({"a.sch"});
  Save();
  std::string bytes = ReadFile(DesktopFileName);
  TMemoryStream in(bytes);
  in.Seek(32);
  ReadViewObject(in);
  std::string window = bytes.substr(32, static_cast<std::size_t>(in.GetPos()) - 32);
  std::string many = bytes.substr(0, 32);
  for (int i = 0; i < 400; ++i) many += window;
  many += bytes.substr(static_cast<std::size_t>(in.GetPos()));
  WriteFile(DesktopFileName, many);
  int boxes = 0;
  for (int i = 0; i < 40; ++i)
    terminal.Then([&] {
      if (TopWindow() != nullptr) ++boxes, terminal.PushKey(kbEnter);
    });
  std::size_t savedLimit = MaxHeapSize;
  MaxHeapSize = HeapBytesInUse() + kSafetyPoolSize + 256 * 1024;
  Retrieve();
  MaxHeapSize = savedLimit;
  EXPECT_EQ(boxes, 1);
  EXPECT_GT(VisibleWindows().size(), 0u);
  EXPECT_LT(VisibleWindows().size(), 400u);
}

// A save that fails keeps the desktop saved before byte for byte and
// leaves no file of its own: a view the stream cannot write, a directory
// or a symbolic link under the desktop's name (never followed).
TEST_F(DesktopFileTest, AFailedSaveIsReportedAndKeepsTheOldDesktop) {
  struct TUnregisteredWindow : TWindow {
    TUnregisteredWindow() : TWindow(TRect(0, 0, 20, 8), "odd", 0) {}
    const char* StreamableName() const override { return "TUnregisteredWindow"; }
  };
  StartOn({"a.sch"});
  Save();
  const std::string saved = ReadFile(DesktopFileName);
  auto* odd = new TUnregisteredWindow;
  TProgram::DeskTop()->Insert(odd);
  ExpectBox("Could not create Quorvex.DSK.");
  Save();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(ReadFile(DesktopFileName), saved);
  TView::Destroy(odd);
  EXPECT_EQ(Names(), (std::vector<std::string>{DesktopFileName, "a.sch"}));

  fs::remove(DesktopFileName);
  fs::create_directory(DesktopFileName);
  ExpectBox("Could not create Quorvex.DSK.");
  Save();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_TRUE(fs::is_directory(DesktopFileName));

  fs::remove(DesktopFileName);
  std::string other = WriteFile("other", "another file");
  fs::create_symlink(other, DesktopFileName);
  ExpectBox("Could not create Quorvex.DSK.");
  Save();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_TRUE(fs::is_symlink(DesktopFileName));
  EXPECT_EQ(ReadFile(other), "another file");
  EXPECT_EQ(Names(), (std::vector<std::string>{DesktopFileName, "a.sch", "other"}));
}

// The new desktop replaces the old one whole and takes the usual mode of a
// new file, not the temporary file's 0600.
TEST_F(DesktopFileTest, ASaveReplacesTheDesktopWithTheUsualMode) {
  mode_t mask = umask(022);
  StartOn({"a.sch"});
  WriteFile(DesktopFileName, std::string(4096, 'x'));
  Save();
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(DesktopFileName, &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(ReadFile(DesktopFileName).substr(0, 31), "Mirrowtane Schemes Desktop File");
  EXPECT_LT(info.st_size, 4096);
  EXPECT_EQ(Names(), (std::vector<std::string>{DesktopFileName, "a.sch"}));
}

TEST_F(DesktopFileTest, LowMemoryStopsBothCommands) {
  StartOn({"a.sch"});
  Save();
  std::string saved = ReadFile(DesktopFileName);
  std::size_t savedLimit = MaxHeapSize;
  MaxHeapSize = HeapBytesInUse() + kSafetyPoolSize / 2;
  ExpectBox("Not enough memory available to complete operation.");
  Retrieve();
  ExpectBox("Could not create Quorvex.DSK.");
  Save();
  MaxHeapSize = savedLimit;
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"a.sch"}));
  EXPECT_EQ(ReadFile(DesktopFileName), saved);
}

}  // namespace
