// Fuzzes the editor's text model: the bytes are a script of typing, motions,
// deletions, clipboard, undo, find and replace against a TEditBuffer and a
// plain-string model of the same rules; any difference aborts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/editor/edit_buffer.h"

namespace {

// The script's bytes, read front to back; zeros once used up.
struct TScript {
  const std::uint8_t* data;
  std::size_t size;
  // Counts size down with the read, so once it reaches zero further reads give 0 without touching
  // data.
  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  // The first byte picks the length modulo most + 1, so with most = 31 a byte of 40 asks for 8
  // characters. The text comes out shorter when the script ends early, or when lineBreaks is false
  // and dropped CR or LF bytes have used up their turns.
  std::string Text(std::size_t most, bool lineBreaks = true) {
    std::string text;
    for (std::size_t n = Byte() % (most + 1); n > 0 && size > 0; --n) {
      char ch = static_cast<char>(Byte());
      if (lineBreaks || (ch != '\r' && ch != '\n')) text += ch;
    }
    return text;
  }
};

// Traps directly instead of using assert, so the checks stay in builds that define NDEBUG.
void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool IsBreak(char ch) { return ch == '\r' || ch == '\n'; }

// Latin letters, digits, '_' and the CP866 Cyrillic letters.
bool IsWordByte(char ch) {
  auto c = static_cast<unsigned char>(ch);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

// Upper-cases a byte for comparison. CP866 keeps its small Cyrillic letters in two runs, so 0xA0
// goes to 0x80 but 0xE0 goes to 0x90.
unsigned char Folded(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xA0 && c <= 0xAF) return c - 0x20;
  if (c >= 0xE0 && c <= 0xEF) return c - 0x50;
  return c == 0xF1 ? 0xF0 : c;
}

// The editing rules on a std::string: CR LF is one character, a position
// never sits inside one, one undo level (undoing again redoes), typed
// characters in a row are one undo step.
struct TModel {
  // Text and both selection ends are saved together, so undo brings back the selection along with
  // the characters.
  struct TState {
    std::string text;
    std::size_t cursor = 0, anchor = 0;
  };
  TState now;
  TState undone;
  bool undoValid = false;
  bool typing = false;
  // Where the last edit's text ended, before normalising. Typing joins the current undo step only
  // while the cursor still stands here.
  std::size_t runEnd = 0;
  // The column that vertical motions aim for. They leave it unchanged, so passing over a short
  // line does not lose it.
  std::size_t desired = 0;
  bool modified = false;
  bool overwrite = false, autoIndent = false;
  std::string lineBreak = "\r\n";

  std::string& t() { return now.text; }
  std::size_t Len() const { return now.text.size(); }
  std::size_t SelStart() const { return std::min(now.cursor, now.anchor); }
  std::size_t SelEnd() const { return std::max(now.cursor, now.anchor); }
  std::string Selected() const { return now.text.substr(SelStart(), SelEnd() - SelStart()); }

  bool CrLfAt(std::size_t p) const {
    return p + 1 < Len() && now.text[p] == '\r' && now.text[p + 1] == '\n';
  }
  // Clamps to the text, then steps back out of a CR LF pair: in "a\r\nb" position 2 becomes 1.
  std::size_t Normalize(std::size_t p) const {
    p = std::min(p, Len());
    return p > 0 && CrLfAt(p - 1) ? p - 1 : p;
  }
  std::size_t NextChar(std::size_t p) const { return p >= Len() ? Len() : CrLfAt(p) ? p + 2 : p + 1; }
  // Position 1 has no room for a pair before it, hence the p >= 2 test ahead of the subtraction.
  // In "a\r\nb" position 3 goes back to 1.
  std::size_t PrevChar(std::size_t p) const { return p == 0 ? 0 : p >= 2 && CrLfAt(p - 2) ? p - 2 : p - 1; }
  std::size_t LineStart(std::size_t p) const {
    while (p > 0 && !IsBreak(now.text[p - 1])) --p;
    return p;
  }
  std::size_t LineEnd(std::size_t p) const {
    while (p < Len() && !IsBreak(now.text[p])) ++p;
    return p;
  }
  // On the last line this gives Len(), which is no line start unless that line is empty; Vertical
  // tests for the last line before calling it.
  std::size_t NextLineStart(std::size_t p) const {
    std::size_t end = LineEnd(p);
    return end == Len() ? end : NextChar(end);
  }
  std::size_t PrevLineStart(std::size_t p) const {
    std::size_t start = LineStart(p);
    return start == 0 ? 0 : LineStart(PrevChar(start));
  }
  // Zero-based screen column with tab stops every 8: a tab met at column 3 leads to (3 / 8 + 1) *
  // 8 = 8, one met at column 8 leads to 16.
  std::size_t Column(std::size_t p) const {
    std::size_t column = 0;
    for (std::size_t q = LineStart(p); q < p; ++q)
      column = now.text[q] == '\t' ? (column / 8 + 1) * 8 : column + 1;
    return column;
  }
  // Stops before the character whose right edge would pass the wanted column. In "a\tb" column 5
  // lands before the tab, which spans columns 1 to 8; a line that is too short gives its end.
  std::size_t AtColumn(std::size_t start, std::size_t column) const {
    std::size_t p = start, at = 0, end = LineEnd(start);
    for (; p < end; ++p) {
      at = now.text[p] == '\t' ? (at / 8 + 1) * 8 : at + 1;
      if (at > column) break;
    }
    return p;
  }
  // Empty text is one line, and a break at the very end opens another. Stepping by NextChar makes
  // CR LF count once.
  std::size_t LineCount() const {
    std::size_t lines = 1;
    for (std::size_t p = 0; p < Len(); p = NextChar(p)) lines += IsBreak(now.text[p]);
    return lines;
  }
  std::size_t LineIndex(std::size_t offset) const {
    std::size_t lines = 0;
    for (std::size_t p = 0; p < offset && p < Len(); p = NextChar(p)) lines += IsBreak(now.text[p]);
    return lines;
  }

  // Needs the text already in its new form, because Normalize looks at the characters around p.
  void Place(std::size_t p, bool extend) {
    now.cursor = Normalize(p);
    if (!extend) now.anchor = now.cursor;
  }
  void SetCursor(std::size_t p, bool extend = false) {
    typing = false;
    Place(p, extend);
    desired = Column(now.cursor);
  }
  // The edits that can be undone go through here. It needs from <= to <= Len(), or the size sum
  // would wrap. A refused edit changes nothing, not even the typing run; an empty one ends the run
  // but leaves the undo state and the modified flag alone.
  bool Edit(std::size_t from, std::size_t to, std::string_view text, bool merge) {
    // Worked out before typing is cleared below. The run goes on only if no selection is open and
    // the cursor has not left the end of the previous edit.
    bool extendRun = merge && typing && undoValid && now.cursor == now.anchor && now.cursor == runEnd;
    if (Len() - (to - from) + text.size() > TEditBuffer::MaxBufferSize) return false;
    typing = false;
    if (from == to && text.empty()) return true;
    // While a run goes on, undone keeps the state from before its first character, so typing "abc"
    // is taken back by one undo.
    if (!extendRun) {
      undone = now;
      undoValid = true;
    }
    t().replace(from, to - from, text);
    runEnd = from + text.size();
    // If the new text ends in CR and an LF follows, the cursor steps back before the pair. It then
    // differs from runEnd, and the next typed character starts a new undo step.
    Place(runEnd, false);
    desired = Column(now.cursor);
    modified = true;
    return true;
  }
  bool Type(char ch) {
    if (IsBreak(ch)) return NewLine();
    std::size_t from = SelStart(), to = SelEnd();
    // Overwriting takes in one character to the right, but not a line break or the end of the
    // text, so lines are not joined by typing over their ends.
    if (from == to && overwrite && to < Len() && !IsBreak(now.text[to])) ++to;
    if (!Edit(from, to, std::string_view(&ch, 1), true)) return false;
    // Set after Edit, which has just cleared it.
    return typing = true;
  }
  bool NewLine() {
    std::string text = lineBreak;
    // Copies the blanks that lead the line where the selection starts, and only those before the
    // selection: with the cursor after the first of two tabs, one tab is copied.
    for (std::size_t p = LineStart(SelStart()); autoIndent && p < SelStart(); ++p) {
      if (now.text[p] != ' ' && now.text[p] != '\t') break;
      text += now.text[p];
    }
    if (!Edit(SelStart(), SelEnd(), text, true)) return false;
    return typing = true;
  }
  // Replaces the selection, so empty text deletes it. The start is read first because Edit
  // collapses the selection.
  bool Insert(std::string_view text, bool selectIt = false) {
    std::size_t from = SelStart();
    if (!Edit(from, SelEnd(), text, false)) return false;
    // Inserting an LF right after a CR makes a pair around from, so the anchor has to be
    // normalised too.
    if (selectIt) now.anchor = Normalize(from);
    return true;
  }
  bool Load(std::string_view text) {
    if (text.size() > TEditBuffer::MaxBufferSize) return false;
    // The text must be in place before CrLfAt below, which reads now.text and not the argument.
    now = TState{std::string(text), 0, 0};
    std::size_t p = text.find_first_of("\r\n");
    lineBreak = p == std::string_view::npos || CrLfAt(p) ? "\r\n" : text[p] == '\n' ? "\n" : "\r";
    undoValid = typing = modified = false;
    desired = 0;
    return true;
  }
  // Swapping keeps the state being left, so a second undo returns to it. The text counts as
  // modified even when undo brings back what was loaded.
  bool Undo() {
    if (!undoValid) return false;
    std::swap(now, undone);
    now.cursor = Normalize(now.cursor);
    typing = false;
    desired = Column(now.cursor);
    modified = true;
    return true;
  }
  // Goes past the rest of the word and then past what separates it from the next: in "ab, cd"
  // position 0 leads to 4. CR and LF are both non-word bytes, so it cannot stop between them.
  std::size_t NextWord(std::size_t p) const {
    while (p < Len() && IsWordByte(now.text[p])) ++p;
    while (p < Len() && !IsWordByte(now.text[p])) ++p;
    return p;
  }
  std::size_t PrevWord(std::size_t p) const {
    while (p > 0 && !IsWordByte(now.text[p - 1])) --p;
    while (p > 0 && IsWordByte(now.text[p - 1])) --p;
    return p;
  }
  // Walks line starts and stops early at the first or last line. The column is applied even if no
  // line was crossed, so the cursor may still move within its line.
  std::size_t Vertical(std::size_t lines, bool down) const {
    std::size_t start = LineStart(now.cursor);
    for (; lines > 0; --lines) {
      if (down ? LineEnd(start) == Len() : start == 0) break;
      start = down ? NextLineStart(start) : PrevLineStart(start);
    }
    return AtColumn(start, desired);
  }
  void Move(TCursorMotion motion, bool extend, std::size_t page) {
    std::size_t c = now.cursor, target = c;
    bool vertical = false;
    switch (motion) {
      case TCursorMotion::CharLeft: target = PrevChar(c); break;
      case TCursorMotion::CharRight: target = NextChar(c); break;
      case TCursorMotion::WordLeft: target = PrevWord(c); break;
      case TCursorMotion::WordRight: target = NextWord(c); break;
      case TCursorMotion::LineStart: target = LineStart(c); break;
      case TCursorMotion::LineEnd: target = LineEnd(c); break;
      case TCursorMotion::LineUp: target = Vertical(1, false), vertical = true; break;
      case TCursorMotion::LineDown: target = Vertical(1, true), vertical = true; break;
      case TCursorMotion::PageUp: target = Vertical(page, false), vertical = true; break;
      case TCursorMotion::PageDown: target = Vertical(page, true), vertical = true; break;
      case TCursorMotion::TextStart: target = 0; break;
      case TCursorMotion::TextEnd: target = Len(); break;
    }
    typing = false;
    Place(target, extend);
    if (!vertical) desired = Column(now.cursor);
  }
  // The caller must make sure that p + what.size() lies within the text. For whole words the two
  // neighbouring bytes are tested, and the text's edges count as word boundaries.
  bool MatchesAt(std::size_t p, std::string_view what, std::uint16_t options) const {
    for (std::size_t i = 0; i < what.size(); ++i) {
      char a = now.text[p + i], b = what[i];
      if ((options & efCaseSensitive) ? a != b : Folded(a) != Folded(b)) return false;
    }
    std::size_t end = p + what.size();
    return !(options & efWholeWordsOnly) ||
           ((p == 0 || !IsWordByte(now.text[p - 1])) && (end == Len() || !IsWordByte(now.text[end])));
  }
  // Searches forward from the cursor without wrapping and selects the match with the cursor at its
  // end, so a repeated search goes on behind it. A failed search leaves the selection and the
  // typing run as they were.
  bool Find(std::string_view what, std::uint16_t options) {
    if (what.empty()) return false;
    for (std::size_t p = now.cursor; p + what.size() <= Len(); ++p) {
      if (!MatchesAt(p, what, options)) continue;
      SetCursor(p + what.size());
      // Comes after SetCursor, which pulls the anchor to the cursor.
      now.anchor = Normalize(p);
      return true;
    }
    return false;
  }
};

void Compare(const TEditBuffer& buffer, const TModel& model, bool wholeText) {
  Check(buffer.Length() == model.Len());
  Check(buffer.BeforeGap().size() == buffer.Cursor());
  Check(!wholeText || buffer.Text() == model.now.text);
  Check(buffer.Cursor() == model.now.cursor);
  Check(buffer.Anchor() == model.now.anchor);
  Check(buffer.modified == model.modified);
  Check(buffer.CanUndoNow() == model.undoValid);
}

// The costlier line queries, checked now and then.
void CompareLines(const TEditBuffer& buffer, const TModel& model) {
  Check(buffer.LineCount() == model.LineCount());
  Check(buffer.LineIndex(buffer.Cursor()) == model.LineIndex(model.now.cursor));
  Check(buffer.Column(buffer.Cursor()) == model.Column(model.now.cursor));
  Check(buffer.LineStart(buffer.Cursor()) == model.LineStart(model.now.cursor));
}

// Pairs buffer with model and clipboard with clip; a step must apply the same change to both sides
// of a pair before the next comparison.
struct TSession {
  TEditBuffer buffer, clipboard;
  TModel model, clip;
  TScript script;

  void Step(std::uint8_t op) {
    switch (op % 20) {
      case 0: { char ch = static_cast<char>(script.Byte()); Check(buffer.InsertChar(ch) == model.Type(ch)); break; }
      case 1: { std::string s = script.Text(31); Check(buffer.InsertText(s) == model.Insert(s)); break; }
      case 2: {  // a block of up to 4 KiB, so that a few reach the size limit
        // The length runs from 64 to 4096 bytes, all of one value.
        std::string s(std::size_t(script.Byte() % 64 + 1) * 64, static_cast<char>(script.Byte()));
        Check(buffer.InsertText(s, true) == model.Insert(s, true));
        break;
      }
      case 3: Check(buffer.NewLine() == model.NewLine()); break;
      case 4: {
        std::string s = script.Text(31), converted;
        for (std::size_t i = 0; i < s.size(); ++i) {
          if (!IsBreak(s[i])) { converted += s[i]; continue; }
          converted += model.lineBreak;
          // CR LF in the burst becomes one break, so the LF is skipped here; a lone CR or LF
          // becomes one as well.
          if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        }
        Check(buffer.PasteBurst(s) == model.Insert(converted));
        break;
      }
      // With a selection only the selection goes. At the end of the text the range is empty, and
      // Edit just ends the typing run.
      case 5: buffer.DeleteChar(); model.SelStart() != model.SelEnd() ? void(model.Insert({})) : void(model.Edit(model.now.cursor, model.NextChar(model.now.cursor), {}, false)); break;
      case 6: buffer.Backspace(); model.SelStart() != model.SelEnd() ? void(model.Insert({})) : void(model.Edit(model.PrevChar(model.now.cursor), model.now.cursor, {}, false)); break;
      // The range starts at the cursor even when there is a selection, which Edit then collapses.
      case 7: buffer.DeleteWord(); model.Edit(model.now.cursor, model.NextWord(model.now.cursor), {}, false); break;
      case 8: buffer.DeleteLine(); model.Edit(model.LineStart(model.now.cursor), model.NextLineStart(model.now.cursor), {}, false); break;
      case 9: {
        // One byte carries both choices: 0x85 is 133, so the motion is 133 % 12 = 1 and the top
        // bit asks to extend the selection.
        std::uint8_t how = script.Byte();
        auto motion = static_cast<TCursorMotion>(how % 12);
        std::size_t page = 1 + script.Byte() % 30;
        buffer.Move(motion, how & 0x80, page);
        model.Move(motion, how & 0x80, page);
        break;
      }
      case 10: {
        // The remainder reaches Len() + 1, one past the last valid position, so that clamping is
        // tried as well.
        std::size_t at = (std::size_t(script.Byte()) << 8 | script.Byte()) % (model.Len() + 2);
        bool extend = at & 1;
        buffer.SetCursor(at, extend);
        model.SetCursor(at, extend);
        break;
      }
      case 11: Check(buffer.Undo() == model.Undo()); break;
      case 12: Cut(); break;
      case 13: Copy(); break;
      case 14: {
        // With nothing selected in the clipboard, pasting succeeds and leaves the text and the
        // selection alone.
        bool result = clip.SelStart() == clip.SelEnd() || model.Insert(clip.Selected());
        Check(buffer.Paste(clipboard) == result);
        break;
      }
      case 15: {
        std::string what = script.Text(6, false);
        std::uint16_t options = script.Byte() & (efCaseSensitive | efWholeWordsOnly);
        Check(buffer.Find(what, options) == model.Find(what, options));
        break;
      }
      case 16: Replace(); break;
      case 17: buffer.overwrite = model.overwrite = !model.overwrite; break;
      case 18: buffer.autoIndent = model.autoIndent = !model.autoIndent; break;
      case 19: {
        std::string s = script.Text(255);
        Check(buffer.SetText(s) == model.Load(s));
        break;
      }
    }
  }

  // The copy is left selected in clip, so the next one replaces it instead of being added to it.
  // Copying without a selection succeeds and keeps the old contents.
  bool CopyToModel() {
    return model.SelStart() == model.SelEnd() || clip.Insert(model.Selected(), true);
  }
  void Copy() { Check(buffer.Copy(clipboard) == CopyToModel()); }
  void Cut() {
    bool hadSelection = model.SelStart() != model.SelEnd();
    bool copied = CopyToModel();
    // The text is removed only after the copy has succeeded; a clipboard that refuses it leaves
    // the selection in place.
    if (hadSelection && copied) model.Insert({});
    Check(buffer.Cut(clipboard) == copied);
  }
  void Replace() {
    std::string what = script.Text(4, false), with = script.Text(8);
    std::uint16_t options = script.Byte() & (efCaseSensitive | efWholeWordsOnly |
                                             efPromptOnReplace | efReplaceAll);
    std::string answers = script.Text(8);
    std::size_t asked = 0;
    auto answer = [&] {
      // Runs out with Cancel, so a prompt can never go round forever.
      char a = asked < answers.size() ? answers[asked++] : 2;
      return static_cast<TReplaceAnswer>(static_cast<unsigned char>(a) % 3);
    };
    TReplaceOutcome outcome = buffer.Replace(what, with, options, answer);
    // Rewinds the answers so that the model hears the same ones as the buffer did.
    asked = 0;
    int found = 0, replaced = 0;
    bool full = false;
    // Insert leaves the cursor behind the replacement, so new text is not searched again:
    // replacing "a" by "aa" throughout "aaa" finds 3 matches and ends.
    while (model.Find(what, options)) {
      // Counted before the answer, so a match that is cancelled, declined or too large to replace
      // is found but not replaced.
      ++found;
      TReplaceAnswer a = (options & efPromptOnReplace) ? answer() : TReplaceAnswer::Yes;
      if (a == TReplaceAnswer::Cancel) break;
      if (a == TReplaceAnswer::Yes) {
        if (!model.Insert(with)) { full = true; break; }
        ++replaced;
      }
      if (!(options & efReplaceAll)) break;
    }
    Check(outcome.found == found && outcome.replaced == replaced && outcome.outOfMemory == full);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TSession session{{}, {}, {}, {}, {data, size}};
  // Each round reads at least the operation byte, so the loop ends with the script.
  for (int step = 0; session.script.size > 0; ++step) {
    session.Step(session.script.Byte());
    // The whole text and the line queries cost a pass over the text each,
    // so they are compared every few steps and at the end.
    Compare(session.buffer, session.model, step % 8 == 0);
    Compare(session.clipboard, session.clip, step % 8 == 0);
    if (step % 16 == 0) CompareLines(session.buffer, session.model);
  }
  Compare(session.buffer, session.model, true);
  Compare(session.clipboard, session.clip, true);
  CompareLines(session.buffer, session.model);
  return 0;
}
