// Text screen over a Terminal. It keeps its own copy of the area so that a
// resize in the middle of a run can put the picture back, re-centred.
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
  PlaceCursor();
  terminal_.Flush();
}

void TTextScreen::PutCell(int column, int row, std::uint8_t ch) {
  TScreenCell& cell = cells_[(row - 1) * kColumns + (column - 1)];
  cell = {ch, attr_};
  terminal_.WriteCells(originX_ + column - 1, originY_ + row - 1, &cell, 1);
}

void TTextScreen::PlaceCursor() {
  terminal_.SetCursor(originX_ + cursorColumn_ - 1, originY_ + cursorRow_ - 1);
}

void TTextScreen::CenterInTerminal() {
  originX_ = std::max(0, (terminal_.Columns() - kColumns) / 2);
  originY_ = std::max(0, (terminal_.Rows() - kRows) / 2);
}

// Blacks out the whole terminal and draws the area again where it belongs
// now.
void TTextScreen::Repaint() {
  CenterInTerminal();
  const std::vector<TScreenCell> black(static_cast<std::size_t>(std::max(terminal_.Columns(), 0)),
                                       TScreenCell{' ', 0x07});
  for (int y = 0; y < terminal_.Rows(); ++y)
    terminal_.WriteCells(0, y, black.data(), static_cast<int>(black.size()));
  for (int row = 0; row < kRows; ++row)
    terminal_.WriteCells(originX_, originY_ + row, &cells_[row * kColumns], kColumns);
  PlaceCursor();
}
