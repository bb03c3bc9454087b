// The terminal as the framework and the run screen see it: a grid of CP866
// cells with DOS attributes, a cursor, and a stream of decoded input. One
// implementation drives a real terminal through ncursesw, another keeps
// everything in memory for tests.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

struct TScreenCell {
  std::uint8_t ch = ' ';     // CP866 byte
  std::uint8_t attr = 0x07;  // background in the high nibble, foreground low

  bool operator==(const TScreenCell&) const = default;
};

enum class TMouseAction : std::uint8_t { Down, Up, Move, WheelUp, WheelDown };

struct TTerminalInput {
  enum class Kind : std::uint8_t { None, Key, Mouse, Paste, Resize };
  Kind kind = Kind::None;

  // Key: the classic key code (key_codes.h) and the shift state with it.
  std::uint16_t keyCode = 0;
  std::uint8_t shiftState = 0;

  // Mouse: 0-based cell position, buttons held (mb... bits) and what happened.
  int x = 0;
  int y = 0;
  std::uint8_t buttons = 0;
  TMouseAction action = TMouseAction::Down;

  // Paste: the pasted text in CP866, line ends as CR.
  std::string text;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual int Columns() const = 0;
  virtual int Rows() const = 0;
  /// False on a terminal without colours (or with NO_COLOR set): the
  /// application then picks its black-and-white palette.
  virtual bool HasColors() const { return true; }

  /// Writes `count` cells starting at column x, row y (0-based); cells
  /// beyond the edge are dropped.
  virtual void WriteCells(int x, int y, const TScreenCell* cells, int count) = 0;
  virtual void SetCursor(int x, int y) = 0;
  virtual void ShowCursor(bool visible) = 0;
  /// A block cursor marks overwrite mode; the normal one, insert mode.
  virtual void SetBlockCursor(bool block) { (void)block; }
  /// Makes everything written so far visible.
  virtual void Flush() = 0;

  /// Waits at most `timeoutMs` (0: do not wait, negative: wait for ever)
  /// for the next input; false when none came.
  virtual bool ReadInput(TTerminalInput& input, int timeoutMs) = 0;

  /// Monotonic milliseconds, for double clicks and auto-repeat.
  virtual std::uint64_t NowMilliseconds() = 0;
  /// Local wall-clock time, for the clock view.
  virtual std::tm LocalTime() = 0;

  /// Gives the terminal back to the shell (around a shell command or a
  /// stop) and takes it again.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};
