// The desktop's backdrop: the whole desktop filled with one pattern
// character in the desktop colour.
#pragma once

#include "framework/core/view.h"

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);

  void Draw() override;
  TPalette& GetPalette() override;

  char pattern;
};
