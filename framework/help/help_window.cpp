// Help viewer and help window. The viewer keeps the topic and the selected
// cross reference; the scroller under it keeps the position and the bars,
// keys and clicks move both, and following a reference loads another topic.
#include "framework/help/help_window.h"

#include <algorithm>

#include "framework/terminal/key_codes.h"

// Shows one help topic at a time in a scrolling view and moves between topics along their
// references. Each change of topic goes through LoadTopic, which replaces the text, selects the
// first reference and returns to the top; SwitchToTopic saves the present place in the history
// beforehand, and GoBack restores it. Events go to the scroller first, then keys and clicks are
// turned into scrolling, selecting or following. THelpWindow holds the help file, and the viewer
// keeps only a reference to it, so the file must outlive the viewer's use of it.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         THelpFile& aHelpFile, std::uint16_t aContext)
    : TScroller(bounds, aHScrollBar, aVScrollBar), helpFile(aHelpFile) {
  growMode = gfGrowHiX | gfGrowHiY;
  LoadTopic(aContext);
}

TPalette& THelpViewer::GetPalette() {
  static TPalette palette("\x06\x07\x08");
  return palette;
}

void THelpViewer::LoadTopic(std::uint16_t newContext) {
  context = newContext;
  std::unique_ptr<THelpTopic> found = helpFile.GetTopic(newContext);
  // A topic that cannot be had becomes a single line without references, while `context` keeps the
  // number asked for.
  topic = found != nullptr ? std::move(*found) : THelpTopic{{kNoHelpText}, {}};
  // `selected` is -1 or a valid index into crossRefs; FollowSelected indexes with it after testing
  // the sign alone.
  selected = topic.crossRefs.empty() ? -1 : 0;
  SetLimit(TopicWidth(), static_cast<int>(topic.lines.size()));
  ScrollTo(0, 0);
}

void THelpViewer::SwitchToTopic(std::uint16_t newContext) {
  // Saved before LoadTopic overwrites all three values.
  history.push_back({context, delta, selected});
  LoadTopic(newContext);
}

void THelpViewer::GoBack() {
  if (history.empty()) return;
  Place place = history.back();
  history.pop_back();
  LoadTopic(place.context);
  // The topic may fail to load this time and have no references; the saved index is then left out
  // and LoadTopic's -1 stands.
  if (place.selected < static_cast<int>(topic.crossRefs.size())) selected = place.selected;
  ScrollWithin(place.delta.x, place.delta.y);
}

int THelpViewer::TopicWidth() const {
  std::size_t widest = 0;
  for (const std::string& line : topic.lines) widest = std::max(widest, line.size());
  return static_cast<int>(widest);
}

void THelpViewer::ScrollWithin(int x, int y) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow: 10 lines in a view of 18 rows give 0, not -8.
  ScrollTo(std::clamp(x, 0, std::max(0, limit.x - size.x)),
           std::clamp(y, 0, std::max(0, limit.y - size.y)));
}

// Selects a reference and scrolls just enough to show it whole.
void THelpViewer::Select(int index) {
  if (index < 0 || index >= static_cast<int>(topic.crossRefs.size())) return;
  selected = index;
  const THelpCrossRef& ref = topic.crossRefs[static_cast<std::size_t>(index)];
  // The max moves the view right if the reference ends beyond the edge; the min then makes sure
  // its start shows, even when it is wider than the view. Column 70, length 6 and width 40, seen
  // from 0, give x = 36.
  int x = std::min<int>(std::max(delta.x, ref.column + ref.length - size.x), ref.column);
  int y = std::min<int>(std::max(delta.y, ref.line - size.y + 1), ref.line);
  ScrollWithin(x, y);
}

void THelpViewer::FollowSelected() {
  if (selected >= 0) SwitchToTopic(topic.crossRefs[static_cast<std::size_t>(selected)].target);
}

int THelpViewer::CrossRefAt(TPoint local) const {
  int line = local.y + delta.y, column = local.x + delta.x;
  for (std::size_t i = 0; i < topic.crossRefs.size(); ++i) {
    const THelpCrossRef& ref = topic.crossRefs[i];
    if (ref.line == line && column >= ref.column && column < ref.column + ref.length)
      return static_cast<int>(i);
  }
  return -1;
}

void THelpViewer::Draw() {
  std::uint8_t normal = MapColor(1), reference = MapColor(2), chosen = MapColor(3);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer row;
    row.MoveChar(0, ' ', normal, size.x);
    auto line = static_cast<std::size_t>(delta.y + y);
    if (line < topic.lines.size()) {
      const std::string& text = topic.lines[line];
      // substr throws when it starts beyond the end, so a line lying wholly left of the view is
      // left blank.
      if (static_cast<std::size_t>(delta.x) < text.size())
        row.MoveStr(0, std::string_view(text).substr(static_cast<std::size_t>(delta.x)), normal);
      for (std::size_t i = 0; i < topic.crossRefs.size(); ++i) {
        const THelpCrossRef& ref = topic.crossRefs[i];
        if (ref.line != line) continue;
        std::uint8_t attr = static_cast<int>(i) == selected ? chosen : reference;
        // Recolours text already in the row, clipped to the view: a reference at column 5 of
        // length 10, with delta.x at 8, colours cells 0 to 6.
        for (int c = ref.column; c < ref.column + ref.length; ++c)
          if (c >= delta.x && c < delta.x + size.x) row.PutAttribute(c - delta.x, attr);
      }
    }
    WriteLine(0, y, size.x, 1, row);
  }
}

bool THelpViewer::HandleKey(std::uint16_t keyCode) {
  // One row less than the view, so a line of the old page stays in sight, but at least 1 so that
  // paging moves in a tiny view.
  int page = std::max(1, size.y - 1);
  int last = static_cast<int>(topic.lines.size());
  int count = static_cast<int>(topic.crossRefs.size());
  switch (keyCode) {
    case kbUp: ScrollWithin(delta.x, delta.y - 1); break;
    case kbDown: ScrollWithin(delta.x, delta.y + 1); break;
    case kbLeft: ScrollWithin(delta.x - 1, delta.y); break;
    case kbRight: ScrollWithin(delta.x + 1, delta.y); break;
    case kbPgUp: ScrollWithin(delta.x, delta.y - page); break;
    case kbPgDn: ScrollWithin(delta.x, delta.y + page); break;
    case kbHome: case kbCtrlPgUp: ScrollWithin(0, 0); break;
    case kbEnd: case kbCtrlPgDn: ScrollWithin(0, last); break;
    case kbTab: if (count > 0) Select((selected + 1) % count); break;
    // Adding count - 1 steps back without a negative remainder: from 0 of 3 it gives 2.
    case kbShiftTab: if (count > 0) Select((selected + count - 1) % count); break;
    case kbEnter: FollowSelected(); break;
    case kbAltF1: GoBack(); break;
    default: return false;
  }
  return true;
}

void THelpViewer::HandleMouse(const TEvent& event) {
  int index = CrossRefAt(MakeLocal(event.mouse.where));
  if (index < 0) return;
  // Selecting comes first, since FollowSelected goes by `selected`.
  Select(index);
  if (event.mouse.doubleClick) FollowSelected();
}

void THelpViewer::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);  // selects on click, wheel and scroll bars
  if (event.what == evKeyDown && HandleKey(event.keyDown.keyCode)) ClearEvent(event);
  // A click is used up here even when it hits no reference.
  if (event.what == evMouseDown) {
    HandleMouse(event);
    ClearEvent(event);
  }
}

// The file pointer must not be null, as the viewer is given what it points to. Taking one cell off
// each side of 78 by 20 leaves 76 by 18, just wide enough for a line of kHelpLineWidth.
THelpWindow::THelpWindow(std::unique_ptr<THelpFile> aHelpFile, std::uint16_t context)
    : TWindow(TRect(0, 0, 78, 20), "Help", wnNoNumber), helpFile(std::move(aHelpFile)) {
  options |= ofCentered;
  TScrollBar* hBar = StandardScrollBar(sbHorizontal);
  TScrollBar* vBar = StandardScrollBar(sbVertical);
  TRect inside = GetExtent();
  inside.Grow(-1, -1);
  viewer = new THelpViewer(inside, hBar, vBar, *helpFile, context);
  Insert(viewer);
}

TPalette& THelpWindow::GetPalette() {
  static TPalette palette("\x80\x81\x82\x83\x84\x85\x86\x87");
  return palette;
}

void THelpWindow::CalcBounds(TRect& bounds, TPoint) { bounds = placement_.Place(*this); }

void THelpWindow::ChangeBounds(const TRect& bounds) {
  TWindow::ChangeBounds(bounds);
  // Told after the base class has applied the new bounds, so that placement_ is handed the window
  // as it now stands.
  placement_.Placed(*this);
}

void THelpWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
    // A modal window has to end its modal state with a result; one that is not modal closes
    // itself.
    if ((state & sfModal) != 0) {
      EndModal(cmCancel);
    } else {
      Close();
    }
    ClearEvent(event);
  }
}
