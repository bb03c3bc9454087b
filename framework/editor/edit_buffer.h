// The editor's text model: a gap buffer of CP866 bytes with a cursor, a
// selection, one level of undo, clipboard exchange and find/replace. It
// draws nothing; TEditor shows it and maps keys onto it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Options of the find and replace records.
enum : std::uint16_t {
  efCaseSensitive = 0x0001,
  efWholeWordsOnly = 0x0002,
  efPromptOnReplace = 0x0004,
  efReplaceAll = 0x0008,
};

enum class TCursorMotion : std::uint8_t {
  CharLeft, CharRight, WordLeft, WordRight, LineStart, LineEnd,
  LineUp, LineDown, PageUp, PageDown, TextStart, TextEnd,
};

enum class TReplaceAnswer : std::uint8_t { Yes, No, Cancel };

struct TReplaceOutcome {
  int found = 0;       // matches met (prompted or replaced)
  int replaced = 0;
  bool outOfMemory = false;
};

/// True for the bytes that make up words: Latin letters, digits, '_' and
/// the CP866 Cyrillic letters.
bool IsWordChar(char ch);

/// Tab stops of the editor's display, every 8 columns.
inline constexpr std::size_t EditorTabSize = 8;

class TEditBuffer {
 public:
  /// The most text one buffer holds; edits that would pass it fail.
  static constexpr std::size_t MaxBufferSize = 65520;

  // ---- text ----
  std::size_t Length() const { return buffer.size() - GapSize(); }
  char At(std::size_t offset) const;
  std::string Text() const;
  std::string Slice(std::size_t from, std::size_t to) const;
  /// The text in two parts, the bytes before the gap and after it; the gap
  /// sits at the cursor, so the first part is as long as the cursor offset.
  std::string_view BeforeGap() const;
  std::string_view AfterGap() const;
  /// Replaces everything (a load): cursor to the start, no undo, not
  /// modified. False, and nothing changed, when the text is too long.
  bool SetText(std::string_view text);
  /// What Enter and pasted line ends insert: CR LF, or LF alone when the
  /// loaded text used bare LF line ends.
  std::string_view LineBreak() const { return lineBreak; }

  // ---- lines and columns (0-based; columns are display columns) ----
  /// Line ends are CR LF, a bare LF or a bare CR.
  std::size_t LineStart(std::size_t offset) const;
  /// Offset of the line end (before its CR/LF) of the line holding offset.
  std::size_t LineEnd(std::size_t offset) const;
  /// Start of the next line, or Length() on the last line.
  std::size_t NextLineStart(std::size_t offset) const;
  std::size_t PrevLineStart(std::size_t offset) const;
  std::size_t LineCount() const;
  std::size_t LineIndex(std::size_t offset) const;
  std::size_t LineOffset(std::size_t lineIndex) const;
  std::size_t Column(std::size_t offset) const;
  /// Offset in the line starting at lineStart nearest to the left of the
  /// display column (the line end when the line is shorter).
  std::size_t OffsetAtColumn(std::size_t lineStart, std::size_t column) const;
  std::size_t NextChar(std::size_t offset) const;  // CR LF counts as one
  std::size_t PrevChar(std::size_t offset) const;
  std::size_t NextWord(std::size_t offset) const;
  std::size_t PrevWord(std::size_t offset) const;

  // ---- cursor and selection ----
  std::size_t Cursor() const { return cursor; }
  std::size_t Anchor() const { return anchor; }
  std::size_t SelectionStart() const { return std::min(anchor, cursor); }
  std::size_t SelectionEnd() const { return std::max(anchor, cursor); }
  bool HasSelection() const { return anchor != cursor; }
  std::string SelectedText() const;
  /// Moves the cursor; with `extend` the anchor stays, so the selection
  /// grows or shrinks, otherwise the selection is dropped.
  void SetCursor(std::size_t offset, bool extend = false);
  void SetSelection(std::size_t anchorOffset, std::size_t cursorOffset);
  /// Cursor motions; LineUp/LineDown/PageUp/PageDown keep the column the
  /// cursor had before the first vertical move.
  void Move(TCursorMotion motion, bool extend = false, std::size_t pageLines = 1);

  // ---- editing: every edit returns false, changing nothing, when the
  // text would grow past MaxBufferSize ----
  /// A typed character: replaces the selection, or overwrites the character
  /// under the cursor in overwrite mode (never a line end). Consecutive
  /// typed characters form one undo step.
  bool InsertChar(char ch);
  /// Inserts text at the cursor in place of the selection; line ends are
  /// kept as given. With selectIt the inserted text becomes the selection.
  bool InsertText(std::string_view text, bool selectIt = false);
  /// Enter: a line break, then (with autoIndent) the blanks that begin the
  /// current line up to the cursor.
  bool NewLine();
  /// A pasted burst: one undo step, any CR LF / CR / LF becomes LineBreak(),
  /// no indentation added.
  bool PasteBurst(std::string_view text);
  void DeleteChar();       // the selection, or the character at the cursor
  void Backspace();        // the selection, or the character before it
  void DeleteWord();       // from the cursor to the start of the next word
  void DeleteLine();       // the cursor's line with its line end
  void DeleteSelection();
  /// Undoes the last edit, restoring text, cursor and selection; undoing
  /// again redoes it. False when there is nothing to undo.
  bool Undo();
  bool CanUndoNow() const { return canUndo && undo.valid; }

  // ---- clipboard: the clipboard is another buffer; the text handed to
  // it is inserted at its cursor and selected, and paste takes its
  // selection ----
  bool Cut(TEditBuffer& clipboard);
  bool Copy(TEditBuffer& clipboard) const;
  bool Paste(const TEditBuffer& clipboard);
  void Clear() { DeleteSelection(); }

  // ---- find and replace ----
  /// Searches forward from the cursor; a match becomes the selection.
  bool Find(std::string_view what, std::uint16_t options);
  /// Replaces the next match, or every match from the cursor on with
  /// efReplaceAll; with efPromptOnReplace `ask` decides each one while the
  /// match is selected.
  TReplaceOutcome Replace(std::string_view what, std::string_view with,
                          std::uint16_t options,
                          const std::function<TReplaceAnswer()>& ask = {});

  // ---- settings and state ----
  bool overwrite = false;
  bool autoIndent = false;
  bool canUndo = true;
  bool modified = false;

 private:
  struct TUndoRecord {
    bool valid = false;
    std::size_t start = 0;
    std::string removed;
    std::size_t insertedLength = 0;
    std::size_t cursorBefore = 0;
    std::size_t anchorBefore = 0;
  };

  std::size_t GapSize() const { return gapEnd - gapStart; }
  std::size_t Physical(std::size_t offset) const;
  void MoveGap(std::size_t offset);
  bool Reserve(std::size_t extra);
  bool InsideCrLf(std::size_t offset) const;
  std::size_t Normalized(std::size_t offset) const;
  std::size_t FindForward(std::string_view what, std::uint16_t options) const;
  bool MatchesAt(std::size_t offset, std::string_view what,
                 std::uint16_t options) const;
  bool WholeWordAt(std::size_t from, std::size_t to) const;
  /// The one primitive that changes text: [from, to) becomes `text`, the
  /// cursor ends after it; `merge` extends the current typing run.
  bool ReplaceRange(std::size_t from, std::size_t to, std::string_view text,
                    bool merge);
  void RecordUndo(std::size_t from, std::size_t to, std::size_t inserted,
                  bool merge);
  bool CanMergeTyping() const;
  void EndTypingRun() { typingRun = false; }
  void PlaceCursor(std::size_t offset, bool extend);
  std::size_t VerticalTarget(std::size_t lines, bool down) const;
  std::size_t MotionTarget(TCursorMotion motion, std::size_t pageLines) const;

  std::vector<char> buffer;
  std::size_t gapStart = 0;
  std::size_t gapEnd = 0;
  std::size_t cursor = 0;
  std::size_t anchor = 0;
  std::size_t desiredColumn = 0;  // kept across vertical moves
  bool typingRun = false;
  std::string lineBreak = "\r\n";
  TUndoRecord undo;
};
