// Text screen over a Terminal. It keeps its own copy of the area so that a
// resize in the middle of a run can put the picture back, re-centred, and
// so that a terminal smaller than the area can show the part around the
// cursor, with the area's last row pinned to the terminal's last row.
#include "screen/text_screen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr std::uint8_t kEsc = 27;
}

void TTextScreen::SetTextMode() {
  attr_ = 0x07;
  cells_.fill(TScreenCell{' ', attr_});
  cursorColumn_ = cursorRow_ = 1;
  PlaceArea();
  Repaint();
  terminal_.ShowCursor(true);
}

void TTextScreen::ClearScreen() {
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) PutCell(column, row, ' ');
  GotoXY(1, 1);
}

void TTextScreen::GotoXY(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  cursorColumn_ = column;
  cursorRow_ = row;
  PlaceCursor();
}

void TTextScreen::SetTextColors(int foreground, int background) {
  attr_ = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

void TTextScreen::Write(std::string_view text) {
  for (char c : text) {
    if (cursorRow_ > kRows) break;
    PutCell(cursorColumn_, cursorRow_, static_cast<std::uint8_t>(c));
    if (++cursorColumn_ > kColumns) {
      cursorColumn_ = 1;
      ++cursorRow_;
    }
  }
  if (cursorRow_ > kRows) {  // the last cell was written: stay on it
    cursorColumn_ = kColumns;
    cursorRow_ = kRows;
  }
  PlaceCursor();
}

void TTextScreen::WriteNumber(long value) { Write(std::to_string(value)); }

int TTextScreen::ReadKey() {
  while (pendingBytes_.empty()) {
    Flush();
    TTerminalInput input;
    if (!terminal_.ReadInput(input, -1)) return kEsc;
    switch (input.kind) {
      case TTerminalInput::Kind::Key:
        if (input.keyCode == 0) break;
        if ((input.keyCode & 0xFF) != 0) {
          pendingBytes_.push_back(input.keyCode & 0xFF);
        } else {
          pendingBytes_.push_back(0);
          pendingBytes_.push_back(input.keyCode >> 8);
        }
        break;
      case TTerminalInput::Kind::Paste:
        pendingBytes_.insert(pendingBytes_.end(), input.text.begin(), input.text.end());
        break;
      case TTerminalInput::Kind::Resize:
        PlaceArea();
        FollowCursor();
        Repaint();
        break;
      default:
        break;
    }
  }
  const std::uint8_t byte = pendingBytes_.front();
  pendingBytes_.pop_front();
  return byte;
}

void TTextScreen::Flush() {
  if (FollowCursor()) Repaint();
  PlaceCursor();
  terminal_.Flush();
}

void TTextScreen::PutCell(int column, int row, std::uint8_t ch) {
  TScreenCell& cell = cells_[(row - 1) * kColumns + (column - 1)];
  cell = {ch, attr_};
  int x = 0;
  int y = 0;
  if (TerminalPlace(column, row, x, y)) terminal_.WriteCells(x, y, &cell, 1);
}

void TTextScreen::PlaceCursor() {
  int x = 0;
  int y = 0;
  TerminalPlace(cursorColumn_, cursorRow_, x, y);
  terminal_.SetCursor(x, y);
}

bool TTextScreen::PromptPinned() const { return terminal_.Rows() < kRows && terminal_.Rows() >= 2; }

// Cells go through the origin, except the last row while it is pinned (a
// terminal of 2 to 24 rows): it has the terminal's last row and a column
// origin of its own, and no other row is shown there.
bool TTextScreen::TerminalPlace(int column, int row, int& x, int& y) const {
  const int rows = terminal_.Rows();
  if (PromptPinned() && row == kRows) {
    x = promptOriginX_ + column - 1;
    y = rows - 1;
  } else {
    x = originX_ + column - 1;
    y = originY_ + row - 1;
    if (PromptPinned() && y >= rows - 1) return false;
  }
  return x >= 0 && x < terminal_.Columns() && y >= 0 && y < rows;
}

// Centred where the terminal is larger; seen from the middle and from the
// top where it is smaller, until the cursor asks for another part.
void TTextScreen::PlaceArea() {
  originX_ = (terminal_.Columns() - kColumns) / 2;
  originY_ = std::max(0, (terminal_.Rows() - kRows) / 2);
  promptOriginX_ = PromptOrigin();
}

// Moves the view the least that brings the cursor into it, and places the
// pinned last row; true when anything moved.
bool TTextScreen::FollowCursor() {
  const int oldX = originX_;
  const int oldY = originY_;
  const int oldPromptX = promptOriginX_;
  const int columns = terminal_.Columns();
  if (columns < kColumns) originX_ = std::clamp(originX_, 1 - cursorColumn_, columns - cursorColumn_);
  const int band = PromptPinned() ? terminal_.Rows() - 1 : terminal_.Rows();
  if (terminal_.Rows() < kRows && !(PromptPinned() && cursorRow_ == kRows))
    originY_ = std::clamp(originY_, 1 - cursorRow_, band - cursorRow_);
  promptOriginX_ = PromptOrigin();
  return originX_ != oldX || originY_ != oldY || promptOriginX_ != oldPromptX;
}

// The last row's text as the rest of the area shows it when it fits there;
// else centred on the terminal, or from its first character when it is
// wider than the terminal.
int TTextScreen::PromptOrigin() const {
  const TScreenCell* row = &cells_[(kRows - 1) * kColumns];
  int first = 0;
  int last = kColumns - 1;
  while (first < kColumns && row[first].ch == ' ') ++first;
  while (last > first && row[last].ch == ' ') --last;
  const int columns = terminal_.Columns();
  if (first == kColumns || (originX_ + first >= 0 && originX_ + last < columns)) return originX_;
  const int width = last - first + 1;
  return width <= columns ? (columns - width) / 2 - first : -first;
}

// Blacks out the whole terminal and draws what is in view of the area.
void TTextScreen::Repaint() {
  const std::vector<TScreenCell> black(static_cast<std::size_t>(std::max(terminal_.Columns(), 0)),
                                       TScreenCell{' ', 0x07});
  for (int y = 0; y < terminal_.Rows(); ++y)
    terminal_.WriteCells(0, y, black.data(), static_cast<int>(black.size()));
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      int x = 0;
      int y = 0;
      if (TerminalPlace(column, row, x, y)) terminal_.WriteCells(x, y, &cells_[(row - 1) * kColumns + column - 1], 1);
    }
  PlaceCursor();
}
