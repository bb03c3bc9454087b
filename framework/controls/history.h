// Numbered history lists of the texts typed into input lines, and the
// small down-arrow button beside an input line that offers its list in a
// window and puts the chosen text into the line. All lists live here, so
// saving and loading them goes through HistoryLists and SetHistoryList.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls/list_viewer.h"
#include "framework/core/window.h"

class TInputLine;
class TStream;

/// The most entries one list keeps; adding more drops the oldest.
inline constexpr int maxHistoryEntries = 20;
/// The longest text an entry keeps.
inline constexpr std::size_t maxHistoryText = 255;

/// Puts `text` first in list `id`, removing an equal older entry and the
/// oldest one when the list is full. Empty texts are not kept.
void HistoryAdd(std::uint8_t id, std::string_view text);
/// The number of entries in list `id`.
int HistoryCount(std::uint8_t id);
/// Entry `index` of list `id`, 0 being the most recent; empty outside.
std::string HistoryStr(std::uint8_t id, int index);
/// Empties every list.
void ClearHistory();
/// Every non-empty list by number, each most recent first.
const std::map<std::uint8_t, std::vector<std::string>>& HistoryLists();
/// Replaces list `id` by `entries` (most recent first), keeping the rules
/// of HistoryAdd: no empty or repeated texts, at most maxHistoryEntries.
void SetHistoryList(std::uint8_t id, const std::vector<std::string>& entries);

/// The most bytes the stored lists take.
inline constexpr std::size_t historyStoreRoom = 8192;
/// Writes every list: a 16-bit byte count, then that many bytes of
/// entries, each its list number, its length byte and its text. The most
/// recent entry of every list comes first, then the second of every list,
/// and so on, so what does not fit in historyStoreRoom is the oldest.
void StoreHistory(TStream& stream);
/// Replaces every list by what StoreHistory wrote. A count larger than
/// historyStoreRoom, or entries that do not fill it exactly, set
/// stReadError and keep the lists as they were.
void LoadHistory(TStream& stream);

/// The list inside a history window; Enter or a double click chooses.
class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 std::uint8_t aHistoryId);

  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  std::string GetText(int item, int maxLen) override;
  /// Ends the window's modal run with cmOK.
  void SelectItem(int item) override;

  std::uint8_t historyId;
};

/// The modal window a history button opens; Esc or a click outside it
/// cancels.
class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, std::uint8_t historyId);

  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  /// The focused entry.
  std::string GetSelection();

  THistoryViewer* viewer;
};

/// The button beside an input line: a click on it, or Down in the line,
/// opens the line's list; the dialog's cmRecordHistory adds the line's text.
class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  /// Creates the window that offers the list, over the input line.
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);

  TInputLine* link;
  std::uint8_t historyId;

 private:
  void OpenList();
};
