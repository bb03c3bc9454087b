// A scrolling list of `range` items in one or more columns with a focused
// item, kept in step with optional scroll bars. A double click, Enter or
// Space on an item selects it, which tells the owner cmListItemSelected.
#pragma once

#include <algorithm>
#include <string>

#include "framework/core/view.h"

class TScrollBar;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar,
              TScrollBar* aVScrollBar);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

  /// The text of item `item`, at most `maxLen` characters.
  virtual std::string GetText(int item, int maxLen);
  /// Whether item `item` is drawn as selected (the focused one here).
  virtual bool IsSelected(int item);
  /// Tells the owner that item `item` was chosen.
  virtual void SelectItem(int item);
  /// Moves the focus to `item`, scrolling so that it can be seen.
  void FocusItem(int item);
  /// Like FocusItem, for any number: it is kept inside the range.
  void FocusItemNum(int item);
  void SetRange(int aRange);

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  int numCols;
  int topItem = 0;
  int focused = 0;
  int range = 0;

 private:
  int ColumnWidth() const;
  int ItemAt(TPoint local) const;
  int Rows() const { return std::max(size.y, 1); }
  int PageSize() const { return Rows() * numCols; }
  void DrawItem(TDrawBuffer& buffer, int row, int column);
  bool HandleKey(const TKeyDownEvent& key);
  void TrackMouse(TEvent& event);
  void HandleBroadcast(TEvent& event);
};
