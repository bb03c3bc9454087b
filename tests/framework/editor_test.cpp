// TEditor as a view on its own: keys and commands on the text, the
// clipboard keys, the commands it enables, find and replace through a
// scripted EditorDialog, bracketed paste and a full buffer.
#include "framework/editor/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_dialog_script.h"
#include "framework/terminal/key_codes.h"

namespace {

// Feeds key and command events straight into a TEditor and compares its text, cursor and selection
// with marked strings, where "|" is the cursor and "^" the other end of the selection. Edits reach
// the text through the event helpers, while the tests place the cursor and selection directly in
// the buffer. Dialogs the editor opens are recorded and answered by the script, whose answers must
// be queued before the key or command that needs them. The framework state and the script are
// declared before the editor, so they exist first and outlive it.
class EditorTest : public testing::Test {
 protected:
  // The enabled commands are static and would carry over from one test to the next, so each test
  // starts with none.
  void SetUp() override { TView::SetCommands(TCommandSet{}); }

  void Key(std::uint16_t code, std::uint8_t shift = 0) {
    TEvent event = TEvent::Key(code, shift);
    editor.HandleEvent(event);
  }
  void Keys(std::initializer_list<std::uint16_t> codes) {
    for (std::uint16_t code : codes) Key(code);
  }
  void Type(const std::string& text) {
    // The cast keeps a char above 0x7F from being sign-extended into a different 16-bit key code.
    for (char ch : text) Key(static_cast<std::uint8_t>(ch));
  }
  // Returns whether the editor consumed the command, which it shows by turning the event into
  // evNothing.
  bool Command(std::uint16_t command, void* info = nullptr) {
    TEvent event = TEvent::Message(evCommand, command, info);
    editor.HandleEvent(event);
    return event.what == evNothing;
  }

  TFrameworkState state;
  TDialogScript dialogs;
  TEditor editor{TRect(0, 0, 20, 5), nullptr, nullptr, nullptr};
};

TEST_F(EditorTest, KeysEditTheText) {
  struct {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::uint8_t shift;
    const char* expected;
  } cases[] = {
      // Start: "one two\r\nthree" with the cursor after "one".
      {"typing", {'X', 'Y'}, 0, "oneXY| two\r\nthree"},
      {"shift+arrows select", {kbRight, kbRight}, kbShift, "one^ t|wo\r\nthree"},
      {"ctrl+shift word select", {kbCtrlRight}, kbShift, "one^ |two\r\nthree"},
      {"home", {kbHome}, 0, "|one two\r\nthree"},
      {"end", {kbEnd}, 0, "one two|\r\nthree"},
      {"down", {kbDown}, 0, "one two\r\nthr|ee"},
      {"ctrl+end", {kbCtrlEnd}, 0, "one two\r\nthree|"},
      {"ctrl+pgup", {kbCtrlPgUp}, 0, "|one two\r\nthree"},
      {"ctrl+pgdn", {kbCtrlPgDn}, 0, "one two\r\nthree|"},
      {"ctrl+left", {kbCtrlLeft}, 0, "|one two\r\nthree"},
      {"backspace", {kbBack}, 0, "on| two\r\nthree"},
      {"delete", {kbDel}, 0, "one|two\r\nthree"},
      {"ctrl+t deletes a word", {kbCtrlT}, 0, "one|two\r\nthree"},
      {"ctrl+y deletes the line", {kbCtrlY}, 0, "|three"},
      {"enter", {kbEnter}, 0, "one\r\n| two\r\nthree"},
      {"tab", {kbTab}, 0, "one\t| two\r\nthree"},
      {"ins toggles overwrite", {kbIns, 'X', 'Y'}, 0, "oneXY|wo\r\nthree"},
      {"cyrillic letters are typed", {0xA0, 0xE0}, 0, "one\xA0\xE0| two\r\nthree"},
      {"wordstar ctrl+s and ctrl+d", {kbCtrlS, kbCtrlS, kbCtrlD}, 0, "on|e two\r\nthree"},
      {"control codes are not typed", {kbCtrlB, kbCtrlP}, 0, "one| two\r\nthree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(editor.SetText("one two\r\nthree"));
    // The rows share one editor, and the "ins" row leaves overwrite on, which would change the
    // typing of later rows.
    editor.SetOverwrite(false);
    // Offset 3 is just after "one". In the "ins" row X then replaces the space and Y the "t",
    // giving "oneXY|wo".
    editor.Buffer().SetCursor(3);
    for (std::uint16_t key : c.keys) Key(key, c.shift);
    EXPECT_EQ(ShowCursor(editor.Buffer()), c.expected);
  }
}

TEST_F(EditorTest, EnterIndentsOnlyWithAutoIndent) {
  editor.SetText("  ab");
  editor.Buffer().SetCursor(4);
  Key(kbEnter);
  editor.SetAutoIndent(true);
  Key(kbEnter);
  // The new line after the first Enter is empty, so the second copies nothing;
  // Enter on the indented line does.
  editor.Buffer().SetCursor(4);
  // Offset 4 is the end of "  ab", so this Enter inserts a line break and two copied spaces; the
  // two earlier breaks stay behind the cursor.
  Key(kbEnter);
  EXPECT_EQ(ShowCursor(editor.Buffer()), "  ab\r\n  |\r\n\r\n");
}

TEST_F(EditorTest, BracketedPasteIsOneEditWithoutIndent) {
  editor.SetAutoIndent(true);
  editor.SetText("  x");
  editor.Buffer().SetCursor(3);
  std::string pasted = "a\r  b\rc";
  // Each lone "\r" is stored as "\r\n". Line "  b" keeps just its own two spaces, though auto
  // indent is on and the current line is indented.
  EXPECT_TRUE(Command(cmPasteText, &pasted));
  EXPECT_EQ(ShowCursor(editor.Buffer()), "  xa\r\n  b\r\nc|");
  // A single undo must take back all three pasted lines.
  Key(kbAltBack);  // undo
  EXPECT_EQ(ShowCursor(editor.Buffer()), "  x|");
}

TEST_F(EditorTest, ClipboardKeys) {
  TEditor clipboard(TRect(0, 0, 10, 3), nullptr, nullptr, nullptr);
  clipboard.SetCanUndo(false);
  Framework().editing.clipboard = &clipboard;
  editor.SetText("alpha beta");
  editor.Buffer().SetSelection(0, 6);
  Key(kbCtrlIns);
  EXPECT_EQ(clipboard.Buffer().Text(), "alpha ");
  // Copying left the selection in place, so the cut removes the same six characters.
  Key(kbShiftDel);
  EXPECT_EQ(ShowCursor(editor.Buffer()), "|beta");
  Key(kbEnd);
  Key(kbShiftIns);
  EXPECT_EQ(ShowCursor(editor.Buffer()), "betaalpha |");
  editor.Buffer().SetSelection(0, 4);
  // Clearing bypasses the clipboard: it still holds "alpha ", where a cut would have put "beta"
  // there.
  Key(kbCtrlDel);
  EXPECT_EQ(ShowCursor(editor.Buffer()), "|alpha ");
  EXPECT_EQ(clipboard.Buffer().Text(), "alpha ");
  // The clipboard pastes nothing into itself.
  TEvent paste = TEvent::Key(kbShiftIns);
  clipboard.HandleEvent(paste);
  EXPECT_EQ(clipboard.Buffer().Text(), "alpha ");
}

TEST_F(EditorTest, CommandsFollowActivationAndState) {
  TEditor clipboard(TRect(0, 0, 10, 3), nullptr, nullptr, nullptr);
  Framework().editing.clipboard = &clipboard;
  editor.SetText("abc");
  auto enabled = [](std::uint16_t command) { return TView::CommandEnabled(command); };
  // With no selection, an empty clipboard and no edit since SetText, activation enables the search
  // commands but not the editing ones.
  editor.SetState(sfActive, true);
  EXPECT_TRUE(enabled(cmFind) && enabled(cmReplace) && enabled(cmSearchAgain));
  EXPECT_FALSE(enabled(cmCut) || enabled(cmCopy) || enabled(cmClear));
  EXPECT_FALSE(enabled(cmPaste) || enabled(cmUndo));
  Key(kbRight, kbShift);
  EXPECT_TRUE(enabled(cmCut) && enabled(cmCopy) && enabled(cmClear));
  // Copying fills the clipboard, and that alone must enable Paste in the active editor.
  Key(kbCtrlIns);
  EXPECT_TRUE(enabled(cmPaste));
  Type("x");
  EXPECT_TRUE(enabled(cmUndo));
  // The clipboard's own changes do not touch the commands.
  clipboard.SetText("");
  EXPECT_TRUE(enabled(cmUndo));
  editor.SetState(sfActive, false);
  for (std::uint16_t command : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmFind, cmReplace,
                                cmSearchAgain}) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(enabled(command));
  }
}

TEST_F(EditorTest, FindAndSearchAgain) {
  editor.SetText("cat Cat cat");
  dialogs.answers = {FindReply("cat", efCaseSensitive)};
  // Ctrl+Q is a prefix: the letter after it selects a command and is not typed into the text.
  Key(kbCtrlQ);
  Key('f');
  EXPECT_EQ(ShowCursor(editor.Buffer()), "^cat| Cat cat");
  // The repeat keeps the case-sensitive option, so it passes over "Cat" at offset 4 and selects
  // "cat" at 8.
  Key(kbCtrlL);
  EXPECT_EQ(ShowCursor(editor.Buffer()), "cat Cat ^cat|");
  Key(kbCtrlL);  // no more: the editor says so and keeps the selection
  EXPECT_EQ(dialogs.Kinds(), (std::vector<int>{edFind, edSearchFailed}));
  EXPECT_EQ(ShowCursor(editor.Buffer()), "cat Cat ^cat|");
  // The next Find offers the last text again; Cancel searches nothing.
  editor.Buffer().SetCursor(0);
  // The queued answer is used up, so the script falls back to cmCancel; the command still counts
  // as handled.
  EXPECT_TRUE(Command(cmFind));
  EXPECT_EQ(dialogs.requests.back().text, "cat");
  EXPECT_EQ(ShowCursor(editor.Buffer()), "|cat Cat cat");
}

TEST_F(EditorTest, ReplaceAskingEachTime) {
  editor.SetText("a1 a2 a3");
  std::vector<TPoint> asked;
  auto prompt = [&](unsigned short answer) {
    // The answer is captured by value because this lambda runs after prompt() has returned; the
    // position is copied out while info is still valid.
    return [&asked, answer](void* info) {
      asked.push_back(*static_cast<TPoint*>(info));
      return answer;
    };
  };
  // The first answer fills in the Replace dialog, and the other three go to the matches in order.
  dialogs.answers = {ReplaceReply("a", "bb", efPromptOnReplace | efReplaceAll), prompt(cmYes),
                     prompt(cmNo), prompt(cmYes)};
  Key(kbCtrlQ);
  Key(kbCtrlA);
  EXPECT_EQ(editor.Buffer().Text(), "bb1 a2 bb3");
  EXPECT_EQ(dialogs.Kinds(), (std::vector<int>{edReplace, edReplacePrompt, edReplacePrompt,
                                               edReplacePrompt}));
  // The prompt is told where the cursor is: after each match, row 0.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], (TPoint{1, 0}));
  // The first Yes lengthens the text by one, moving the second match from offset 3 to 4 and the
  // cursor after it to 5. The No changes nothing, so the third match is at 7 and the cursor at 8.
  EXPECT_EQ(asked[1], (TPoint{5, 0}));
  EXPECT_EQ(asked[2], (TPoint{8, 0}));
}

TEST_F(EditorTest, ReplaceFindingNothingSaysSo) {
  editor.SetText("abc");
  dialogs.answers = {ReplaceReply("x", "y", efReplaceAll)};
  Command(cmReplace);
  EXPECT_EQ(dialogs.Kinds(), (std::vector<int>{edReplace, edSearchFailed}));
}

TEST_F(EditorTest, FullBufferIsReported) {
  // The limit is inclusive: a text of exactly MaxBufferSize loads, and one more character no
  // longer fits.
  ASSERT_TRUE(editor.SetText(std::string(TEditBuffer::MaxBufferSize, 'x')));
  Type("y");
  Key(kbEnter);
  std::string pasted = "z";
  Command(cmPasteText, &pasted);
  // Typing, Enter and paste each report the full buffer once.
  EXPECT_EQ(dialogs.Kinds(), (std::vector<int>{edOutOfMemory, edOutOfMemory, edOutOfMemory}));
  EXPECT_EQ(editor.Buffer().Length(), TEditBuffer::MaxBufferSize);
  // Refused insertions must not mark the text as changed.
  EXPECT_FALSE(editor.Modified());
}

TEST_F(EditorTest, ForeignCommandsPassThrough) {
  // An unhandled command keeps its event type, so another handler can still act on it.
  EXPECT_FALSE(Command(cmSave));
  EXPECT_FALSE(Command(cmQuit));
}

}  // namespace
