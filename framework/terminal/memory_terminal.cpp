// The in-memory terminal used by tests.
#include "framework/terminal/memory_terminal.h"

#include <algorithm>

#include "framework/terminal/key_codes.h"

namespace {

// 2000-01-01 12:00:00, a fixed start for the local clock.
constexpr std::time_t kDefaultLocalTime = 946728000;

}  // namespace

// Both sizes are raised to at least 1 before the grid is allocated, which relies on columns_ and
// rows_ being declared ahead of cells_. A 0 by 0 request gives a single cell.
MemoryTerminal::MemoryTerminal(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<std::size_t>(columns_) * rows_),
      localBase_(kDefaultLocalTime) {}

// Clips cell by cell, so a run may start left of the screen: x = -2 with count 5 stores cells[2]
// to cells[4] in columns 0 to 2.
void MemoryTerminal::WriteCells(int x, int y, const TScreenCell* cells, int count) {
  if (y < 0 || y >= rows_) return;
  for (int i = 0; i < count; ++i) {
    const int column = x + i;
    if (column >= 0 && column < columns_) cells_[y * columns_ + column] = cells[i];
  }
}

void MemoryTerminal::SetCursor(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}

bool MemoryTerminal::ReadInput(TTerminalInput& input, int timeoutMs) {
  if (inputs_.empty()) {
    // A zero or negative timeout leaves the clock alone, and even a negative one returns instead
    // of blocking.
    if (timeoutMs > 0) nowMs_ += static_cast<std::uint64_t>(timeoutMs);
    return false;
  }
  input = std::move(inputs_.front());
  inputs_.pop_front();
  return true;
}

std::tm MemoryTerminal::LocalTime() {
  // Whole seconds only: 1999 ms after the base adds 1 second.
  const std::time_t now = localBase_ + static_cast<std::time_t>((nowMs_ - localBaseMs_) / 1000);
  std::tm result{};
  gmtime_r(&now, &result);  // kept zone-free so tests read back what they set
  return result;
}

void MemoryTerminal::SetLocalTime(const std::tm& time) {
  std::tm copy = time;
  // timegm may normalise the struct it is given, hence the copy. It reads the fields as UTC,
  // matching gmtime_r in LocalTime().
  localBase_ = timegm(&copy);
  localBaseMs_ = nowMs_;
}

void MemoryTerminal::PushKey(std::uint16_t keyCode, std::uint8_t shiftState) {
  TTerminalInput input;
  input.kind = TTerminalInput::Kind::Key;
  input.keyCode = keyCode;
  input.shiftState = shiftState;
  inputs_.push_back(input);
}

void MemoryTerminal::PushText(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    const std::uint16_t code = KeyCodeForByte(byte);
    // Only a control byte that KeyCodeForByte() left unchanged is marked as Ctrl; one mapped to
    // another code goes without a shift state.
    PushKey(code, byte < 0x20 && code == byte ? kbCtrlShift : 0);
  }
}

void MemoryTerminal::PushMouse(TMouseAction action, int x, int y, std::uint8_t buttons) {
  TTerminalInput input;
  input.kind = TTerminalInput::Kind::Mouse;
  input.action = action;
  input.x = x;
  input.y = y;
  input.buttons = buttons;
  inputs_.push_back(input);
}

void MemoryTerminal::PushClick(int x, int y, std::uint8_t button) {
  PushMouse(TMouseAction::Down, x, y, button);
  PushMouse(TMouseAction::Up, x, y, 0);
}

void MemoryTerminal::PushPaste(std::string_view text) {
  TTerminalInput input;
  input.kind = TTerminalInput::Kind::Paste;
  input.text = std::string(text);
  inputs_.push_back(input);
}

void MemoryTerminal::PushTerminalBytes(std::string_view bytes) {
  // A lone ESC takes two expiries to become the Esc key, so Expire() is repeated until nothing is
  // pending.
  decoder_.Feed(bytes);
  while (decoder_.PendingTimeoutMs() >= 0) decoder_.Expire();  // then silence
  TTerminalInput input;
  while (decoder_.Next(input)) inputs_.push_back(input);
}

void MemoryTerminal::Resize(int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  // The copy needs the old width for reading, so columns_ changes only afterwards. Going from 80
  // to 40 columns, cell (1, 2) moves from index 161 to 81.
  std::vector<TScreenCell> cells(static_cast<std::size_t>(columns) * rows);
  for (int y = 0; y < std::min(rows, rows_); ++y)
    for (int x = 0; x < std::min(columns, columns_); ++x) cells[y * columns + x] = cells_[y * columns_ + x];
  cells_ = std::move(cells);
  columns_ = columns;
  rows_ = rows;
  TTerminalInput input;
  input.kind = TTerminalInput::Kind::Resize;
  inputs_.push_back(input);
}

TScreenCell MemoryTerminal::Cell(int x, int y) const {
  if (x < 0 || x >= columns_ || y < 0 || y >= rows_) return TScreenCell{};
  return cells_[y * columns_ + x];
}

// A cell whose ch is 0 adds a NUL byte, not a space. A row off the screen yields columns_ default
// cells.
std::string MemoryTerminal::RowText(int y) const {
  std::string text;
  for (int x = 0; x < columns_; ++x) text += static_cast<char>(Cell(x, y).ch);
  return text;
}
