// The editor's text model: edits, motions, line arithmetic, undo, the
// clipboard, find and replace, and the size limit. Texts are written with
// '|' for the cursor and '^' for the selection anchor.
#include "framework/editor/edit_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives TEditBuffer through its public calls and compares text, cursor and anchor as one marked
// string. Load turns such a string into a loaded text and a selection, and Show does the reverse,
// so expectations read like inputs. The table tests go through RunCases, which gives each row a
// fresh buffer, loads it, runs the row's action and compares the result; Type, Moves, Indented and
// Overwriting build those actions. Tests about undo, limits, clipboard and replace call the buffer
// directly, since they need several steps on one object. A marked text must contain '|', because
// Load erases at the found position unchecked.
void Load(TEditBuffer& buffer, std::string marked) {
  std::size_t cursor = marked.find('|');
  marked.erase(cursor, 1);
  std::size_t anchor = marked.find('^');
  if (anchor != std::string::npos) {
    marked.erase(anchor, 1);
    // The anchor was looked up after '|' was gone, so it is already an offset in the clean text;
    // the cursor still counts the '^' if that stood before it. "a^bc|d" gives cursor 4 and anchor
    // 1, and removing '^' makes the cursor 3 in "abcd".
    if (anchor < cursor) --cursor;
  } else {
    anchor = cursor;
  }
  ASSERT_TRUE(buffer.SetText(marked));
  buffer.SetSelection(anchor, cursor);
}

// Reverse of Load. No '^' appears when anchor and cursor are equal, so a missing '^' in an
// expected string also asserts that nothing is selected.
std::string Show(const TEditBuffer& buffer) {
  std::string text = buffer.Text();
  std::size_t cursor = buffer.Cursor(), anchor = buffer.Anchor();
  if (anchor != cursor) text.insert(anchor, "^");
  // The '^' is already in the string, so a cursor behind it has moved by one. Anchor 1 and cursor
  // 3 in "abcd" give "a^bcd" first, then '|' goes in at 4: "a^bc|d".
  text.insert(cursor + (anchor < cursor ? 1 : 0), "|");
  return text;
}

using Action = std::function<void(TEditBuffer&)>;

// One table row. The texts are C strings, so a row cannot contain a zero byte; Load would receive
// only the part before it.
struct EditCase {
  const char* name;
  const char* before;
  Action action;
  const char* after;
};

void RunCases(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    TEditBuffer buffer;
    Load(buffer, c.before);
    c.action(buffer);
    EXPECT_EQ(Show(buffer), c.after);
    // Holds after every row, whether the action moved, edited or did nothing: the gap sits at the
    // cursor, and the two parts around it joined are the whole text.
    EXPECT_EQ(buffer.BeforeGap().size(), buffer.Cursor());
    EXPECT_EQ(std::string(buffer.BeforeGap()) + std::string(buffer.AfterGap()),
              buffer.Text());
  }
}

// The keys go in one by one through InsertChar, so they can form a typing run, unlike a single
// InsertText. They are captured by value because the action runs after Type has returned.
Action Type(std::string keys) {
  return [keys](TEditBuffer& b) {
    for (char ch : keys) b.InsertChar(ch);
  };
}

// The flag is set when the action runs, not when the table is built, and stays set afterwards. In
// the tables that harms no other row, as the buffer belongs to one row.
Action Indented(Action inner) {
  return [inner](TEditBuffer& b) {
    b.autoIndent = true;
    inner(b);
  };
}

Action Overwriting(Action inner) {
  return [inner](TEditBuffer& b) {
    b.overwrite = true;
    inner(b);
  };
}

// With extend the anchor stays where it was while the cursor moves; without it the selection is
// dropped. The page size counts lines and matters to the PageUp and PageDown rows.
Action Moves(std::vector<TCursorMotion> motions, bool extend = false,
             std::size_t page = 2) {
  return [motions, extend, page](TEditBuffer& b) {
    for (TCursorMotion m : motions) b.Move(m, extend, page);
  };
}

TEST(EditBufferTest, Edits) {
  // In the row about overwriting at a line end, X replaces b, and the cursor then stands before CR
  // LF. Y and Z find no character to replace there and are inserted, which gives "aXYZ" with the
  // break intact.
  RunCases({
      {"type into the middle", "ab|cd", Type("XY"), "abXY|cd"},
      {"typing replaces the selection", "a^bc|d", Type("X"), "aX|d"},
      {"overwrite replaces characters", "a|bcd", Overwriting(Type("XY")), "aXY|d"},
      {"overwrite never eats a line end", "a|b\r\nc", Overwriting(Type("XYZ")),
       "aXYZ|\r\nc"},
      {"backspace joins CR LF as one", "ab\r\n|cd", [](TEditBuffer& b) { b.Backspace(); },
       "ab|cd"},
      {"backspace at the start does nothing", "|ab", [](TEditBuffer& b) { b.Backspace(); },
       "|ab"},
      {"delete takes CR LF as one", "ab|\r\ncd", [](TEditBuffer& b) { b.DeleteChar(); },
       "ab|cd"},
      {"delete at the end does nothing", "ab|", [](TEditBuffer& b) { b.DeleteChar(); },
       "ab|"},
      {"delete removes the selection", "a^bc|d", [](TEditBuffer& b) { b.DeleteChar(); },
       "a|d"},
      {"backspace removes the selection", "a|bc^d", [](TEditBuffer& b) { b.Backspace(); },
       "a|d"},
      // A word and the blanks after it go, up to the next word.
      {"delete word", "one |two  three", [](TEditBuffer& b) { b.DeleteWord(); },
       "one |three"},
      {"delete word mid-word", "one t|wo  three", [](TEditBuffer& b) { b.DeleteWord(); },
       "one t|three"},
      {"delete word across the line end", "one|\r\n  two",
       [](TEditBuffer& b) { b.DeleteWord(); }, "one|two"},
      {"delete line in the middle", "a\r\nb|c\r\nd", [](TEditBuffer& b) { b.DeleteLine(); },
       "a\r\n|d"},
      {"delete the last line keeps the break before it", "a\r\nb|c",
       [](TEditBuffer& b) { b.DeleteLine(); }, "a\r\n|"},
      {"delete line of a LF-only text", "a\nb|c\nd", [](TEditBuffer& b) { b.DeleteLine(); },
       "a\n|d"},
      {"enter without indent", "  ab|cd", [](TEditBuffer& b) { b.NewLine(); },
       "  ab\r\n|cd"},
      {"enter copies blanks and tabs", " \tab|cd", Indented([](TEditBuffer& b) { b.NewLine(); }),
       " \tab\r\n \t|cd"},
      // Only the indentation before the cursor is copied.
      {"enter inside the indentation", "  |  ab", Indented([](TEditBuffer& b) { b.NewLine(); }),
       "  \r\n  |  ab"},
      {"enter replaces the selection", "a^bc|d", [](TEditBuffer& b) { b.NewLine(); },
       "a\r\n|d"},
      {"enter in a LF-only text inserts LF", "a\nb|", [](TEditBuffer& b) { b.NewLine(); },
       "a\nb\n|"},
      {"enter in overwrite mode still inserts", "a|b", Overwriting([](TEditBuffer& b) { b.NewLine(); }),
       "a\r\n|b"},
      {"typed CR is Enter", "a|b", Type("\r"), "a\r\n|b"},
      // A paste burst: every kind of line end becomes CR LF, no indent.
      {"paste burst", "  x|y", Indented([](TEditBuffer& b) { b.PasteBurst("1\r2\n3\r\n  4"); }),
       "  x1\r\n2\r\n3\r\n  4|y"},
      {"paste burst replaces the selection", "^ab|c", [](TEditBuffer& b) { b.PasteBurst("Z"); },
       "Z|c"},
      {"insert text selected", "a|b", [](TEditBuffer& b) { b.InsertText("XY", true); },
       "a^XY|b"},
  });
}

TEST(EditBufferTest, Motions) {
  using M = TCursorMotion;
  // In the row that goes back over the anchor, the anchor stays at 2 while the cursor goes to 3
  // and then, by a word, to 0. The selection has turned round, so '|' now comes before '^'.
  RunCases({
      {"left over CR LF", "a\r\n|b", Moves({M::CharLeft}), "a|\r\nb"},
      {"right over CR LF", "a|\r\nb", Moves({M::CharRight}), "a\r\n|b"},
      {"left at the start stays", "|ab", Moves({M::CharLeft}), "|ab"},
      {"word right", "|one, two", Moves({M::WordRight}), "one, |two"},
      {"word right to the next line", "one |two\r\n  three", Moves({M::WordRight}),
       "one two\r\n  |three"},
      {"word left", "one, tw|o", Moves({M::WordLeft, M::WordLeft}), "|one, two"},
      // Cyrillic letters (CP866 A0h..AFh, E0h..EFh) are word characters.
      {"cyrillic word", "|\xA0\xE0\x80 x", Moves({M::WordRight}), "\xA0\xE0\x80 |x"},
      {"line start and end", "ab|cd\r\nef", Moves({M::LineEnd}), "abcd|\r\nef"},
      {"line start", "ab\r\ncd|ef", Moves({M::LineStart}), "ab\r\n|cdef"},
      {"text ends", "a\r\nb|c\r\nd", Moves({M::TextEnd}), "a\r\nbc\r\nd|"},
      {"text start", "a\r\nb|c\r\nd", Moves({M::TextStart}), "|a\r\nbc\r\nd"},
      // The column (4) survives the short middle line.
      {"down keeps the column", "abcd|e\r\nx\r\n123456", Moves({M::LineDown, M::LineDown}),
       "abcde\r\nx\r\n1234|56"},
      {"up keeps the column", "123456\r\nx\r\nabcd|e", Moves({M::LineUp, M::LineUp}),
       "1234|56\r\nx\r\nabcde"},
      {"down on the last line", "ab\r\nc|d", Moves({M::LineDown}), "ab\r\nc|d"},
      {"up on the first line", "a|b\r\ncd", Moves({M::LineUp}), "a|b\r\ncd"},
      // A tab reaches column 8: column 9 on the next line is after "\tx".
      {"down through a tab", "123456789|\r\n\txy", Moves({M::LineDown}), "123456789\r\n\tx|y"},
      {"down into a tab stays before it", "12|3\r\n\tx", Moves({M::LineDown}), "123\r\n|\tx"},
      {"page down by two lines", "|a\r\nb\r\nc\r\nd", Moves({M::PageDown}), "a\r\nb\r\n|c\r\nd"},
      {"page up stops at the top", "a\r\nb|", Moves({M::PageUp}, false, 5), "a|\r\nb"},
      {"shift extends the selection", "a|bcd", Moves({M::CharRight, M::CharRight}, true),
       "a^bc|d"},
      {"shift back over the anchor", "ab|cd", Moves({M::CharRight, M::WordLeft}, true),
       "|ab^cd"},
      {"plain motion drops the selection", "a^bc|d", Moves({M::CharLeft}), "ab|cd"},
      {"LF-only lines", "ab\ncd|", Moves({M::LineUp}), "ab|\ncd"},
  });
}

TEST(EditBufferTest, CursorNeverSplitsCrLf) {
  TEditBuffer b;
  // Deleting the X between a lone CR and a LF makes them one line end.
  Load(b, "a\rX|\nb");
  // The backspace takes X from offset 2 and would leave the cursor there, between the CR at 1 and
  // the LF at 2. A position inside the pair is pulled back to before the CR, hence "a|\r\nb".
  b.Backspace();
  EXPECT_EQ(Show(b), "a|\r\nb");
  // Asking for offset 2 outright gets the same correction, so callers may pass an offset inside
  // the pair but must read the cursor back.
  b.SetCursor(2);
  EXPECT_EQ(b.Cursor(), 1u);
}

TEST(EditBufferTest, LinesAndColumns) {
  TEditBuffer b;
  // Offsets: a 0, b 1, CR LF 2 and 3, tab 4, c 5, LF 6, d 7, CR 8, e 9, CR LF 10 and 11, end 12.
  // The final break opens an empty fifth line at 12.
  ASSERT_TRUE(b.SetText("ab\r\n\tc\nd\re\r\n"));
  // Lines: "ab", "\tc", "d", "e", "" (CR LF, LF and lone CR all end lines).
  EXPECT_EQ(b.LineCount(), 5u);
  // The tab at offset 4 fills columns 0 to 7, so offset 5 is column 8 and the line end at 6 is
  // column 9. A line end is the offset before its break, not after it.
  struct { std::size_t offset, line, column, lineStart, lineEnd; } cases[] = {
      {0, 0, 0, 0, 2},  {2, 0, 2, 0, 2},  {4, 1, 0, 4, 6},  {5, 1, 8, 4, 6},
      {6, 1, 9, 4, 6},  {7, 2, 0, 7, 8},  {9, 3, 0, 9, 10}, {12, 4, 0, 12, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(b.LineIndex(c.offset), c.line);
    EXPECT_EQ(b.Column(c.offset), c.column);
    EXPECT_EQ(b.LineStart(c.offset), c.lineStart);
    EXPECT_EQ(b.LineEnd(c.offset), c.lineEnd);
    EXPECT_EQ(b.LineOffset(c.line), c.lineStart);
  }
  // A line number past the last one gives the start of the last line instead of failing.
  EXPECT_EQ(b.LineOffset(99), 12u);
  EXPECT_EQ(b.OffsetAtColumn(4, 7), 4u);  // inside the tab: before it
  EXPECT_EQ(b.OffsetAtColumn(4, 8), 5u);
  // A column beyond the line stops at its end, offset 6, and does not run over the LF into the
  // next line.
  EXPECT_EQ(b.OffsetAtColumn(4, 50), 6u);
}

TEST(EditBufferTest, LineBreakFollowsTheLoadedText) {
  // The first break in the text decides, even when others follow: "a\nb\r\n" gives LF. A text
  // without a break falls back to CR LF.
  struct { const char* text; const char* lineBreak; } cases[] = {
      {"", "\r\n"}, {"abc", "\r\n"}, {"a\r\nb\nc", "\r\n"}, {"a\nb\r\n", "\n"}, {"a\rb", "\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TEditBuffer b;
    ASSERT_TRUE(b.SetText(c.text));
    EXPECT_EQ(b.LineBreak(), c.lineBreak);
  }
}

TEST(EditBufferTest, TypedRunIsOneUndoStep) {
  TEditBuffer b;
  Load(b, "x|y");
  Type("abc")(b);
  b.NewLine();
  Type("d")(b);
  // Enter belongs to the typing run, so one undo takes back "abc", the line break and "d"
  // together.
  EXPECT_TRUE(b.Undo());
  EXPECT_EQ(Show(b), "x|y");
  // Undoing again redoes the run, cursor after it.
  EXPECT_TRUE(b.Undo());
  EXPECT_EQ(Show(b), "xabc\r\nd|y");
  EXPECT_TRUE(b.modified);
}

TEST(EditBufferTest, MovingEndsTheTypingRun) {
  TEditBuffer b;
  Load(b, "|");
  Type("ab")(b);
  // Left and right bring the cursor back to the very offset where typing stopped. The run must
  // therefore end because of the motion itself; comparing cursor positions would not notice it,
  // and the undo would remove "ab" too.
  b.Move(TCursorMotion::CharLeft);
  b.Move(TCursorMotion::CharRight);
  Type("cd")(b);
  b.Undo();
  EXPECT_EQ(Show(b), "ab|");
}

TEST(EditBufferTest, UndoRestoresOverwrittenTextAndSelection) {
  TEditBuffer b;
  Load(b, "a|bcd");
  // Overwriting leaves the flag set on b. The steps further down only delete and undo, so they do
  // not depend on it.
  Overwriting(Type("XY"))(b);
  b.Undo();
  EXPECT_EQ(Show(b), "a|bcd");

  Load(b, "a^bc|d");
  // The undo must bring back the anchor at 1 and the cursor at 3 along with the text, not just
  // reinsert "bc".
  b.DeleteSelection();
  b.Undo();
  EXPECT_EQ(Show(b), "a^bc|d");

  Load(b, "l1\r\nl|2\r\nl3");
  // Deleting the line puts the cursor at offset 4, the line's start. The undo has to return it to
  // 5, where it stood before the edit.
  b.DeleteLine();
  b.Undo();
  EXPECT_EQ(Show(b), "l1\r\nl|2\r\nl3");
}

TEST(EditBufferTest, NothingToUndo) {
  TEditBuffer b;
  Load(b, "a|b");
  EXPECT_FALSE(b.Undo());  // a load leaves nothing to undo
  b.DeleteChar();
  b.DeleteChar();  // at the end: no edit, the last edit stays undoable
  EXPECT_TRUE(b.Undo());
  EXPECT_EQ(Show(b), "a|b");

  // The undo just done could still be undone again, so this also shows that an edit with undo
  // switched off leaves no older state to go back to.
  b.canUndo = false;
  Type("z")(b);
  EXPECT_FALSE(b.CanUndoNow());
  EXPECT_FALSE(b.Undo());
  EXPECT_EQ(Show(b), "az|b");
}

TEST(EditBufferTest, SizeLimit) {
  const std::size_t max = TEditBuffer::MaxBufferSize;
  TEditBuffer b;
  // One byte over the limit is refused as a whole; the limit itself is a permitted length, as the
  // typed 'y' shows.
  EXPECT_FALSE(b.SetText(std::string(max + 1, 'x')));
  ASSERT_TRUE(b.SetText(std::string(max - 1, 'x')));
  b.SetCursor(max - 1);
  EXPECT_TRUE(b.InsertChar('y'));
  EXPECT_EQ(b.Length(), max);
  // Full: every growth fails and changes nothing.
  EXPECT_FALSE(b.InsertChar('z'));
  EXPECT_FALSE(b.NewLine());
  EXPECT_FALSE(b.PasteBurst("zz"));
  EXPECT_EQ(b.Length(), max);
  EXPECT_EQ(b.Cursor(), max);
  // The refused edits must not have replaced the undo state either: this undo takes back the 'y',
  // the last edit that succeeded.
  EXPECT_TRUE(b.Undo());
  EXPECT_EQ(b.Length(), max - 1);
  // Replacing a selection by text of the same size fits.
  ASSERT_TRUE(b.InsertChar('y'));
  // What is replaced is subtracted before the limit is checked, so at full length two bytes out
  // and two in still fit. The three bytes tried next do not, and "abx" shows that the refusal left
  // the text alone.
  b.SetSelection(0, 2);
  EXPECT_TRUE(b.InsertText("ab"));
  EXPECT_FALSE(b.InsertText("abc"));
  EXPECT_EQ(b.Slice(0, 3), "abx");
}

TEST(EditBufferTest, Clipboard) {
  TEditBuffer clip, b;
  clip.canUndo = false;
  Load(b, "one ^two| three");
  ASSERT_TRUE(b.Copy(clip));
  // Copy leaves the stored text selected in the clipboard buffer. Paste takes only that selection,
  // so this state is what makes the next paste work.
  EXPECT_EQ(Show(clip), "^two|");
  b.SetCursor(0);
  ASSERT_TRUE(b.Paste(clip));
  EXPECT_EQ(Show(b), "two|one two three");
  // A cut replaces the clipboard's selection and is one undo step.
  b.SetSelection(7, 11);
  ASSERT_TRUE(b.Cut(clip));
  EXPECT_EQ(Show(b), "twoone |three");
  EXPECT_EQ(Show(clip), "^two |");
  b.Undo();
  EXPECT_EQ(Show(b), "twoone ^two |three");
  // Without a selection nothing happens.
  clip.SetCursor(0);
  ASSERT_TRUE(b.Paste(clip));
  EXPECT_EQ(b.Text(), "twoone two three");
  b.SetCursor(0);
  ASSERT_TRUE(b.Cut(clip));
  EXPECT_EQ(clip.Text(), "two ");
}

TEST(EditBufferTest, ClipboardIsItsOwnSource) {
  TEditBuffer clip;
  Load(clip, "^ab|");
  // Source and target are the same object here. Cut must not delete the selection it has just
  // stored, and Paste must not lose the text it reads while replacing it.
  EXPECT_TRUE(clip.Cut(clip));
  EXPECT_TRUE(clip.Paste(clip));
  EXPECT_EQ(Show(clip), "^ab|");
}

TEST(EditBufferTest, FullClipboardKeepsTheCutText) {
  TEditBuffer clip, b;
  ASSERT_TRUE(clip.SetText(std::string(TEditBuffer::MaxBufferSize, 'c')));
  Load(b, "^abc|d");
  // The clipboard has no room for two more bytes on top of the one-byte change a cursor allows, so
  // storing fails first and b keeps both text and selection. Deleting before storing would lose
  // the text.
  EXPECT_FALSE(b.Cut(clip));
  EXPECT_EQ(Show(b), "^abc|d");
  EXPECT_EQ(clip.Length(), TEditBuffer::MaxBufferSize);
}

TEST(EditBufferTest, Find) {
  struct {
    const char* before;
    const char* what;
    std::uint16_t options;
    bool found;
    const char* after;
  } cases[] = {
      {"|Foo foo", "foo", 0, true, "^Foo| foo"},
      {"|Foo foo", "foo", efCaseSensitive, true, "Foo ^foo|"},
      {"F|oo foo", "foo", 0, true, "Foo ^foo|"},  // forward from the cursor
      {"|foobar foo", "foo", efWholeWordsOnly, true, "foobar ^foo|"},
      {"|a_foo foo1 foo", "foo", efWholeWordsOnly, true, "a_foo foo1 ^foo|"},
      {"|x\r\nfoo", "FOO", 0, true, "x\r\n^foo|"},
      // Cyrillic small a-pe match their capitals (A0h/80h, AFh/8Fh, E0h/90h).
      {"|\x80\x8F\x90", "\xA0\xAF\xE0", 0, true, "^\x80\x8F\x90|"},
      {"|\x80\x8F\x90", "\xA0\xAF\xE0", efCaseSensitive, false, "|\x80\x8F\x90"},
      {"foo |bar", "foo", 0, false, "foo |bar"},
      {"|foo", "", 0, false, "|foo"},
      {"|fo", "foo", 0, false, "|fo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    TEditBuffer b;
    Load(b, c.before);
    // A match ends up selected with the cursor behind it, so a repeated search goes on from there;
    // a miss leaves cursor and selection alone. With whole words in "a_foo foo1 foo", offset 2
    // fails on the '_' before it, offset 6 on the '1' after it, and 11 is taken.
    EXPECT_EQ(b.Find(c.what, c.options), c.found);
    EXPECT_EQ(Show(b), c.after);
  }
}

TEST(EditBufferTest, Replace) {
  TEditBuffer b;
  Load(b, "|a cat, a cat");
  TReplaceOutcome once = b.Replace("cat", "dog", 0);
  EXPECT_EQ(Show(b), "a dog|, a cat");
  EXPECT_EQ(once.replaced, 1);

  // The replacement holds the pattern: each match is replaced once.
  Load(b, "|aa a");
  // The search must resume behind the inserted text. Resuming at its start would find the new "a"
  // again and keep growing the text up to the limit.
  TReplaceOutcome all = b.Replace("a", "aa", efReplaceAll);
  EXPECT_EQ(b.Text(), "aaaa aa");
  EXPECT_EQ(all.found, 3);
  EXPECT_EQ(all.replaced, 3);

  Load(b, "|x");
  EXPECT_EQ(b.Replace("y", "z", efReplaceAll).found, 0);
  EXPECT_EQ(Show(b), "|x");
}

TEST(EditBufferTest, ReplaceWithPrompt) {
  TEditBuffer b;
  Load(b, "|1 x 2 x 3 x 4 x");
  // One answer for each of the four matches. The last one, Cancel, ends the loop, so the callback
  // is not asked a fifth time and does not index past the list.
  std::vector<TReplaceAnswer> answers = {TReplaceAnswer::Yes, TReplaceAnswer::No,
                                         TReplaceAnswer::Yes, TReplaceAnswer::Cancel};
  std::vector<std::string> seen;
  std::size_t next = 0;
  TReplaceOutcome outcome =
      b.Replace("x", "YY", efPromptOnReplace | efReplaceAll, [&] {
        seen.push_back(Show(b));
        return answers[next++];
      });
  EXPECT_EQ(b.Text(), "1 YY 2 x 3 YY 4 x");
  // A match counts as found once it is prompted for, also when the answer is No or Cancel; only
  // the two Yes answers count as replaced.
  EXPECT_EQ(outcome.found, 4);
  EXPECT_EQ(outcome.replaced, 2);
  // Each prompt sees its match selected.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], "1 YY 2 ^x| 3 x 4 x");
  EXPECT_EQ(seen[3], "1 YY 2 x 3 YY 4 ^x|");
}

TEST(EditBufferTest, ReplaceAllStopsWhenFull) {
  TEditBuffer b;
  std::string text(TEditBuffer::MaxBufferSize - 2, 'x');
  text.replace(0, 1, "a");
  text.replace(10, 1, "a");
  text.replace(20, 1, "a");
  ASSERT_TRUE(b.SetText(text));
  // Each replacement grows the text by one: two fit, the third does not.
  TReplaceOutcome outcome = b.Replace("a", "bb", efReplaceAll);
  // The replacements already made stay in the text; the flag is what tells the caller that the
  // work is incomplete.
  EXPECT_TRUE(outcome.outOfMemory);
  EXPECT_EQ(outcome.replaced, 2);
  EXPECT_EQ(b.Length(), TEditBuffer::MaxBufferSize);
}

}  // namespace
