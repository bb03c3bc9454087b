// The real terminal, through ncursesw: CP866 cells drawn as Unicode in
// colour pairs, input read raw from the tty and decoded by TInputDecoder,
// mouse and bracketed paste switched on, and restored on every way out.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "framework/terminal/attribute_colors.h"
#include "framework/terminal/input_decoder.h"
#include "framework/terminal/terminal.h"

struct screen;

class NcursesTerminal : public Terminal {
 public:
  /// Takes over the terminal on standard input and output; throws
  /// std::runtime_error when they are not a terminal.
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  int Columns() const override { return columns_; }
  int Rows() const override { return rows_; }
  bool HasColors() const override { return depth_ != TColorDepth::Mono; }
  void WriteCells(int x, int y, const TScreenCell* cells, int count) override;
  void SetCursor(int x, int y) override;
  void ShowCursor(bool visible) override { cursorVisible_ = visible; }
  void SetBlockCursor(bool block) override { blockCursor_ = block; }
  void Flush() override;
  bool ReadInput(TTerminalInput& input, int timeoutMs) override;
  std::uint64_t NowMilliseconds() override;
  std::tm LocalTime() override;
  void Suspend() override;
  void Resume() override;

 private:
  void SetUpColors();
  void MakeRaw();
  void EnterProgramModes();
  void PickUpSize();
  void HandleSignals();
  void WaitForBytes(int timeoutMs);
  void PutCell(int x, int y, TScreenCell cell);
  short PairFor(const TCellStyle& style);

  screen* screen_ = nullptr;
  int ttyFd_;
  int outFd_;
  termios shellState_{};
  termios programState_{};
  int columns_ = 80;
  int rows_ = 25;
  std::vector<std::uint32_t> shown_;  // what the screen holds, per cell
  TInputDecoder decoder_;
  std::uint64_t lastByteMs_ = 0;
  bool inputClosed_ = false;
  std::deque<TTerminalInput> signalled_;
  TColorDepth depth_ = TColorDepth::Mono;
  std::array<short, 256> pairs_{};  // colour pair per (background, foreground)
  short nextPair_ = 1;
  int cursorX_ = 0;
  int cursorY_ = 0;
  bool cursorVisible_ = true;
  bool blockCursor_ = false;
  int shownCursorState_ = -1;
  bool suspended_ = false;
};
