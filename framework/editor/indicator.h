// The editor window's position gadget: the cursor's line and column, and a
// star when the text has unsaved changes, drawn into the window's frame.
#pragma once

#include "framework/core/view.h"

class TIndicator : public TView {
 public:
  explicit TIndicator(const TRect& bounds);

  void Draw() override;
  TPalette& GetPalette() override;
  void SetState(std::uint16_t aState, bool enable) override;
  /// Stored as a plain view: its editor sets what it shows.
  const char* StreamableName() const override { return "TIndicator"; }
  /// Shows `location` (0-based column x, line y) as 1-based line:column.
  void SetValue(TPoint location, bool modified);

  TPoint Location() const { return location; }
  bool Modified() const { return modified; }

 private:
  TPoint location;
  bool modified = false;
};
