// The editor's gap buffer: the text lives in one array with a gap at the
// cursor, so typing and deleting there move no bytes. Every change goes
// through ReplaceRange, which also keeps the single undo record.
#include "framework/editor/edit_buffer.h"

#include "framework/terminal/terminal_restore.h"

#include <cstring>
#include <new>

namespace {

// Keeps text as bytes around a movable gap and answers questions about it in logical offsets,
// which count the text and leave out the gap. Lines, columns and words are found by scanning the
// bytes afresh, so no line table has to be kept in step with edits. An edit checks the size limit,
// secures room, saves the bytes about to vanish, lets the gap swallow them and then writes the new
// text into it. PlaceCursor ties the gap to the cursor, which is why BeforeGap ends exactly there.
// A search selects its match and leaves the cursor behind it, and that is how Replace moves on
// through the text.
bool IsBreakChar(char ch) { return ch == '\r' || ch == '\n'; }

// CP866 capitals for case-insensitive search: Latin, the Cyrillic letters
// and yo.
unsigned char UpCase866(unsigned char ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 0x20;
  // CP866 keeps the small Cyrillic letters in two blocks with pseudographics between them, so each
  // block has its own distance to the capitals: 0xA0 becomes 0x80, while 0xE0 becomes 0x90.
  if (ch >= 0xA0 && ch <= 0xAF) return ch - 0x20;
  if (ch >= 0xE0 && ch <= 0xEF) return ch - 0x50;
  if (ch == 0xF1) return 0xF0;
  return ch;
}

std::size_t NextTabColumn(std::size_t column) {
  // The division rounds down before the 1 is added, so a column already on a stop moves to the
  // next one: 3 gives 8, and 8 gives 16.
  return (column / EditorTabSize + 1) * EditorTabSize;
}

// The first line end of a text decides what Enter inserts.
std::string LineBreakOf(std::string_view text) {
  std::size_t p = text.find_first_of("\r\n");
  // A text without line ends, an empty one included, falls back to CR LF.
  if (p == std::string_view::npos) return "\r\n";
  if (text[p] == '\n') return "\n";
  if (p + 1 < text.size() && text[p + 1] == '\n') return "\r\n";
  return "\r";
}

}  // namespace

bool IsWordChar(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if ((c >= '0' && c <= '9') || c == '_') return true;
  // The bytes left out, 0xB0 to 0xDF, are CP866 box-drawing and shade characters, so they separate
  // words.
  return (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

// ---- gap management ----

std::size_t TEditBuffer::Physical(std::size_t offset) const {
  // With a gap at 5..10, offset 4 is array index 4 and offset 5 is index 10. The comparison is
  // strict because the byte at gapStart belongs to the gap.
  return offset < gapStart ? offset : offset + GapSize();
}

// Needs an offset below Length(); the scanning loops test that bound before they call.
char TEditBuffer::At(std::size_t offset) const { return buffer[Physical(offset)]; }

// The gap moves, and the text changes (ReplaceRange, Undo, SetText), with
// the outside signals held back, so the emergency save never reads the
// text while its parts are in flux.
void TEditBuffer::MoveGap(std::size_t offset) {
  if (offset == gapStart) return;
  TSaveSignalBlock block;
  if (offset < gapStart) {
    std::size_t count = gapStart - offset;
    // With a gap at 5..10 and a target of 2, the three bytes at 2..4 go to 7..9 and the gap
    // becomes 2..7. The two ranges may overlap when the gap is narrow, hence memmove.
    std::memmove(&buffer[gapEnd - count], &buffer[offset], count);
    gapStart -= count;
    gapEnd -= count;
  } else if (offset > gapStart) {
    std::size_t count = offset - gapStart;
    std::memmove(&buffer[gapStart], &buffer[gapEnd], count);
    gapStart += count;
    gapEnd += count;
  }
}

// Makes the gap at least `extra` bytes wide. The array may briefly hold
// more than MaxBufferSize while a replacement is in progress.
bool TEditBuffer::Reserve(std::size_t extra) {
  if (GapSize() >= extra) return true;
  std::size_t length = Length();
  // Doubling keeps repeated growth rare, and the 256 spare bytes matter while the array is small:
  // an empty array asked for 1 byte grows to 257.
  std::size_t wanted = std::max(buffer.size() * 2, length + extra + 256);
  // Growth stops at MaxBufferSize unless the edit itself needs more. A full buffer of 65520 bytes
  // replacing 10 bytes by 10 others gets 65530, since the old bytes are still there when the room
  // is made.
  wanted = std::min(wanted, std::max(MaxBufferSize, length + extra));
  try {
    std::vector<char> grown(wanted);
    std::size_t afterLength = buffer.size() - gapEnd;
    std::copy_n(buffer.begin(), gapStart, grown.begin());
    // The text after the gap stays flush with the end of the array, so all the new room joins the
    // gap and gapStart does not change.
    std::copy_n(buffer.begin() + gapEnd, afterLength, grown.end() - afterLength);
    gapEnd = wanted - afterLength;
    buffer.swap(grown);
  } catch (const std::bad_alloc&) {
    // The allocation comes before any member is touched, so a failure leaves the text and the gap
    // as they were.
    return false;
  }
  return true;
}

// This view and the one from AfterGap point into the array, so they go stale as soon as the gap
// moves or the text changes.
std::string_view TEditBuffer::BeforeGap() const {
  return {buffer.data(), gapStart};
}

std::string_view TEditBuffer::AfterGap() const {
  return {buffer.data() + gapEnd, buffer.size() - gapEnd};
}

std::string TEditBuffer::Text() const {
  std::string text(BeforeGap());
  text += AfterGap();
  return text;
}

std::string TEditBuffer::Slice(std::size_t from, std::size_t to) const {
  std::string text;
  text.reserve(to - from);
  for (std::size_t p = from; p < to; ++p) text += At(p);
  return text;
}

bool TEditBuffer::SetText(std::string_view text) {
  if (text.size() > MaxBufferSize) return false;
  // The gap shrinks to zero as the text nears the limit; Reserve makes room when a later edit
  // needs it.
  std::size_t gap = std::min<std::size_t>(1024, MaxBufferSize - text.size());
  try {
    // The new array is filled completely before the swap, so running out of memory here keeps the
    // old text.
    std::vector<char> fresh(gap + text.size());
    std::copy(text.begin(), text.end(), fresh.begin() + gap);
    TSaveSignalBlock block;
    buffer.swap(fresh);
    gapStart = 0;
    gapEnd = gap;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The cursor goes to 0 together with gapStart, which keeps the gap at the cursor.
  cursor = anchor = desiredColumn = 0;
  lineBreak = LineBreakOf(text);
  undo = TUndoRecord{};
  modified = typingRun = false;
  return true;
}

// ---- lines, columns, words ----

bool TEditBuffer::InsideCrLf(std::size_t offset) const {
  // True only between the CR and the LF of a pair, a spot where the cursor must not rest.
  return offset > 0 && offset < Length() && At(offset - 1) == '\r' &&
         At(offset) == '\n';
}

// Clamps an offset to the text and steps back out of a CR LF pair, so callers may pass positions
// that no longer fit.
std::size_t TEditBuffer::Normalized(std::size_t offset) const {
  offset = std::min(offset, Length());
  return InsideCrLf(offset) ? offset - 1 : offset;
}

std::size_t TEditBuffer::LineStart(std::size_t offset) const {
  offset = std::min(offset, Length());
  while (offset > 0 && !IsBreakChar(At(offset - 1))) --offset;
  return offset;
}

std::size_t TEditBuffer::LineEnd(std::size_t offset) const {
  std::size_t length = Length();
  while (offset < length && !IsBreakChar(At(offset))) ++offset;
  return std::min(offset, length);
}

std::size_t TEditBuffer::NextLineStart(std::size_t offset) const {
  std::size_t end = LineEnd(offset);
  // NextChar steps over CR LF as a whole; adding 1 would leave the LF behind as an extra empty
  // line.
  return end == Length() ? end : NextChar(end);
}

std::size_t TEditBuffer::PrevLineStart(std::size_t offset) const {
  std::size_t start = LineStart(offset);
  // PrevChar steps back over the line break first; without it LineStart would return the same
  // start again.
  return start == 0 ? 0 : LineStart(PrevChar(start));
}

// Text ending in a line break has an empty last line, so "a\n" counts two lines and an empty text
// counts one.
std::size_t TEditBuffer::LineCount() const { return LineIndex(Length()) + 1; }

std::size_t TEditBuffer::LineIndex(std::size_t offset) const {
  std::size_t index = 0;
  for (std::size_t p = 0; LineEnd(p) < Length(); ++index) {
    p = NextLineStart(p);
    // The break skips the ++index of the loop header, so a line that begins past the offset is not
    // counted. In "a\nb", offset 1 gives 0 and offset 2 gives 1.
    if (p > offset) break;
  }
  return index;
}

// An index past the end gives the start of the last line.
std::size_t TEditBuffer::LineOffset(std::size_t lineIndex) const {
  std::size_t p = 0;
  for (; lineIndex > 0 && LineEnd(p) < Length(); --lineIndex) p = NextLineStart(p);
  return p;
}

std::size_t TEditBuffer::Column(std::size_t offset) const {
  std::size_t column = 0;
  // Counting has to begin at the line start because a tab's width depends on the column it starts
  // in: in "abc\tx" the x is at column 8.
  for (std::size_t p = LineStart(offset); p < offset; ++p)
    column = At(p) == '\t' ? NextTabColumn(column) : column + 1;
  return column;
}

std::size_t TEditBuffer::OffsetAtColumn(std::size_t lineStart,
                                        std::size_t column) const {
  std::size_t end = LineEnd(lineStart);
  std::size_t p = lineStart;
  for (std::size_t at = 0; p < end; ++p) {
    at = At(p) == '\t' ? NextTabColumn(at) : at + 1;
    // Stops at the character that covers the column. For a tab at the line start, column 3 gives
    // the tab itself, and column 8 gives the character after it.
    if (at > column) break;
  }
  return p;
}

std::size_t TEditBuffer::NextChar(std::size_t offset) const {
  if (offset >= Length()) return Length();
  return InsideCrLf(offset + 1) ? offset + 2 : offset + 1;
}

std::size_t TEditBuffer::PrevChar(std::size_t offset) const {
  if (offset == 0) return 0;
  return InsideCrLf(offset - 1) ? offset - 2 : offset - 1;
}

// Skips the rest of the current word and then the separators, line breaks included, so the result
// may lie on a later line.
std::size_t TEditBuffer::NextWord(std::size_t offset) const {
  std::size_t length = Length();
  while (offset < length && IsWordChar(At(offset))) ++offset;
  while (offset < length && !IsWordChar(At(offset))) ++offset;
  return offset;
}

// Mirrors NextWord with the order swapped: separators first, then the word, which ends at the
// first letter of that word.
std::size_t TEditBuffer::PrevWord(std::size_t offset) const {
  while (offset > 0 && !IsWordChar(At(offset - 1))) --offset;
  while (offset > 0 && IsWordChar(At(offset - 1))) --offset;
  return offset;
}

// ---- cursor and selection ----

std::string TEditBuffer::SelectedText() const {
  return Slice(SelectionStart(), SelectionEnd());
}

void TEditBuffer::PlaceCursor(std::size_t offset, bool extend) {
  cursor = Normalized(offset);
  // Dropping the selection means making the anchor equal to the cursor; HasSelection compares just
  // these two.
  if (!extend) anchor = cursor;
  MoveGap(cursor);
}

void TEditBuffer::SetCursor(std::size_t offset, bool extend) {
  // Placing the cursor explicitly ends the typing run, so what is typed next becomes an undo step
  // of its own.
  EndTypingRun();
  PlaceCursor(offset, extend);
  desiredColumn = Column(cursor);
}

void TEditBuffer::SetSelection(std::size_t anchorOffset, std::size_t cursorOffset) {
  SetCursor(cursorOffset);
  // Set after SetCursor, which has just pulled the anchor to the cursor.
  anchor = Normalized(anchorOffset);
}

std::size_t TEditBuffer::VerticalTarget(std::size_t lines, bool down) const {
  std::size_t start = LineStart(cursor);
  for (; lines > 0; --lines) {
    // Stops at the first or last line, so a page longer than the text left moves only as far as
    // there are lines.
    if (down ? LineEnd(start) == Length() : start == 0) break;
    start = down ? NextLineStart(start) : PrevLineStart(start);
  }
  return OffsetAtColumn(start, desiredColumn);
}

std::size_t TEditBuffer::MotionTarget(TCursorMotion motion,
                                      std::size_t pageLines) const {
  switch (motion) {
    case TCursorMotion::CharLeft: return PrevChar(cursor);
    case TCursorMotion::CharRight: return NextChar(cursor);
    case TCursorMotion::WordLeft: return PrevWord(cursor);
    case TCursorMotion::WordRight: return NextWord(cursor);
    case TCursorMotion::LineStart: return LineStart(cursor);
    case TCursorMotion::LineEnd: return LineEnd(cursor);
    case TCursorMotion::LineUp: return VerticalTarget(1, false);
    case TCursorMotion::LineDown: return VerticalTarget(1, true);
    case TCursorMotion::PageUp: return VerticalTarget(pageLines, false);
    case TCursorMotion::PageDown: return VerticalTarget(pageLines, true);
    case TCursorMotion::TextStart: return 0;
    case TCursorMotion::TextEnd: return Length();
  }
  return cursor;
}

void TEditBuffer::Move(TCursorMotion motion, bool extend, std::size_t pageLines) {
  bool vertical = motion == TCursorMotion::LineUp || motion == TCursorMotion::LineDown ||
                  motion == TCursorMotion::PageUp || motion == TCursorMotion::PageDown;
  EndTypingRun();
  PlaceCursor(MotionTarget(motion, pageLines), extend);
  // Vertical moves leave desiredColumn alone. From column 20 through a line of 5 characters, the
  // cursor returns to column 20 on the next long line.
  if (!vertical) desiredColumn = Column(cursor);
}

// ---- editing ----

bool TEditBuffer::CanMergeTyping() const {
  return typingRun && undo.valid && !HasSelection() &&
         cursor == undo.start + undo.insertedLength;
}

void TEditBuffer::RecordUndo(std::size_t from, std::size_t to,
                             std::size_t inserted, bool merge) {
  if (!canUndo) {
    // An edit made with undo off makes the old record useless, since its offsets describe the text
    // before that edit.
    undo.valid = false;
  } else if (merge) {
    // In overwrite mode the replaced characters follow one another in the text, so appending them
    // rebuilds the original stretch. The start and the cursor before the run stay those of its
    // first character.
    undo.removed += Slice(from, to);
    undo.insertedLength += inserted;
  } else {
    undo = TUndoRecord{true, from, Slice(from, to), inserted, cursor, anchor};
  }
}

bool TEditBuffer::ReplaceRange(std::size_t from, std::size_t to,
                               std::string_view text, bool merge) {
  // Asked before EndTypingRun clears the flag on which the answer depends.
  bool extendRun = merge && CanMergeTyping();
  // The limit applies to the resulting length, so a full buffer still accepts a replacement that
  // is no longer than what it removes.
  if (Length() - (to - from) + text.size() > MaxBufferSize) return false;
  EndTypingRun();
  if (from == to && text.empty()) return true;
  TSaveSignalBlock block;
  if (!Reserve(text.size())) return false;
  // Must come before the gap moves over the range, because Slice reads the bytes about to vanish
  // and the record keeps the cursor and anchor from before the edit.
  RecordUndo(from, to, text.size(), extendRun);
  MoveGap(to);
  // Pulling gapStart back deletes the range without moving a byte. In "abcdef", replacing 2..4
  // with "X" puts the gap at 4, widens it back to 2, and writes X there, giving "abXef".
  gapStart = from;
  std::copy(text.begin(), text.end(), buffer.begin() + gapStart);
  gapStart += text.size();
  PlaceCursor(gapStart, false);
  desiredColumn = Column(cursor);
  modified = true;
  return true;
}

bool TEditBuffer::InsertChar(char ch) {
  if (IsBreakChar(ch)) return NewLine();
  std::size_t from = SelectionStart(), to = SelectionEnd();
  if (!HasSelection() && overwrite && to < Length() && !IsBreakChar(At(to))) ++to;
  if (!ReplaceRange(from, to, std::string_view(&ch, 1), true)) return false;
  // Set again after each success, since ReplaceRange ends the run; the next character can then
  // join this undo step.
  typingRun = true;
  return true;
}

bool TEditBuffer::NewLine() {
  std::size_t from = SelectionStart();
  std::string text = lineBreak;
  // Stops at the insertion point, so Enter pressed inside the indentation copies only the blanks
  // to the left of it.
  for (std::size_t p = LineStart(from); autoIndent && p < from; ++p) {
    char ch = At(p);
    if (ch != ' ' && ch != '\t') break;
    text += ch;
  }
  if (!ReplaceRange(from, SelectionEnd(), text, true)) return false;
  typingRun = true;
  return true;
}

bool TEditBuffer::InsertText(std::string_view text, bool selectIt) {
  std::size_t from = SelectionStart();
  if (!ReplaceRange(from, SelectionEnd(), text, false)) return false;
  // The cursor already stands behind the new text, so moving the anchor back to its start selects
  // it.
  if (selectIt) anchor = Normalized(from);
  return true;
}

bool TEditBuffer::PasteBurst(std::string_view text) {
  std::string converted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsBreakChar(text[i])) {
      converted += text[i];
      continue;
    }
    converted += lineBreak;
    // Skips the LF of a CR LF pair, which would otherwise yield a second line break.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return InsertText(converted);
}

void TEditBuffer::DeleteSelection() {
  ReplaceRange(SelectionStart(), SelectionEnd(), {}, false);
}

void TEditBuffer::DeleteChar() {
  if (HasSelection()) return DeleteSelection();
  ReplaceRange(cursor, NextChar(cursor), {}, false);
}

void TEditBuffer::Backspace() {
  if (HasSelection()) return DeleteSelection();
  ReplaceRange(PrevChar(cursor), cursor, {}, false);
}

void TEditBuffer::DeleteWord() {
  // Works from the cursor even when there is a selection, which the edit then drops.
  ReplaceRange(cursor, NextWord(cursor), {}, false);
}

void TEditBuffer::DeleteLine() {
  ReplaceRange(LineStart(cursor), NextLineStart(cursor), {}, false);
}

bool TEditBuffer::Undo() {
  if (!CanUndoNow()) return false;
  // Copied because the member is about to be overwritten with the record for redoing.
  TUndoRecord record = undo;
  std::size_t end = record.start + record.insertedLength;
  TSaveSignalBlock block;
  if (!Reserve(record.removed.size())) return false;
  // The reverse record needs the inserted bytes while they are still in the text. After typing
  // "abc" at 5, it holds start 5, removed "abc" and inserted length 0, so a second Undo puts the
  // letters back.
  undo = TUndoRecord{true, record.start, Slice(record.start, end),
                     record.removed.size(), cursor, anchor};
  MoveGap(end);
  gapStart = record.start;
  std::copy(record.removed.begin(), record.removed.end(), buffer.begin() + gapStart);
  gapStart += record.removed.size();
  EndTypingRun();
  PlaceCursor(record.cursorBefore, false);
  // Restored after PlaceCursor, which collapses the selection.
  anchor = record.anchorBefore;
  desiredColumn = Column(cursor);
  modified = true;
  return true;
}

// ---- clipboard ----

bool TEditBuffer::Copy(TEditBuffer& clipboard) const {
  // Nothing to copy counts as success; false is kept for a clipboard that cannot take the text.
  if (&clipboard == this || !HasSelection()) return true;
  return clipboard.InsertText(SelectedText(), true);
}

bool TEditBuffer::Cut(TEditBuffer& clipboard) {
  if (&clipboard == this || !HasSelection()) return true;
  // The text is deleted only once the clipboard holds it.
  if (!Copy(clipboard)) return false;
  DeleteSelection();
  return true;
}

bool TEditBuffer::Paste(const TEditBuffer& clipboard) {
  if (&clipboard == this || !clipboard.HasSelection()) return true;
  return InsertText(clipboard.SelectedText());
}

// ---- find and replace ----

bool TEditBuffer::WholeWordAt(std::size_t from, std::size_t to) const {
  // Either end of the text counts as a word boundary, and testing for it first keeps At within
  // range.
  return (from == 0 || !IsWordChar(At(from - 1))) &&
         (to == Length() || !IsWordChar(At(to)));
}

bool TEditBuffer::MatchesAt(std::size_t offset, std::string_view what,
                            std::uint16_t options) const {
  bool exact = options & efCaseSensitive;
  for (std::size_t i = 0; i < what.size(); ++i) {
    auto a = static_cast<unsigned char>(At(offset + i));
    auto b = static_cast<unsigned char>(what[i]);
    if (exact ? a != b : UpCase866(a) != UpCase866(b)) return false;
  }
  // The whole-word test runs last, after the bytes have matched.
  return !(options & efWholeWordsOnly) || WholeWordAt(offset, offset + what.size());
}

std::size_t TEditBuffer::FindForward(std::string_view what,
                                     std::uint16_t options) const {
  // Comparing the sum with the length keeps MatchesAt inside the text and also copes with a
  // pattern longer than the text.
  for (std::size_t p = cursor; p + what.size() <= Length(); ++p)
    if (MatchesAt(p, what, options)) return p;
  return std::string_view::npos;
}

bool TEditBuffer::Find(std::string_view what, std::uint16_t options) {
  // An empty pattern would match at every position without advancing, and Replace would never
  // finish.
  if (what.empty()) return false;
  std::size_t at = FindForward(what, options);
  if (at == std::string_view::npos) return false;
  SetSelection(at, at + what.size());
  return true;
}

TReplaceOutcome TEditBuffer::Replace(std::string_view what, std::string_view with,
                                     std::uint16_t options,
                                     const std::function<TReplaceAnswer()>& ask) {
  TReplaceOutcome outcome;
  // Each round resumes behind the previous match or its replacement, so inserted text is not
  // searched again: replacing "a" with "aa" ends.
  while (Find(what, options)) {
    // Counted before the question is asked, so a refused match still tells the caller that
    // something was found.
    ++outcome.found;
    TReplaceAnswer answer = TReplaceAnswer::Yes;
    if ((options & efPromptOnReplace) && ask) answer = ask();
    if (answer == TReplaceAnswer::Cancel) break;
    if (answer == TReplaceAnswer::Yes) {
      // Find left the match selected, so inserting replaces it. Each insertion is an edit of its
      // own, and one Undo takes back only the last.
      if (!InsertText(with)) {
        outcome.outOfMemory = true;
        break;
      }
      ++outcome.replaced;
    }
    if (!(options & efReplaceAll)) break;
  }
  return outcome;
}
