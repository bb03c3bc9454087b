// The history lists, the history window with its list, and the history
// button. Colours: button 1 arrow, 2 sides; window 1-3 frame, 4-5 scroll
// bars, 6 list, 7 focused entry.
#include "framework/controls/history.h"

#include <algorithm>

#include "framework/controls/input_line.h"
#include "framework/core/framework_state.h"
#include "framework/core/key_mapping.h"
#include "framework/core/scroll_bar.h"
#include "framework/streams/stream.h"
#include "framework/terminal/key_codes.h"

namespace {

// Keeps the numbered lists in one map held by the framework state, which the history button, its
// window and the stream functions all share. A button adds its line's text on cmRecordHistory and,
// when opened, runs a modal window whose viewer reads entries by index; the chosen text goes back
// into the line. Entries are kept most recent first, and loading rebuilds the lists through
// HistoryAdd so the same limits hold.
std::map<std::uint8_t, std::vector<std::string>>& Lists() { return Framework().histories; }

}  // namespace

// ---- Lists ----

void HistoryAdd(std::uint8_t id, std::string_view text) {
  if (text.empty()) return;
  // Cut before comparing, so a long text matches its stored form, and its length fits the single
  // byte StoreHistory writes.
  std::string entry(text.substr(0, maxHistoryText));
  std::vector<std::string>& list = Lists()[id];
  // Removing the equal entry first turns a repeat into a move: adding C to A, B, C gives C, A, B.
  std::erase(list, entry);
  list.insert(list.begin(), entry);
  if (static_cast<int>(list.size()) > maxHistoryEntries) list.pop_back();
}

int HistoryCount(std::uint8_t id) {
  // Uses find, as indexing the map would create an empty list just by asking.
  auto found = Lists().find(id);
  return found == Lists().end() ? 0 : static_cast<int>(found->second.size());
}

std::string HistoryStr(std::uint8_t id, int index) {
  if (index < 0 || index >= HistoryCount(id)) return std::string();
  return Lists()[id][static_cast<std::size_t>(index)];
}

void ClearHistory() { Lists().clear(); }

const std::map<std::uint8_t, std::vector<std::string>>& HistoryLists() { return Lists(); }

void SetHistoryList(std::uint8_t id, const std::vector<std::string>& entries) {
  // `entries` must not be the stored list itself, because that list is erased before `entries` is
  // read.
  Lists().erase(id);
  // Added oldest first, so the first entry ends up the most recent.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) HistoryAdd(id, *entry);
}

// ---- Stored form ----

void StoreHistory(TStream& stream) {
  std::string bytes;
  bool more = true;
  // Each round takes one entry per list: lists 1 (a, b) and 2 (c) are written as a, c, b. A round
  // that writes nothing ends the loop.
  for (std::size_t round = 0; more; ++round) {
    more = false;
    for (const auto& [id, entries] : Lists()) {
      if (round >= entries.size()) continue;
      const std::string& text = entries[round];
      // The 2 counts the list number and the length byte. A text too long for the remaining room
      // is skipped, while shorter ones may still fit.
      if (bytes.size() + 2 + text.size() > historyStoreRoom) continue;
      bytes += static_cast<char>(id);
      bytes += static_cast<char>(text.size());
      bytes += text;
      more = true;
    }
  }
  stream.WriteWord(static_cast<std::uint16_t>(bytes.size()));
  stream.WriteBytes(bytes.data(), bytes.size());
}

void LoadHistory(TStream& stream) {
  std::uint16_t count = stream.ReadWord();
  if (!stream.Ok()) return;
  if (count > historyStoreRoom) return stream.Error(stReadError, 0);
  std::string bytes = stream.ReadBlock(count);
  if (!stream.Ok()) return;
  // Parsed into a separate map, so an error on the way leaves the present lists untouched.
  std::map<std::uint8_t, std::vector<std::string>> lists;
  for (std::size_t at = 0; at < bytes.size();) {
    if (at + 2 > bytes.size()) return stream.Error(stReadError, 0);
    auto id = static_cast<std::uint8_t>(bytes[at]);
    // Read as unsigned, since a plain char may turn lengths above 127 negative.
    auto length = static_cast<std::uint8_t>(bytes[at + 1]);
    at += 2;
    if (at + length > bytes.size()) return stream.Error(stReadError, 0);
    lists[id].push_back(bytes.substr(at, length));
    at += length;
  }
  ClearHistory();
  for (const auto& [id, entries] : lists) SetHistoryList(id, entries);
}

// ---- The window's list ----

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar, std::uint8_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
  // Must come before the loop below, which runs over `range`.
  SetRange(HistoryCount(historyId));
  if (hScrollBar != nullptr) {
    int widest = 0;
    for (int i = 0; i < range; ++i) widest = std::max(widest, static_cast<int>(GetText(i, 255).size()));
    // Scrolls just far enough to show the longest text: 40 characters in a view 30 wide give a
    // maximum of 13, and short texts give 0.
    hScrollBar->SetRange(0, std::max(widest - size.x + 3, 0));
  }
}

TPalette& THistoryViewer::GetPalette() {
  static TPalette palette("\x06\x06\x07\x06\x06");
  return palette;
}

std::string THistoryViewer::GetText(int item, int maxLen) {
  return HistoryStr(historyId, item).substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

void THistoryViewer::SelectItem(int) { EndModal(cmOK); }

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
      (event.what == evCommand && event.message.command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}

// ---- The window ----

THistoryWindow::THistoryWindow(const TRect& bounds, std::uint8_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
  flags = wfClose;
  TRect inner = GetExtent();
  inner.Grow(-1, -1);
  TScrollBar* hBar = StandardScrollBar(sbHorizontal);
  TScrollBar* vBar = StandardScrollBar(sbVertical);
  // The bars must exist first, because the viewer's constructor sets their ranges.
  viewer = new THistoryViewer(inner, hBar, vBar, historyId);
  Insert(viewer);
}

TPalette& THistoryWindow::GetPalette() {
  static TPalette palette("\x13\x13\x15\x18\x19\x13\x14");
  return palette;
}

void THistoryWindow::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && !MouseInView(event.mouse.where)) {
    EndModal(cmCancel);
    // The outside click is used up here, so it only closes the window.
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

std::string THistoryWindow::GetSelection() {
  return viewer->GetText(viewer->focused, static_cast<int>(maxHistoryText));
}

// ---- The button ----

THistory::THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
  // Post-processing brings the Down key here after the focused input line has let it pass; the
  // broadcast mask is needed for cmRecordHistory.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette& THistory::GetPalette() {
  static TPalette palette("\x16\x17");
  return palette;
}

void THistory::Draw() {
  TDrawBuffer buffer;
  buffer.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
  WriteLine(0, 0, size.x, size.y, buffer);
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  bool downInLine = event.what == evKeyDown && CtrlToArrow(event.keyDown.keyCode) == kbDown &&
                    link != nullptr && (link->state & sfFocused) != 0;
  if (event.what == evMouseDown || downInLine) {
    // The list opens only if the line can take the focus; the event is used up in either case.
    if (link != nullptr && link->Focus()) OpenList();
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmRecordHistory &&
             link != nullptr) {
    // The broadcast is not cleared, so other history buttons can record their lines too.
    HistoryAdd(historyId, link->data);
  }
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* window = new THistoryWindow(bounds, historyId);
  // Needs a link; HandleEvent checks for one before it opens the list.
  window->helpCtx = link->helpCtx;
  return window;
}

// The window covers the line and the rows below it, inside the owner.
void THistory::OpenList() {
  if (owner == nullptr) return;
  TRect bounds = link->GetBounds();
  // For a line at (10,5)-(30,6) in an owner 60 by 12, growing gives (9,4)-(31,7), six more rows
  // make the bottom 13, the owner cuts it to 12, and the last step leaves 11.
  bounds.Grow(1, 1);
  bounds.b.y += 6;
  bounds.Intersect(owner->GetExtent());
  bounds.b.y -= 1;
  THistoryWindow* window = InitHistoryWindow(bounds);
  std::uint16_t result = owner->ExecView(window);
  // The selection is read from the viewer, so the window must be deleted only afterwards.
  if (result == cmOK) link->SetText(window->GetSelection());
  delete window;
}
