// A block of fixed text, word-wrapped within the view's width. Character 13
// (or 10) ends a line, a 10 right after a 13 is skipped; character 3 at the
// start of a line centres that line and every row it wraps onto.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/view.h"

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view aText);

  void Draw() override;
  TPalette& GetPalette() override;
  /// The text shown; labels and message boxes override or set it.
  virtual std::string GetText();

  std::string text;
};

/// One row of wrapped text and where it starts.
struct TTextRow {
  std::string text;
  int indent = 0;
};

/// The rows `text` takes in `width` columns, at most `maxRows` of them.
std::vector<TTextRow> WrapStaticText(std::string_view text, int width, int maxRows);
