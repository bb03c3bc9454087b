// The desktop: the area between menu bar and status line that holds the
// windows in front of a background, arranges them (Cascade, Tile) and
// cycles through them (cmNext, cmPrev).
#pragma once

#include "framework/core/background.h"
#include "framework/core/group.h"

class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);

  /// Stacks the visible tileable views over `area`, each one a row and a
  /// column further in than the one behind it, all reaching its lower
  /// right corner.
  void Cascade(const TRect& area);
  /// Divides `area` among the visible tileable views in a grid of
  /// columns and rows as equal as possible.
  void Tile(const TRect& area);
  /// Called when `area` is too small to cascade or tile; does nothing here.
  virtual void TileError();
  void HandleEvent(TEvent& event) override;

  /// The pattern of new desktops' backgrounds (the light shade).
  static constexpr char defaultBackground = '\xB0';
  TBackground* background = nullptr;
  /// Tile fills columns before rows when set.
  bool tileColumnsFirst = false;

 private:
  std::vector<TView*> Tileable() const;
};
