// A terminal that lives in memory, for tests: a cell grid, a scripted input
// queue and a clock that moves only when told to (or when ReadInput would
// wait), so whole screens can be driven fast and deterministically.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "framework/terminal/input_decoder.h"
#include "framework/terminal/key_codes.h"
#include "framework/terminal/terminal.h"

class MemoryTerminal : public Terminal {
 public:
  explicit MemoryTerminal(int columns = 80, int rows = 25);

  int Columns() const override { return columns_; }
  int Rows() const override { return rows_; }
  bool HasColors() const override { return hasColors_; }
  void WriteCells(int x, int y, const TScreenCell* cells, int count) override;
  void SetCursor(int x, int y) override;
  void ShowCursor(bool visible) override { cursorVisible_ = visible; }
  void SetBlockCursor(bool block) override { cursorBlock_ = block; }
  void Flush() override {}
  /// Takes the next scripted input. With none left it returns false at
  /// once, after moving the clock on by a positive timeout.
  bool ReadInput(TTerminalInput& input, int timeoutMs) override;
  std::uint64_t NowMilliseconds() override { return nowMs_; }
  /// The local time set by SetLocalTime, moved on with the clock.
  std::tm LocalTime() override;
  void Suspend() override { suspended_ = true; }
  void Resume() override { suspended_ = false; }

  // Scripting input.
  void PushKey(std::uint16_t keyCode, std::uint8_t shiftState = 0);
  /// One key per CP866 byte (CR is Enter, ESC is Esc...).
  void PushText(std::string_view text);
  void PushMouse(TMouseAction action, int x, int y, std::uint8_t buttons);
  /// A press and a release of `button` at (x, y).
  void PushClick(int x, int y, std::uint8_t button = mbLeftButton);
  void PushPaste(std::string_view text);
  /// Raw terminal bytes, decoded as the real terminal would decode them.
  void PushTerminalBytes(std::string_view bytes);
  std::size_t PendingInputs() const { return inputs_.size(); }

  /// New size; cells that still fit are kept, a Resize input is queued.
  void Resize(int columns, int rows);
  void SetHasColors(bool hasColors) { hasColors_ = hasColors; }

  // The clock.
  void AdvanceClock(std::uint64_t milliseconds) { nowMs_ += milliseconds; }
  void SetLocalTime(const std::tm& time);

  // Reading the screen back.
  TScreenCell Cell(int x, int y) const;
  /// Row y as CP866 text, all its columns.
  std::string RowText(int y) const;
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool CursorBlock() const { return cursorBlock_; }
  bool Suspended() const { return suspended_; }

 private:
  int columns_;
  int rows_;
  std::vector<TScreenCell> cells_;
  std::deque<TTerminalInput> inputs_;
  TInputDecoder decoder_;  // keeps mouse buttons held across pushes
  int cursorX_ = 0;
  int cursorY_ = 0;
  bool cursorVisible_ = true;
  bool cursorBlock_ = false;
  bool hasColors_ = true;
  bool suspended_ = false;
  std::uint64_t nowMs_ = 0;
  std::time_t localBase_;
  std::uint64_t localBaseMs_ = 0;
};
