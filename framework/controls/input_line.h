// A one-line text field of at most maxLen CP866 characters: cursor keys,
// insert and overwrite, selection by Shift+movement and by the mouse, and
// sideways scrolling with arrow marks when the text is wider than the view.
// Its record field is maxLen + 1 bytes: the text, NUL-terminated, padded
// with NULs.
#pragma once

#include <cstddef>
#include <string>

#include "framework/core/view.h"

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int aMaxLen);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  /// Selecting the line (by Tab, say) selects all of its text.
  void SetState(std::uint16_t aState, bool enable) override;

  std::size_t DataSize() override;
  void GetData(void* record) override;
  /// Takes the text up to the first NUL or maxLen characters; selects it.
  void SetData(const void* record) override;

  /// Replaces the text, cut to maxLen characters, and selects all of it.
  void SetText(std::string_view text);
  /// Selects the whole text with the cursor at its end, or nothing with
  /// the cursor at the start.
  void SelectAll(bool enable);
  bool Overwriting() const { return (state & sfCursorIns) != 0; }

  std::string data;
  int maxLen;
  int curPos = 0;
  int firstPos = 0;
  int selStart = 0;
  int selEnd = 0;

 private:
  int Length() const { return static_cast<int>(data.size()); }
  int VisibleWidth() const { return size.x - 2; }
  bool CanScroll(int delta) const;
  void ShowCursorPosition();
  bool HandleKey(const TKeyDownEvent& key);
  bool HandleEditKey(std::uint16_t keyCode);
  void MoveCursor(int target, bool extend);
  bool DeleteSelection();
  void InsertChar(char c);
  void InsertPaste(std::string_view text);
  int WordStartBefore(int pos) const;
  int WordStartAfter(int pos) const;
  void TrackMouse(TEvent& event);
  void ScrollByArrow(TEvent& event, int delta);
  int MousePosition(TPoint local) const;
};
