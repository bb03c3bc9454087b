// The plain text screen the run screen draws on, outside the framework's
// views: an 80 x 25 colour text area (centred in a larger terminal) with a
// cursor, coloured writes, and keys read one byte at a time. A smaller
// terminal shows the part of the area around the cursor, and the area's
// last row (the prompt) on its own last row.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

#include "framework/terminal/terminal.h"

class TTextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  explicit TTextScreen(Terminal& terminal) : terminal_(terminal) {}

  /// Switches to the 80 x 25 colour text area: the whole terminal goes
  /// black, colours become light grey on black, the cursor goes to 1,1.
  void SetTextMode();
  /// Fills the area with blanks in the current colours; cursor to 1,1.
  void ClearScreen();
  /// Moves the cursor to a 1-based column and row of the area; positions
  /// outside it are ignored.
  void GotoXY(int column, int row);
  /// Colours (0-15) for the following writes.
  void SetTextColors(int foreground, int background);
  /// Writes CP866 text at the cursor and moves the cursor past it; text
  /// runs on into the next row and stops at the end of the area.
  void Write(std::string_view text);
  void WriteNumber(long value);
  /// The next key byte: a character gives its CP866 code, an extended key
  /// 0 and then, at the next call, its scan code. Resizes repaint the area,
  /// mouse reports are skipped, pasted text counts as typed. When input
  /// ends (a closed terminal, an exhausted test script) it gives Esc.
  int ReadKey();
  /// Makes everything written visible, with the cursor in place; on a
  /// terminal smaller than the area the view first moves, as little as it
  /// can, to bring the cursor into it.
  void Flush();

 private:
  void PutCell(int column, int row, std::uint8_t ch);
  void PlaceCursor();
  void Repaint();
  void PlaceArea();
  bool FollowCursor();
  int PromptOrigin() const;
  bool PromptPinned() const;
  bool TerminalPlace(int column, int row, int& x, int& y) const;

  Terminal& terminal_;
  std::array<TScreenCell, kColumns * kRows> cells_{};
  std::uint8_t attr_ = 0x07;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  // Terminal column and row of the area's column 1 and row 1 (negative
  // when the terminal shows a part from further right or down), and the
  // column origin of the last row while it is pinned.
  int originX_ = 0;
  int originY_ = 0;
  int promptOriginX_ = 0;
  std::deque<std::uint8_t> pendingBytes_;  // scan codes and pasted text
};
