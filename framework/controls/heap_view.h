// A free-memory gadget: the heap bytes still free under the program's limit,
// right-aligned, repainted only when the figure changes.
#pragma once

#include <cstddef>

#include "framework/core/view.h"

class THeapView : public TView {
 public:
  explicit THeapView(const TRect& bounds);

  void Draw() override;
  TPalette& GetPalette() override;
  /// Reads the figure (call it from the application's idle work); asks for
  /// a repaint when it changed.
  void Update();

  std::size_t Shown() const { return shown_; }

 private:
  std::size_t shown_;
};
