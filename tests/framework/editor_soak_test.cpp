// A long seeded run of random edits, motions, clipboard and undo commands on
// the gap buffer, checked after every step against a plain std::string
// model of the text, cursor, selection, undo state and clipboard.
#include "framework/editor/edit_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Applies random operations to a gap buffer and to a simple model side by side, and compares the
// two after each step. TModel restates the editing rules on a std::string, with undo as a swap of
// whole snapshots. EditorSoak picks an operation, Apply runs it on both sides, comparing results
// where there are any, and Check compares the state. The clipboard is a second buffer with its own
// model. Word and vertical motions are the exception: there the model takes over the buffer's
// cursor.
bool IsBreak(char ch) { return ch == '\r' || ch == '\n'; }

// The model keeps whole snapshots: undo swaps the current one with the one
// saved before the last edit (or before the current typing run).
struct TSnapshot {
  std::string text;
  std::size_t cursor = 0;
  std::size_t anchor = 0;
};

struct TModel {
  // saved means something only while hasUndo is set.
  TSnapshot now, saved;
  bool hasUndo = false;
  bool typing = false;
  // The offset just behind the last inserted text. A typed key joins the run only if the cursor
  // still stands here.
  std::size_t runEnd = 0;
  bool keepsUndo = true;
  std::string lineBreak = "\r\n";

  std::size_t Start() const { return std::min(now.cursor, now.anchor); }
  std::size_t End() const { return std::max(now.cursor, now.anchor); }
  bool Selected() const { return now.cursor != now.anchor; }

  // Clamps to the text, then steps back out of a CR LF pair. In "a\r\nb" 2 becomes 1 and 9 becomes
  // 4.
  std::size_t Normal(std::size_t p) const {
    const std::string& t = now.text;
    p = std::min(p, t.size());
    return p > 0 && p < t.size() && t[p - 1] == '\r' && t[p] == '\n' ? p - 1 : p;
  }
  std::size_t NextChar(std::size_t p) const {
    // Comparing two characters is fine at the very end: compare uses what is left, so a final lone
    // CR is not taken for a pair.
    if (p >= now.text.size()) return p;
    return now.text.compare(p, 2, "\r\n") == 0 ? p + 2 : p + 1;
  }
  std::size_t PrevChar(std::size_t p) const {
    if (p == 0) return 0;
    return p >= 2 && now.text.compare(p - 2, 2, "\r\n") == 0 ? p - 2 : p - 1;
  }
  std::size_t LineStart(std::size_t p) const {
    while (p > 0 && !IsBreak(now.text[p - 1])) --p;
    return p;
  }
  std::size_t LineEnd(std::size_t p) const {
    while (p < now.text.size() && !IsBreak(now.text[p])) ++p;
    return p;
  }
  // Breaks are not word characters, so the second loop crosses line ends: from 3 in "one\r\n  two"
  // it stops at 7.
  std::size_t NextWord(std::size_t p) const {
    while (p < now.text.size() && IsWordChar(now.text[p])) ++p;
    while (p < now.text.size() && !IsWordChar(now.text[p])) ++p;
    return p;
  }

  void Place(std::size_t p, bool extend = false) {
    now.cursor = Normal(p);
    if (!extend) now.anchor = now.cursor;
  }

  bool Replace(std::size_t from, std::size_t to, const std::string& s, bool merge) {
    // Checked before any state changes, so a refused edit leaves the undo state and the typing run
    // as they were. Needs from <= to <= text size, or the unsigned subtraction would wrap.
    if (now.text.size() - (to - from) + s.size() > TEditBuffer::MaxBufferSize) return false;
    // Has to be worked out before typing is cleared on the next line.
    bool extend = merge && typing && !Selected() && now.cursor == runEnd;
    typing = false;
    // An empty edit takes no snapshot, so the last real edit stays undoable, but it has already
    // ended the typing run.
    if (from == to && s.empty()) return true;
    if (!keepsUndo) {
      hasUndo = false;
    } else if (!extend) {
      // Taken before the text changes. A key that extends a run skips this, which keeps the
      // snapshot from before its first key and makes the run one undo step.
      saved = now;
      hasUndo = true;
    }
    now.text.replace(from, to - from, s);
    // Kept unadjusted, while Place may move the cursor. If Enter inserts a lone CR before an LF,
    // the cursor goes back before the pair, no longer equals runEnd, and the next key starts a new
    // undo step.
    runEnd = from + s.size();
    Place(runEnd);
    return true;
  }

  bool Type(char ch, bool overwrite, bool indent) {
    if (IsBreak(ch)) return NewLine(indent);
    std::size_t to = End();
    if (!Selected() && overwrite && to < now.text.size() && !IsBreak(now.text[to])) ++to;
    if (!Replace(Start(), to, std::string(1, ch), true)) return false;
    // Set only now because Replace clears it.
    typing = true;
    return true;
  }

  bool NewLine(bool indent) {
    std::string s = lineBreak;
    // Copies blanks from the line's start up to the selection start, not beyond, and has to read
    // them before Replace changes the text.
    for (std::size_t p = LineStart(Start()); indent && p < Start(); ++p) {
      if (now.text[p] != ' ' && now.text[p] != '\t') break;
      s += now.text[p];
    }
    if (!Replace(Start(), End(), s, true)) return false;
    typing = true;
    return true;
  }

  bool Insert(const std::string& s, bool selectIt = false) {
    // Saved first, since Replace moves both cursor and anchor. The false passed below makes an
    // insertion an undo step of its own.
    std::size_t from = Start();
    if (!Replace(from, End(), s, false)) return false;
    if (selectIt) now.anchor = Normal(from);
    return true;
  }

  bool Undo() {
    if (!keepsUndo || !hasUndo) return false;
    // The state before the undo lands in saved and hasUndo stays set, so a second undo is a redo.
    std::swap(now, saved);
    typing = false;
    return true;
  }

  std::size_t FindFrom(const std::string& what, bool wholeWords) const {
    // Folds ASCII letters only. That is enough here, as the patterns searched for consist of a, b
    // and '_'.
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
    for (std::size_t p = now.cursor; p + what.size() <= now.text.size(); ++p) {
      bool match = true;
      for (std::size_t i = 0; i < what.size() && match; ++i)
        match = upper(now.text[p + i]) == upper(what[i]);
      std::size_t e = p + what.size();
      if (match && wholeWords)
        match = (p == 0 || !IsWordChar(now.text[p - 1])) &&
                (e == now.text.size() || !IsWordChar(now.text[e]));
      if (match) return p;
    }
    return std::string::npos;
  }
};

class EditorSoak {
 public:
  explicit EditorSoak(unsigned seed) : random(seed) { clipModel.keepsUndo = false; clip.canUndo = false; }

  void Run(int steps) {
    for (int step = 0; step < steps; ++step) {
      int op = Pick(0, 23);
      Apply(op);
      SCOPED_TRACE(testing::Message() << "step " << step << " op " << op);
      Check();
      // Once the two sides differ, later steps would only report consequences of the first
      // difference.
      if (testing::Test::HasFailure()) return;
    }
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }

  std::string RandomText(int maxLength) {
    static const char alphabet[] = "abAB _\t\r\n\xA0\x80.";
    std::string s(static_cast<std::size_t>(Pick(0, maxLength)), ' ');
    // sizeof counts the closing zero, so the last usable index is two less: 13 bytes, indexes 0 to
    // 11.
    for (char& ch : s) ch = alphabet[Pick(0, sizeof alphabet - 2)];
    return s;
  }

  void Apply(int op) {
    TModel& m = model;
    switch (op) {
      case 0: case 1: case 2: case 3: {
        char ch = "abA _\t\xA0."[Pick(0, 7)];
        EXPECT_EQ(buffer.InsertChar(ch), m.Type(ch, buffer.overwrite, buffer.autoIndent));
        break;
      }
      case 4: EXPECT_EQ(buffer.NewLine(), m.NewLine(buffer.autoIndent)); break;
      case 5:
        buffer.Backspace();
        // At the start of the text PrevChar returns 0, which makes this an empty edit rather than
        // an error.
        m.Selected() ? (void)m.Replace(m.Start(), m.End(), "", false)
                     : (void)m.Replace(m.PrevChar(m.now.cursor), m.now.cursor, "", false);
        break;
      case 6:
        buffer.DeleteChar();
        m.Selected() ? (void)m.Replace(m.Start(), m.End(), "", false)
                     : (void)m.Replace(m.now.cursor, m.NextChar(m.now.cursor), "", false);
        break;
      case 7:
        buffer.DeleteWord();
        // Works from the cursor even when something is selected; the selection is not what gets
        // deleted. DeleteLine below does likewise.
        m.Replace(m.now.cursor, m.NextWord(m.now.cursor), "", false);
        break;
      case 8:
        buffer.DeleteLine();
        m.Replace(m.LineStart(m.now.cursor),
                  m.NextChar(m.LineEnd(m.now.cursor)), "", false);
        break;
      case 9: EXPECT_EQ(buffer.Undo(), m.Undo()); break;
      case 10: case 11: ApplyMotion(); break;
      case 12: {
        std::size_t a = Pick(0, int(m.now.text.size())), c = Pick(0, int(m.now.text.size()));
        buffer.SetSelection(a, c);
        m.typing = false;
        m.Place(c);
        m.now.anchor = m.Normal(a);
        break;
      }
      // The mode flags live only in the buffer. The model gets them as arguments with each key, so
      // there is no second copy to keep in step.
      case 13: buffer.overwrite = !buffer.overwrite; break;
      case 14: buffer.autoIndent = !buffer.autoIndent; break;
      case 15: ApplyClipboardOut(false); break;
      case 16: ApplyClipboardOut(true); break;
      case 17: {
        bool expected = true;
        if (clipModel.Selected())
          expected = m.Insert(clipModel.now.text.substr(clipModel.Start(),
                                                        clipModel.End() - clipModel.Start()));
        EXPECT_EQ(buffer.Paste(clip), expected);
        break;
      }
      case 18: {
        std::size_t a = Pick(0, int(clipModel.now.text.size()));
        std::size_t c = Pick(0, int(clipModel.now.text.size()));
        clip.SetSelection(a, c);
        clipModel.Place(c);
        clipModel.now.anchor = clipModel.Normal(a);
        break;
      }
      case 19: PasteBurst(RandomText(12)); break;
      case 20: ApplyFind(); break;
      case 21: ApplyReplaceAll(); break;
      case 22: if (Chance(10)) ApplyLoad(); break;
      // Rare on purpose of cost: with 24 operations and 15000 steps, about 62 loads happen per
      // seed, and about 31 big pastes.
      case 23: if (Chance(5)) ApplyBigPaste(); break;
    }
  }

  void ApplyMotion() {
    static const TCursorMotion motions[] = {
        TCursorMotion::CharLeft, TCursorMotion::CharRight, TCursorMotion::LineStart,
        TCursorMotion::LineEnd,  TCursorMotion::TextStart, TCursorMotion::TextEnd,
        TCursorMotion::WordLeft, TCursorMotion::WordRight, TCursorMotion::LineUp,
        TCursorMotion::LineDown, TCursorMotion::PageUp,    TCursorMotion::PageDown};
    TCursorMotion motion = motions[Pick(0, 11)];
    bool extend = Chance(40);
    std::size_t anchorBefore = model.now.anchor;
    buffer.Move(motion, extend, 3);
    model.typing = false;
    std::size_t c = model.now.cursor;
    switch (motion) {
      case TCursorMotion::CharLeft: model.Place(model.PrevChar(c), extend); break;
      case TCursorMotion::CharRight: model.Place(model.NextChar(c), extend); break;
      case TCursorMotion::LineStart: model.Place(model.LineStart(c), extend); break;
      case TCursorMotion::LineEnd: model.Place(model.LineEnd(c), extend); break;
      case TCursorMotion::TextStart: model.Place(0, extend); break;
      case TCursorMotion::TextEnd: model.Place(model.now.text.size(), extend); break;
      default:
        // Word and vertical targets are pinned by the table tests; here
        // the cursor only has to land on a valid place.
        EXPECT_EQ(model.Normal(buffer.Cursor()), buffer.Cursor());
        model.Place(buffer.Cursor(), extend);
        EXPECT_EQ(buffer.Anchor(), extend ? anchorBefore : buffer.Cursor());
    }
  }

  // Copy or cut: the selection goes into the clipboard in place of its
  // selection and is selected there.
  void ApplyClipboardOut(bool cut) {
    bool expected = true;
    if (model.Selected())
      expected = clipModel.Insert(model.now.text.substr(model.Start(), model.End() - model.Start()), true);
    EXPECT_EQ(cut ? buffer.Cut(clip) : buffer.Copy(clip), expected);
    // The deletion comes after the clipboard accepted the text, so a refused cut leaves the source
    // alone.
    if (cut && expected && model.Selected()) model.Replace(model.Start(), model.End(), "", false);
  }

  // A pasted burst, its line ends made the text's own.
  void PasteBurst(const std::string& raw) {
    std::string converted;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (!IsBreak(raw[i])) {
        converted += raw[i];
        continue;
      }
      converted += model.lineBreak;
      // Skips the LF of a pair so that it counts once: "a\r\n\rb" has two breaks, not three.
      if (raw.compare(i, 2, "\r\n") == 0) ++i;
    }
    EXPECT_EQ(buffer.PasteBurst(raw), model.Insert(converted));
  }

  void ApplyFind() {
    std::string what = std::string(1, "aAbB_"[Pick(0, 4)]) + (Chance(50) ? "b" : "");
    bool whole = Chance(30);
    std::size_t at = model.FindFrom(what, whole);
    EXPECT_EQ(buffer.Find(what, whole ? efWholeWordsOnly : 0), at != std::string::npos);
    if (at == std::string::npos) return;
    model.typing = false;
    model.Place(at + what.size());
    // Needs no Normal: a pattern starts with a letter or '_', so a match cannot begin between CR
    // and LF.
    model.now.anchor = at;
  }

  void ApplyReplaceAll() {
    std::string what = Chance(50) ? "a" : "ab", with = Chance(50) ? "" : "xa";
    int replaced = 0;
    bool full = false;
    // Runs the whole replacement on the model first. Each search starts behind the last insertion,
    // so "xa" is not matched again; likewise "aabb" with "ab" removed leaves "ab" and counts one.
    // A failed insertion leaves by break and is not counted.
    for (std::size_t at; (at = model.FindFrom(what, false)) != std::string::npos; ++replaced) {
      model.typing = false;
      model.Place(at + what.size());
      model.now.anchor = at;
      if (!model.Insert(with)) {
        full = true;
        break;
      }
    }
    TReplaceOutcome outcome = buffer.Replace(what, with, efReplaceAll);
    EXPECT_EQ(outcome.replaced, replaced);
    EXPECT_EQ(outcome.outOfMemory, full);
  }

  void ApplyLoad() {
    std::string text = RandomText(200);
    ASSERT_TRUE(buffer.SetText(text));
    // A load resets cursor, undo and line break; the default CR LF stays if the text has no break.
    model = TModel{};
    model.now.text = text;
    std::size_t br = text.find_first_of("\r\n");
    if (br != std::string::npos)
      model.lineBreak = text[br] == '\n' ? "\n" : text.compare(br, 2, "\r\n") == 0 ? "\r\n" : "\r";
  }

  // Large blocks, some of them filling the text to a few bytes short of
  // the limit so that the next edits meet it.
  void ApplyBigPaste() {
    std::size_t room = TEditBuffer::MaxBufferSize - model.now.text.size();
    std::size_t size = Chance(50) && room > 4 ? room - Pick(0, 4) : Pick(1000, 40000);
    std::string block(size, 'b');
    // In a CR LF text each CR grows to two bytes, so a block sized to fit can still exceed the
    // limit. Both sides must then refuse it.
    for (std::size_t i = 0; i < block.size(); i += Pick(1, 60)) block[i] = "a \r"[Pick(0, 2)];
    PasteBurst(block);
  }

  void Check() {
    // Length and text are fatal checks, because offsets into different texts cannot be compared
    // usefully.
    ASSERT_EQ(buffer.Length(), model.now.text.size());
    ASSERT_EQ(buffer.Text(), model.now.text);
    EXPECT_EQ(buffer.Cursor(), model.now.cursor);
    EXPECT_EQ(buffer.Anchor(), model.now.anchor);
    EXPECT_EQ(buffer.BeforeGap().size(), buffer.Cursor());
    EXPECT_EQ(buffer.CanUndoNow(), model.hasUndo);
    EXPECT_EQ(clip.Text(), clipModel.now.text);
    EXPECT_EQ(clip.SelectionStart(), clipModel.Start());
    EXPECT_EQ(clip.SelectionEnd(), clipModel.End());
  }

  std::mt19937 random;
  TEditBuffer buffer, clip;
  TModel model, clipModel;
};

TEST(EditorSoakTest, RandomEditsMatchTheModel) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    // A fresh object per seed starts both sides empty.
    EditorSoak(seed).Run(15000);
  }
}

}  // namespace
