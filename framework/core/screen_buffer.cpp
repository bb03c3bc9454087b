// Clipped writes into the screen image and the row-by-row diff that sends
// only changed runs of cells.
#include "framework/core/screen_buffer.h"

#include <algorithm>

// Keeps two images: cells_, which Fill, Put and Recolor change, and shown_, a copy of what was
// last sent. SendChanges compares them row by row, sends the runs that differ and then copies
// cells_ over shown_. Clearing shown_ makes the two sizes differ, which is how Resize has the
// whole image sent again.
void TScreenBuffer::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), TScreenCell{});
  shown_.clear();
}

void TScreenBuffer::Fill(TScreenCell cell) { std::fill(cells_.begin(), cells_.end(), cell); }

void TScreenBuffer::Put(int x, int y, const TScreenCell* cells, int count, const TRect& clip) {
  TRect area = clip;
  // Clipping to the image as well as to `clip` keeps the index below inside cells_.
  area.Intersect(Extent());
  if (y < area.a.y || y >= area.b.y) return;
  int first = std::max(x, area.a.x);
  int last = std::min(x + count, area.b.x);
  for (int column = first; column < last; ++column) {
    // Counting from x keeps the source aligned when its left part is cut: with x = -2 and a clip
    // starting at 0, the first cell written is cells[2].
    cells_[static_cast<std::size_t>(y * width_ + column)] = cells[column - x];
  }
}

void TScreenBuffer::Recolor(TRect area, const TRect& clip, std::uint8_t attr) {
  area.Intersect(clip);
  area.Intersect(Extent());
  for (int y = area.a.y; y < area.b.y; ++y) {
    for (int x = area.a.x; x < area.b.x; ++x) {
      cells_[static_cast<std::size_t>(y * width_ + x)].attr = attr;
    }
  }
}

bool TScreenBuffer::SendChanges(Terminal& terminal) {
  bool changed = false;
  if (shown_.size() != cells_.size()) {
    for (int y = 0; y < height_; ++y) {
      terminal.WriteCells(0, y, &cells_[static_cast<std::size_t>(y * width_)], width_);
    }
    changed = true;
  } else {
    for (int y = 0; y < height_; ++y) changed = SendRow(terminal, y) || changed;
  }
  shown_ = cells_;
  return changed;
}

bool TScreenBuffer::SendRow(Terminal& terminal, int y) {
  const TScreenCell* now = &cells_[static_cast<std::size_t>(y * width_)];
  const TScreenCell* before = &shown_[static_cast<std::size_t>(y * width_)];
  bool changed = false;
  int x = 0;
  while (x < width_) {
    if (now[x] == before[x]) {
      ++x;
      continue;
    }
    int end = x;
    while (end < width_ && !(now[end] == before[end])) ++end;
    // A run ends at the first equal cell, so changes in columns 3, 4 and 9 go out as two writes.
    terminal.WriteCells(x, y, now + x, end - x);
    changed = true;
    x = end;
  }
  return changed;
}
