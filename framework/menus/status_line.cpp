// Status line layout, drawing and the key and click handling.
#include "framework/menus/status_line.h"

#include "framework/core/program.h"
#include "framework/terminal/key_codes.h"

namespace {

// Same entries as the menus: normal, disabled, shortcut, selected, selected
// disabled, selected shortcut.
constexpr char kStatusPalette[] = "\x02\x03\x04\x05\x06\x07";

}  // namespace

// Both arguments come by value, so a chain like def + first + second leaves the caller's def
// unchanged; items stand on the line in the order added.
TStatusDef operator+(TStatusDef def, TStatusItem item) {
  def.items.push_back(std::move(item));
  return def;
}

// Keeps only the bottom row of the bounds: with bounds.b.y at 25 the view runs from 24 to 25.
TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs)
    : TView(TRect(bounds.a.x, bounds.b.y - 1, bounds.b.x, bounds.b.y)), defs(std::move(aDefs)) {
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

TPalette& TStatusLine::GetPalette() {
  static TPalette palette(std::string_view(kStatusPalette, sizeof(kStatusPalette) - 1));
  return palette;
}

// The reference points into defs or to a static empty list, so it holds only until defs changes.
const std::vector<TStatusItem>& TStatusLine::Items() {
  static const std::vector<TStatusItem> none;
  std::uint16_t context = TProgram::Application() != nullptr
                              ? TProgram::Application()->GetHelpCtx()
                              : static_cast<std::uint16_t>(hcNoContext);
  for (const TStatusDef& def : defs) {
    if (context >= def.min && context <= def.max) return def.items;
  }
  return none;
}

void TStatusLine::Draw() {
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', MapColor(1), size.x);
  const std::vector<TStatusItem>& items = Items();
  int x = 0;
  for (std::size_t index = 0; index < items.size(); ++index) {
    const TStatusItem& item = items[index];
    if (item.text.empty()) continue;
    int width = CStrLen(item.text) + 2;
    // The first item that does not fit ends the line, even if a later one is shorter: at x 74 of
    // 80, a width of 7 would reach 81.
    if (x + width > size.x) break;
    bool selected = static_cast<int>(index) == selected_;
    // Two palette entries packed in one word, the low byte for plain text and the high byte for
    // the ~key~ part; the disabled pairs repeat one entry so the key does not stand out.
    std::uint16_t colors = CommandEnabled(item.command) ? (selected ? 0x0604 : 0x0301)
                                                        : (selected ? 0x0505 : 0x0202);
    colors = GetColor(colors);
    buffer.MoveChar(x, ' ', static_cast<std::uint8_t>(colors), width);
    buffer.MoveCStr(x + 1, item.text, colors);
    x += width;
  }
  WriteLine(0, 0, size.x, 1, buffer);
}

// Walks the items with the same skips, widths and stop as Draw, so the two must change together or
// clicks land on the wrong item. The index also counts items without text, since it is used on
// Items().
int TStatusLine::ItemAt(TPoint where) {
  TPoint local = MakeLocal(where);
  if (local.y != 0) return -1;
  const std::vector<TStatusItem>& items = Items();
  int x = 0;
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (items[index].text.empty()) continue;
    int width = CStrLen(items[index].text) + 2;
    if (x + width > size.x) break;
    if (local.x >= x && local.x < x + width) return static_cast<int>(index);
    x += width;
  }
  return -1;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      for (const TStatusItem& item : Items()) {
        // A disabled item does not end the search, so a later enabled item with the same key can
        // still act.
        if (item.keyCode == event.keyDown.keyCode && CommandEnabled(item.command)) {
          event = TEvent::Message(evCommand, item.command);
          return;
        }
      }
      break;
    case evMouseDown:
      // Only a press of the left button alone is a click; elsewhere on the
      // line the press goes on to whoever lies below.
      if (event.mouse.buttons == mbLeftButton && ItemAt(event.mouse.where) >= 0) {
        TrackMouse(event);
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default: break;
  }
}

// Highlights the item under the mouse until the release; the item released
// on gives its command.
void TStatusLine::TrackMouse(TEvent& event) {
  TEvent mouse = event;
  do {
    int at = ItemAt(mouse.mouse.where);
    if (at != selected_) {
      selected_ = at;
      DrawView();
    }
  } while (MouseEvent(mouse, evMouseMove | evMouseAuto));
  int released = mouse.what == evMouseUp ? ItemAt(mouse.mouse.where) : -1;
  selected_ = -1;
  DrawView();
  const std::vector<TStatusItem>& items = Items();
  // The command is tested at the release, so a disabled item can be highlighted but issues
  // nothing, and the press is used up.
  if (released >= 0 && CommandEnabled(items[static_cast<std::size_t>(released)].command)) {
    event = TEvent::Message(evCommand, items[static_cast<std::size_t>(released)].command);
  } else {
    ClearEvent(event);
  }
}
