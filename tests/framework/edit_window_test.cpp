// Editor windows inside a whole application on the in-memory terminal:
// the picture (text, tabs, scrolling, selection colour, indicator, cursor),
// mouse and wheel, bracketed paste, titles, command enabling and the
// clipboard's window.
#include "framework/editor/edit_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "editor_dialog_script.h"
#include "framework/editor/file_editor.h"
#include "framework/editor/indicator.h"
#include "framework/core/scroll_bar.h"
#include "framework/terminal/key_codes.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// Blue window palette: entry 6 normal text, entry 7 selected text.
constexpr std::uint8_t kTextAttr = 0x1E;
constexpr std::uint8_t kSelectedAttr = 0x71;

class EditWindowTest : public testing::Test, protected ScratchDirectory {
 protected:
  EditWindowTest() : ScratchDirectory("quorvex_edit_window_") {}

  std::string MakeFile(const std::string& name, const std::string& text) {
    Write(PathOf(name), text);
    return PathOf(name);
  }
  // A window of 30 x 8 at the desktop's top left: its editor shows 28 x 6
  // cells from screen column 1, row 2.
  TEditWindow* Open(const std::string& fileName, TRect bounds = TRect(0, 0, 30, 8)) {
    auto* window = new TEditWindow(bounds, fileName, wnNoNumber);
    TProgram::DeskTop()->Insert(window);
    return window;
  }
  TEditBuffer& BufferOf(TEditWindow* window) { return window->editor->Buffer(); }

  AppFixture f;
  TDialogScript dialogs;
};

TEST_F(EditWindowTest, ShowsTextIndicatorAndCursor) {
  TEditWindow* window = Open(MakeFile("a.sch", "ab\tc\r\n\x80\xE0\r\n"));
  f.Pump();
  EXPECT_EQ(f.Text(1, 2, 12), "ab      c   ");  // the tab reaches column 8
  EXPECT_EQ(f.Text(1, 3, 3), "Ар ");
  EXPECT_EQ(f.Attr(1, 2), kTextAttr);
  // The indicator sits on the bottom frame line from column 2.
  EXPECT_EQ(f.Text(2, 8, 14), "══════ 1:1 ═══");
  EXPECT_TRUE(f.terminal.CursorVisible());
  EXPECT_EQ(f.terminal.CursorX(), 1);
  EXPECT_EQ(f.terminal.CursorY(), 2);

  f.terminal.PushKey(kbDown);
  f.terminal.PushKey(kbEnd);
  f.terminal.PushText("x");
  f.Pump();
  EXPECT_EQ(f.Text(1, 3, 3), "Арx");
  EXPECT_EQ(f.Text(2, 8, 14), "*═════ 2:4 ═══");
  EXPECT_EQ(f.terminal.CursorX(), 4);
  EXPECT_EQ(f.terminal.CursorY(), 3);
  EXPECT_TRUE(window->editor->Modified());
}

TEST_F(EditWindowTest, SelectionHasItsOwnColour) {
  Open(MakeFile("a.sch", "abcd\r\nef"));
  f.terminal.PushKey(kbRight);
  f.terminal.PushKey(kbDown, kbShift);
  f.Pump();
  // Selected: "bcd", the line end (so the rest of row 2) and "e".
  EXPECT_EQ(f.Attr(1, 2), kTextAttr);
  EXPECT_EQ(f.Attr(2, 2), kSelectedAttr);
  EXPECT_EQ(f.Attr(20, 2), kSelectedAttr);
  EXPECT_EQ(f.Attr(1, 3), kSelectedAttr);
  EXPECT_EQ(f.Attr(2, 3), kTextAttr);
  EXPECT_EQ(f.Attr(20, 3), kTextAttr);
}

TEST_F(EditWindowTest, ScrollsToFollowTheCursor) {
  TEditWindow* window = Open("");
  f.terminal.PushText(std::string(30, 'a') + "b");
  f.Pump();
  // 31 characters and the cursor after them in 28 columns: the view starts
  // at column 4 and the cursor is in the last column.
  EXPECT_EQ(window->editor->Delta(), (TPoint{4, 0}));
  EXPECT_EQ(f.Text(1, 2, 28), std::string(26, 'a') + "b ");
  EXPECT_EQ(f.terminal.CursorX(), 28);
  for (int i = 0; i < 10; ++i) f.terminal.PushKey(kbEnter);
  f.Pump();
  // Line 11 of 11 in 6 rows: lines 6 to 11 are shown.
  EXPECT_EQ(window->editor->Delta(), (TPoint{0, 5}));
  EXPECT_EQ(f.terminal.CursorY(), 7);
  // Both directions at once: the scroll bars must not pull the view back.
  f.terminal.PushText(std::string(40, 'c'));
  f.terminal.PushKey(kbCtrlHome);
  f.Pump();
  EXPECT_EQ(window->editor->Delta(), (TPoint{0, 0}));
  EXPECT_EQ(window->editor->vScrollBar->value, 0);
  EXPECT_EQ(f.Text(1, 2, 3), "aaa");
}

TEST_F(EditWindowTest, MouseClickDragAndWheel) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line" + std::to_string(i) + "\r\n";
  TEditWindow* window = Open(MakeFile("a.sch", text));
  f.Pump();
  f.terminal.PushClick(3, 4);  // line 3, column 2
  f.Pump();
  EXPECT_EQ(ShowCursor(BufferOf(window)).substr(14, 6), "li|ne3");
  f.Drag(1, 2, 4, 3);  // from line 1 column 0 to line 2 column 3
  EXPECT_EQ(BufferOf(window).SelectedText(), "line1\r\nlin");
  f.terminal.PushClick(3, 5);
  f.terminal.PushClick(3, 5);  // a double click selects the word
  f.Pump();
  EXPECT_EQ(BufferOf(window).SelectedText(), "line4");
  f.terminal.PushMouse(TMouseAction::WheelDown, 5, 4, 0);
  f.Pump();
  EXPECT_EQ(window->editor->Delta(), (TPoint{0, 3}));
  EXPECT_EQ(f.Text(1, 2, 6), "line4 ");
  // The scroll bar moves the view, not the cursor.
  std::size_t cursor = BufferOf(window).Cursor();
  window->editor->vScrollBar->SetValue(1);
  EXPECT_EQ(window->editor->Delta(), (TPoint{0, 1}));
  EXPECT_EQ(BufferOf(window).Cursor(), cursor);
}

TEST_F(EditWindowTest, BracketedPasteIsOneUndoStep) {
  TEditWindow* window = Open("");
  window->editor->SetAutoIndent(true);
  f.terminal.PushText("  ");
  f.terminal.PushPaste("a\r  b");
  f.Pump();
  EXPECT_EQ(BufferOf(window).Text(), "  a\r\n  b");
  f.terminal.PushKey(kbAltBack);
  f.Pump();
  EXPECT_EQ(BufferOf(window).Text(), "  ");
}

TEST_F(EditWindowTest, Titles) {
  std::string longName = "a_rather_long_directory_name/and_another_one/";
  fs::create_directories(dir / longName);
  TEditWindow* named = Open(MakeFile(longName + "scheme.sch", ""));
  TEditWindow* untitled = Open("", TRect(0, 10, 30, 18));
  EXPECT_EQ(untitled->GetTitle(20), "Untitled");
  // Shortened for display only, from a '/' where one fits: the editor
  // keeps the full path.
  EXPECT_EQ(named->GetTitle(30), ".../and_another_one/scheme.sch");
  EXPECT_EQ(named->GetTitle(29), ".../scheme.sch");
  EXPECT_EQ(named->GetTitle(12), "...cheme.sch");
  EXPECT_EQ(named->editor->fileName, PathOf(longName + "scheme.sch"));
  f.Pump();
  EXPECT_NE(f.Row(11).find(" Untitled "), std::string::npos);
}

TEST_F(EditWindowTest, SaveAsRetitlesTheWindow) {
  TEditWindow* window = Open("");
  f.terminal.PushText("z");
  f.Pump();
  dialogs.answers = {NameReply(PathOf("new.sch"))};
  f.app.PutEvent(TEvent::Message(evCommand, cmSaveAs));
  f.Pump();
  EXPECT_EQ(window->editor->fileName, PathOf("new.sch"));
  EXPECT_NE(f.Row(1).find("new.sch"), std::string::npos);
  EXPECT_EQ(f.Text(2, 8, 1), "═");  // saved: no star
}

TEST_F(EditWindowTest, CommandsAndGadgetsFollowTheActiveWindow) {
  TEditWindow* window = Open(MakeFile("a.sch", "abc"));
  f.Pump();
  EXPECT_TRUE(TView::CommandEnabled(cmSave) && TView::CommandEnabled(cmFind));
  EXPECT_TRUE(window->editor->vScrollBar->GetState(sfVisible));
  f.AddWindow(TRect(5, 5, 30, 12), "Other");
  f.Pump();
  EXPECT_FALSE(TView::CommandEnabled(cmSave) || TView::CommandEnabled(cmFind));
  EXPECT_FALSE(window->editor->vScrollBar->GetState(sfVisible));
  EXPECT_FALSE(window->editor->indicator->GetState(sfVisible));
  window->Select();
  f.Pump();
  EXPECT_TRUE(TView::CommandEnabled(cmSave));
}

TEST_F(EditWindowTest, GadgetsFollowAResize) {
  TEditWindow* window = Open("");
  window->Locate(TRect(0, 0, 40, 12));
  EXPECT_EQ(window->editor->size, (TPoint{38, 10}));
  EXPECT_EQ(window->editor->vScrollBar->origin, (TPoint{39, 1}));
  EXPECT_EQ(window->editor->vScrollBar->size, (TPoint{1, 10}));
  EXPECT_EQ(window->editor->hScrollBar->origin, (TPoint{18, 11}));
  EXPECT_EQ(window->editor->hScrollBar->size, (TPoint{20, 1}));
  EXPECT_EQ(window->editor->indicator->origin, (TPoint{2, 11}));
}

TEST_F(EditWindowTest, ReplacePromptIsToldTheCursorsScreenPosition) {
  TEditWindow* window = Open(MakeFile("a.sch", "\r\nxx a"));
  f.Pump();
  TPoint asked{-1, -1};
  dialogs.answers = {ReplaceReply("a", "b", efPromptOnReplace), [&](void* info) {
                       asked = *static_cast<TPoint*>(info);
                       return static_cast<unsigned short>(cmYes);
                     }};
  f.app.PutEvent(TEvent::Message(evCommand, cmReplace));
  f.Pump();
  // After the match on line 2, column 4: screen column 1 + 4, row 2 + 1.
  EXPECT_EQ(asked, (TPoint{5, 3}));
  EXPECT_EQ(BufferOf(window).Text(), "\r\nxx b");
}

TEST_F(EditWindowTest, UnreadableFileLeavesNoWindow) {
  auto* window = new TEditWindow(TRect(0, 0, 30, 8), PathOf("missing.sch"), wnNoNumber);
  EXPECT_EQ(f.app.ValidView(window), nullptr);
  EXPECT_EQ(dialogs.Kinds(), (std::vector<int>{edReadError}));
}

TEST_F(EditWindowTest, ClipboardWindowOnlyHides) {
  TEditWindow* clip = Open("");
  Framework().editing.clipboard = clip->editor;
  EXPECT_EQ(clip->GetTitle(20), "Clipboard");
  clip->Close();
  EXPECT_FALSE(clip->GetState(sfVisible));
  EXPECT_TRUE(TProgram::DeskTop()->Holds(clip));
}

}  // namespace
