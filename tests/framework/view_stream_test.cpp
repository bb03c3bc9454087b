// Stored forms of views: windows with their frames, groups with their order
// and current view, scroll bars, editor windows whose editors reload their
// files and get their gadgets back, and damaged forms of every kind.
#include "framework/editor/view_types.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "editor_dialog_script.h"
#include "framework/editor/edit_window.h"
#include "framework/editor/file_editor.h"
#include "framework/core/frame.h"
#include "framework/editor/indicator.h"
#include "framework/core/scroll_bar.h"
#include "framework/streams/stream.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// The view's own stored part: origin, size and cursor (4 bytes each),
// modes (2), help context, state, options and event mask (2 each).
constexpr std::size_t kViewFormSize = 22;

std::string Stored(const TView& view) {
  TMemoryStream out;
  out.WriteObject(&view);
  EXPECT_TRUE(out.Ok());
  return out.Bytes();
}

void PutWord(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

class ViewStreamTest : public testing::Test, protected ScratchDirectory {
 protected:
  ViewStreamTest() : ScratchDirectory("quorvex_view_stream_") {}
  void SetUp() override { RegisterViewTypes(); }

  std::string WriteFile(const std::string& name, const std::string& text) {
    Write(PathOf(name), text);
    return PathOf(name);
  }

  /// Reads `bytes` back as one view, which must use them all.
  template <class T>
  std::unique_ptr<T> Load(const std::string& bytes) {
    TMemoryStream in(bytes);
    std::unique_ptr<TView> view = ReadViewObject(in);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Remaining(), 0);
    auto* typed = dynamic_cast<T*>(view.get());
    EXPECT_NE(typed, nullptr);
    if (typed != nullptr) view.release();
    return std::unique_ptr<T>(typed);
  }

  AppFixture app;
};

TEST_F(ViewStreamTest, AWindowComesBackWithItsFrameAndItsOwnPart) {
  TWindow window(TRect(5, 3, 45, 15), "Stored", 3);
  window.palette = wpCyanWindow;
  window.options |= ofTileable;
  window.zoomRect = TRect(1, 2, 30, 12);
  window.Hide();
  auto loaded = Load<TWindow>(Stored(window));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetBounds(), TRect(5, 3, 45, 15));
  EXPECT_EQ(loaded->title, "Stored");
  EXPECT_EQ(loaded->number, 3);
  EXPECT_EQ(loaded->palette, wpCyanWindow);
  EXPECT_EQ(loaded->zoomRect, TRect(1, 2, 30, 12));
  EXPECT_TRUE(loaded->options & ofTileable);
  EXPECT_FALSE(loaded->GetState(sfVisible));
  EXPECT_TRUE(loaded->GetState(sfShadow));
  ASSERT_EQ(loaded->Subviews().size(), 1u);
  EXPECT_EQ(loaded->frame, loaded->First());
  EXPECT_EQ(loaded->frame->size, (TPoint{40, 12}));
}

TEST_F(ViewStreamTest, AGroupKeepsItsOrderAndItsCurrentView) {
  TGroup group(TRect(0, 0, 30, 10));
  for (int x : {20, 10, 0}) {  // each in front of the one before
    auto* view = new TView(TRect(x, 0, x + 5, 1));
    view->options |= ofSelectable;
    group.Insert(view);
  }
  group.SetCurrent(group.Subviews()[1], TSelectMode::normalSelect);
  auto loaded = Load<TGroup>(Stored(group));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Subviews().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded->Subviews()[i]->origin.x, 10 * i);
  EXPECT_EQ(loaded->current, loaded->Subviews()[1]);
  EXPECT_TRUE(loaded->current->GetState(sfSelected));
  EXPECT_FALSE(loaded->First()->GetState(sfSelected));
}

TEST_F(ViewStreamTest, AScrollBarKeepsItsValueRangeAndSteps) {
  TScrollBar bar(TRect(0, 0, 1, 10));
  bar.SetParams(7, 2, 40, 9, 3);
  auto loaded = Load<TScrollBar>(Stored(bar));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->value, 7);
  EXPECT_EQ(loaded->minVal, 2);
  EXPECT_EQ(loaded->maxVal, 40);
  EXPECT_EQ(loaded->ScrollStep(sbPageDown), 9);
  EXPECT_EQ(loaded->ScrollStep(sbUpArrow), -3);
  EXPECT_EQ(std::string(loaded->chars, 5), std::string(bar.chars, 5));
}

TEST_F(ViewStreamTest, AnEditWindowReloadsItsFileAndGetsItsGadgetsBack) {
  std::string path = WriteFile("a.sch", "line one\r\nline two\r\n");
  TEditWindow window(TRect(0, 0, 40, 12), path, 2);
  TFileEditor& editor = *window.editor;
  editor.InsertText("unsaved ", false);  // the text is not part of the form
  editor.SetSelection(13, 5);            // anchor 13, cursor 5
  editor.SetOverwrite(true);
  editor.SetAutoIndent(true);
  std::string bytes = Stored(window);
  auto loaded = Load<TEditWindow>(bytes);
  ASSERT_NE(loaded, nullptr);
  TFileEditor* restored = loaded->editor;
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->owner, loaded.get());
  EXPECT_EQ(restored->fileName, path);
  EXPECT_EQ(restored->Buffer().Text(), "line one\r\nline two\r\n");
  EXPECT_FALSE(restored->Modified());
  EXPECT_TRUE(restored->Valid(cmValid));
  EXPECT_EQ(restored->Buffer().Anchor(), 13u);
  EXPECT_EQ(restored->Buffer().Cursor(), 5u);
  EXPECT_TRUE(restored->Overwrite());
  EXPECT_FALSE(restored->AutoIndent());
  EXPECT_EQ(loaded->GetTitle(80), path);
  // The gadgets are the loaded window's own, and the indicator shows the
  // cursor: offset 5 is line 1, column 6.
  ASSERT_NE(restored->hScrollBar, nullptr);
  ASSERT_NE(restored->vScrollBar, nullptr);
  ASSERT_NE(restored->indicator, nullptr);
  for (TView* gadget : {static_cast<TView*>(restored->hScrollBar),
                        static_cast<TView*>(restored->vScrollBar),
                        static_cast<TView*>(restored->indicator)}) {
    EXPECT_EQ(gadget->owner, loaded.get());
  }
  EXPECT_EQ(restored->hScrollBar->size.y, 1);
  EXPECT_EQ(restored->vScrollBar->size.x, 1);
  EXPECT_EQ(restored->indicator->Location(), (TPoint{5, 0}));
}

TEST_F(ViewStreamTest, ALoadedEditorTakesTheFileAsItIsNow) {
  std::string path = WriteFile("b.sch", "0123456789");
  TEditWindow window(TRect(0, 0, 40, 12), path, 0);
  window.editor->SetSelection(4, 9);
  std::string bytes = Stored(window);

  WriteFile("b.sch", "ab");  // shorter now: the selection is cut to it
  auto shorter = Load<TEditWindow>(bytes);
  ASSERT_NE(shorter, nullptr);
  EXPECT_EQ(shorter->editor->Buffer().Anchor(), 2u);
  EXPECT_EQ(shorter->editor->Buffer().Cursor(), 2u);

  fs::remove(path);  // gone: reported, and the window is not valid
  TDialogScript script;
  auto gone = Load<TEditWindow>(bytes);
  ASSERT_NE(gone, nullptr);
  ASSERT_EQ(script.requests.size(), 1u);
  EXPECT_EQ(script.requests[0].kind, edReadError);
  EXPECT_EQ(script.requests[0].text, path);
  EXPECT_FALSE(gone->Valid(cmValid));
}

TEST_F(ViewStreamTest, DamagedFormsGiveNoViewAndAnError) {
  auto storedWindow = [](const std::function<void(TWindow&)>& damage) {
    TWindow window(TRect(5, 3, 45, 15), "W", 1);
    damage(window);
    return Stored(window);
  };
  TScrollBar bar(TRect(0, 0, 1, 10));
  bar.value = 50;  // outside its range 0..0

  // A group of an editor and its indicator; the editor's indicator word
  // follows the group's type, view part and count, the editor's type, its
  // view part and its two scroll bar words.
  TGroup group(TRect(0, 0, 30, 10));
  auto* indicator = new TIndicator(TRect(0, 9, 10, 10));
  auto* editor = new TEditor(TRect(0, 0, 30, 9), nullptr, nullptr, indicator);
  group.Insert(indicator);
  group.Insert(editor);
  std::string peers = Stored(group);
  std::string peerPastTheSubviews = peers;
  PutWord(peerPastTheSubviews, 2 + kViewFormSize + 2 + 2 + kViewFormSize + 4, 7);
  // The indicator is the last object, stored as a plain view: made a frame
  // by its type word, it is no indicator for the editor.
  std::string peerOfAnotherClass = peers;
  PutWord(peerOfAnotherClass, peers.size() - 2 - kViewFormSize - 2, RFrame);
  std::string emptyObjectInAGroup = Stored(TWindow(TRect(0, 0, 20, 8), "", 0));
  PutWord(emptyObjectInAGroup, 2 + kViewFormSize + 2, 0);  // the frame's type

  TGroup deep(TRect(0, 0, 10, 10));
  TGroup* inner = &deep;
  for (int depth = 0; depth < 20; ++depth) {
    auto* next = new TGroup(TRect(0, 0, 10, 10));
    inner->Insert(next);
    inner = next;
  }
  struct Case {
    const char* name;
    std::string data;
  };
  const Case cases[] = {
      {"negative size", storedWindow([](TWindow& w) { w.size.x = -1; })},
      {"origin off any screen", storedWindow([](TWindow& w) { w.origin.y = 5000; })},
      {"unknown palette", storedWindow([](TWindow& w) { w.palette = 7; })},
      {"inverted zoom bounds", storedWindow([](TWindow& w) { w.zoomRect = TRect(9, 9, 1, 1); })},
      {"scroll bar value outside its range", Stored(bar)},
      {"peer past the subviews", peerPastTheSubviews},
      {"peer of another class", peerOfAnotherClass},
      {"empty object in a group", emptyObjectInAGroup},
      {"groups nested too deep", Stored(deep)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream in(c.data);
    EXPECT_EQ(ReadViewObject(in), nullptr);
    EXPECT_EQ(in.status, stReadError);
  }
}

TEST_F(ViewStreamTest, EveryTruncationOfAnEditWindowIsRejected) {
  std::string path = WriteFile("c.sch", "text");
  TEditWindow window(TRect(0, 0, 40, 12), path, 1);
  std::string bytes = Stored(window);
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    TMemoryStream in(bytes.substr(0, length));
    EXPECT_EQ(ReadViewObject(in), nullptr);
    EXPECT_NE(in.status, stOk);
  }
}

}  // namespace
