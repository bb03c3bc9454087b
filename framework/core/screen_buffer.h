// The application's off-screen image of the terminal: views paint into it
// back to front, then only the cells that differ from what the terminal
// shows are sent.
#pragma once

#include <vector>

#include "framework/core/objects.h"
#include "framework/terminal/terminal.h"

class TScreenBuffer {
 public:
  /// New size; every cell becomes blank and the whole image is resent.
  void Resize(int width, int height);
  TRect Extent() const { return TRect(0, 0, width_, height_); }

  void Fill(TScreenCell cell);
  /// Writes cells from (x, y) rightwards, dropping those outside `clip`.
  void Put(int x, int y, const TScreenCell* cells, int count, const TRect& clip);
  /// Gives every cell of `area` inside `clip` the attribute `attr`.
  void Recolor(TRect area, const TRect& clip, std::uint8_t attr);

  /// Sends the cells that changed since the last call (all of them after
  /// Resize or ForgetShown); false when nothing had changed.
  bool SendChanges(Terminal& terminal);
  /// Treats the terminal's contents as unknown, e.g. after a shell ran.
  void ForgetShown() { shown_.clear(); }

 private:
  bool SendRow(Terminal& terminal, int y);

  int width_ = 0;
  int height_ = 0;
  std::vector<TScreenCell> cells_;
  std::vector<TScreenCell> shown_;
};
