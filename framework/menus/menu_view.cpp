// The open-menu loop shared by bar and boxes: keys go to the innermost open
// level, mouse events to the frontmost level under the mouse; the bar and
// the box differ only in layout and drawing.
#include "framework/menus/menu_view.h"

#include <algorithm>

#include "framework/core/group.h"
#include "framework/core/key_mapping.h"
#include "framework/terminal/key_codes.h"

namespace {

// Menu palette: normal, disabled, shortcut, selected, selected disabled,
// selected shortcut; the application's entries 2-7.
constexpr char kMenuPalette[] = "\x02\x03\x04\x05\x06\x07";

// Box-drawing characters of the box frame and the submenu mark.
constexpr char kFrameTopLeft = '\xDA', kFrameTopRight = '\xBF';
constexpr char kFrameBottomLeft = '\xC0', kFrameBottomRight = '\xD9';
constexpr char kFrameSide = '\xB3', kFrameLine = '\xC4';
constexpr char kFrameTeeLeft = '\xC3', kFrameTeeRight = '\xB4';
constexpr char kSubMenuMark = '\x10';

char UpperLatin(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text drawn right-aligned in a box row: the key label or the mark of a
// submenu.
std::string RightText(const TMenuItem& item) {
  return item.subMenu != nullptr ? std::string(1, kSubMenuMark) : item.param;
}

// The enabled command item of `menu` or of its submenus with hot key
// `keyCode`.
const TMenuItem* FindHotKeyIn(const TMenu& menu, std::uint16_t keyCode) {
  // Items without a hot key hold kbNoKey, so a search for it would otherwise return the first
  // enabled one of them.
  if (keyCode == kbNoKey) return nullptr;
  for (const TMenuItem& item : menu.items) {
    if (item.subMenu != nullptr) {
      // Depth first in menu order: a submenu is searched completely before the item after it. A
      // disabled match does not end the search, so a later enabled item with the same key is still
      // found.
      if (const TMenuItem* found = FindHotKeyIn(*item.subMenu, keyCode)) return found;
    } else if (!item.IsLine() && item.keyCode == keyCode && !item.Disabled()) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

// ---- TMenuView ----

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TView(bounds), menu(menu), parentMenu(parent) {
  eventMask |= evBroadcast;
}

TMenuView::~TMenuView() { CloseChild(); }

TPalette& TMenuView::GetPalette() {
  static TPalette palette(std::string_view(kMenuPalette, sizeof(kMenuPalette) - 1));
  return palette;
}

std::uint16_t TMenuView::ItemColors(const TMenuItem& item, bool selected) {
  // The low byte is the palette entry for the text, the high byte the one for the hot letter:
  // 0x0301 draws text with entry 3's shortcut colour over entry 1. Disabled items use one entry
  // for both, so their hot letter does not stand out.
  if (item.Disabled()) return GetColor(selected ? 0x0505 : 0x0202);
  return GetColor(selected ? 0x0604 : 0x0301);
}

std::uint16_t TMenuView::GetHelpCtx() {
  // A level with nothing highlighted, or whose item has hcNoContext, passes the question to the
  // level that opened it.
  for (TMenuView* level = Innermost(); level != nullptr; level = level->parentMenu) {
    if (level->current < 0) continue;
    std::uint16_t context = level->menu->items[static_cast<std::size_t>(level->current)].helpCtx;
    if (context != hcNoContext) return context;
  }
  return TView::GetHelpCtx();
}

const TMenuItem* TMenuView::FindHotKey(std::uint16_t keyCode) const {
  return FindHotKeyIn(*menu, keyCode);
}

int TMenuView::ItemAt(TPoint where) {
  TPoint local = MakeLocal(where);
  for (int index = 0; index < menu->Count(); ++index) {
    if (menu->items[static_cast<std::size_t>(index)].IsLine()) continue;
    if (GetItemRect(index).Contains(local)) return index;
  }
  return -1;
}

void TMenuView::HandleEvent(TEvent& event) {
  if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) DrawView();
}

// ---- The modal loop ----

void TMenuView::StartAt(int index, bool drop) {
  current = index;
  dropOnStart_ = drop;
}

void TMenuView::Open(const TEvent* initial) {
  startEvent_ = initial != nullptr ? *initial : TEvent{};
  std::uint16_t command = owner != nullptr ? owner->ExecView(this) : 0;
  // The command is posted only after ExecView has returned, so it is handled with the menu already
  // closed. A result of 0 means that nothing was chosen.
  if (command != 0 && CommandEnabled(command)) PutEvent(TEvent::Message(evCommand, command));
}

std::uint16_t TMenuView::Execute() {
  done_ = false;
  mouseHeld_ = false;
  result_ = 0;
  // Stepping forward from one before the default lands on the default itself, or on the next item
  // if that is a line. With defaultIndex 2 the search starts at 1 and tries 2 first. An empty menu
  // gives -1.
  if (current < 0 || current >= menu->Count()) current = Step(menu->defaultIndex - 1, 1);
  DrawView();
  if (dropOnStart_) OpenChild();
  dropOnStart_ = false;
  if (startEvent_.what != evNothing) {
    TEvent initial = startEvent_;
    // Cleared before it is dispatched, so the same click is not replayed the next time this view
    // runs.
    startEvent_ = TEvent{};
    Dispatch(initial);
  }
  while (!done_) {
    TEvent event;
    GetEvent(event);
    Dispatch(event);
  }
  // Boxes still open when the loop ends are deleted here, after the handler that called Finish()
  // has returned. That handler may have been running inside one of them.
  CloseChild();
  current = -1;
  DrawView();
  return result_;
}

void TMenuView::Dispatch(TEvent& event) {
  switch (event.what) {
    case evMouseDown:
    case evMouseUp:
    case evMouseMove:
    case evMouseAuto: TrackMouse(event); break;
    case evKeyDown: Innermost()->HandleMenuKey(event.keyDown); break;
    case evCommand:
      // The application answers cmHelp as the event comes in, with the
      // highlighted item's context; the menu stays open for it.
      if (event.message.command == cmHelp) break;
      // Any other command (a status line key, say) closes the menu first.
      if (event.message.command != cmMenu) PutEvent(event);
      // This also runs for cmMenu, which is deliberately not put back: the closed bar would take
      // it and open again.
      Finish(0);
      break;
    default: break;
  }
}

TMenuView* TMenuView::Root() {
  TMenuView* level = this;
  while (level->parentMenu != nullptr) level = level->parentMenu;
  return level;
}

TMenuView* TMenuView::Innermost() {
  TMenuView* level = this;
  while (level->childMenu != nullptr) level = level->childMenu;
  return level;
}

// Only the outermost level runs Execute(), so the flag and the result go there whichever level
// made the choice. Nothing is closed yet; the loop sees the flag after the current event.
void TMenuView::Finish(std::uint16_t command) {
  TMenuView* root = Root();
  root->done_ = true;
  root->result_ = command;
}

void TMenuView::OpenChild() {
  CloseChild();
  if (current < 0 || owner == nullptr) return;
  TMenuItem& item = menu->items[static_cast<std::size_t>(current)];
  if (item.subMenu == nullptr || item.subMenu->IsEmpty()) return;
  // The box shows the item's own submenu through a plain pointer, so the menu's items must stay in
  // place while it is open. It is inserted into this view's owner, beside this level and not
  // within it, and CloseChild() deletes it.
  childMenu = new TMenuBox(SubMenuArea(current), item.subMenu.get(), this);
  owner->Insert(childMenu);
}

void TMenuView::CloseChild() {
  if (childMenu == nullptr) return;
  TMenuView* child = childMenu;
  // Cleared before the delete so that Innermost() cannot reach a box that is being destroyed.
  childMenu = nullptr;
  delete child;  // its destructor closes its own child and leaves the owner
}

void TMenuView::Highlight(int index) {
  // Highlighting the same item again keeps its open submenu, so mouse moves within one item do not
  // close and reopen the box.
  if (index == current) return;
  CloseChild();
  current = index;
  DrawView();
}

void TMenuView::Choose(int index) {
  // Enter passes `current`, which is -1 when nothing is highlighted.
  if (index < 0 || menu->items[static_cast<std::size_t>(index)].IsLine()) return;
  Highlight(index);
  const TMenuItem& item = menu->items[static_cast<std::size_t>(index)];
  if (item.subMenu != nullptr) {
    if (childMenu == nullptr) OpenChild();
    return;
  }
  // A disabled item is highlighted but leaves the menu open.
  if (item.Disabled()) return;
  RememberChoice();
  Finish(item.command);
}

void TMenuView::RememberChoice() {
  // Stores the whole path to the chosen item, so the next opening highlights it again at each
  // level. It must run before Execute() resets `current` to -1.
  for (TMenuView* level = this; level != nullptr; level = level->parentMenu) {
    level->menu->defaultIndex = level->current;
  }
}

int TMenuView::Step(int from, int delta) const {
  int count = menu->Count();
  if (count == 0) return -1;
  for (int moved = 1; moved <= count; ++moved) {
    // In C++ the remainder of a negative number is negative, hence the added count. Going back
    // from item 0 of 5: -1 % 5 is -1, plus 5 is 4, the last item.
    int index = ((from + delta * moved) % count + count) % count;
    if (!menu->items[static_cast<std::size_t>(index)].IsLine()) return index;
  }
  return from;
}

int TMenuView::IndexOfLetter(char letter) const {
  // HotLetter() is 0 for names without a mark, so a search for 0 would match the first of those.
  if (letter == 0) return -1;
  for (int index = 0; index < menu->Count(); ++index) {
    if (menu->items[static_cast<std::size_t>(index)].HotLetter() == letter) return index;
  }
  return -1;
}

// ---- Keys (at the innermost open level) ----

void TMenuView::HandleMenuKey(const TKeyDownEvent& key) {
  if (HandleMoveKey(key.keyCode)) return;
  TMenuView* root = Root();
  char altLetter = GetAltChar(key.keyCode);
  if (altLetter != 0) {
    // Alt+letter picks from the outermost level, plain letters from this one.
    int index = root->IndexOfLetter(altLetter);
    if (index >= 0) {
      // This can close and delete the level whose method is running, so from here on only `root`
      // and `index` are used.
      root->Highlight(index);
      root->Choose(index);
      return;
    }
  } else {
    int index = IndexOfLetter(UpperLatin(static_cast<char>(key.charCode)));
    if (index >= 0) {
      Choose(index);
      return;
    }
  }
  // Hot keys come last, after movement keys and letters, and are searched from the outermost
  // level, so items in submenus that are not open count too. FindHotKey() returns enabled items
  // only.
  if (const TMenuItem* item = root->FindHotKey(key.keyCode)) Finish(item->command);
}

bool TMenuView::HandleMoveKey(std::uint16_t keyCode) {
  bool underBar = parentMenu != nullptr && parentMenu->Horizontal();
  std::uint16_t next = Horizontal() ? kbRight : kbDown;
  std::uint16_t previous = Horizontal() ? kbLeft : kbUp;
  bool opens = keyCode == kbEnter || (Horizontal() && keyCode == kbDown) ||
               (keyCode == kbRight && current >= 0 &&
                menu->items[static_cast<std::size_t>(current)].subMenu != nullptr);
  // The order of these tests matters. In a box directly under the bar, Left and Right are taken by
  // the bar before `opens` is looked at; Right opens a submenu only from a deeper box.
  if (keyCode == next || keyCode == previous) {
    Highlight(Step(current, keyCode == next ? 1 : -1));
  } else if (keyCode == kbHome || keyCode == kbEnd) {
    // Step(-1, 1) tries item 0 first; Step(0, -1) wraps to the last item first. Both pass over
    // lines.
    Highlight(keyCode == kbHome ? Step(-1, 1) : Step(0, -1));
  } else if ((keyCode == kbLeft || keyCode == kbRight) && underBar) {
    parentMenu->SwitchBarItem(keyCode == kbRight ? 1 : -1);
  } else if (keyCode == kbLeft && parentMenu != nullptr) {
    // This deletes the level that is running, as Esc and the bar switch above also do, so no
    // member may be touched afterwards.
    parentMenu->CloseChild();
  } else if (opens) {
    Choose(current);
  } else if (keyCode == kbEsc) {
    if (parentMenu != nullptr) {
      parentMenu->CloseChild();
    } else {
      Finish(0);
    }
  } else {
    return false;
  }
  return true;
}

// Moves the bar's highlight and drops the new item's submenu at once.
void TMenuView::SwitchBarItem(int delta) {
  Highlight(Step(current, delta));
  OpenChild();
}

// ---- Mouse (at the frontmost open level under it) ----

void TMenuView::TrackMouse(const TEvent& event) {
  // Moves and releases count only after a press the menu saw, so a press
  // filtered out before it came here leaves its release without effect.
  TMenuView* root = Root();
  // Kept on the root, because a press on one level may be followed by a release on another.
  if (event.what == evMouseDown) root->mouseHeld_ = true;
  if (!root->mouseHeld_) return;
  if (event.what == evMouseUp) root->mouseHeld_ = false;
  // Inner boxes may overlap the levels that opened them, so the search goes from the innermost
  // outwards.
  TMenuView* hit = Innermost();
  while (hit != nullptr && !hit->MouseInView(event.mouse.where)) hit = hit->parentMenu;
  if (hit == nullptr) {
    // A press or release away from every open level closes the menu.
    if (event.what == evMouseDown || event.what == evMouseUp) Finish(0);
    return;
  }
  int index = hit->ItemAt(event.mouse.where);
  // A frame cell or a separator line changes nothing, even on release.
  if (index < 0) return;
  if (event.what == evMouseUp) {
    // A release chooses only items without a submenu; over a submenu item it leaves the box open,
    // so a plain click on a bar title drops its menu and keeps it down.
    if (hit->menu->items[static_cast<std::size_t>(index)].subMenu == nullptr) hit->Choose(index);
    return;
  }
  hit->Highlight(index);
  if (hit->childMenu == nullptr) hit->OpenChild();
}

// ---- TMenuBar ----

namespace {

// Bar items start one column in; each is its text with a blank either side.
constexpr int kBarIndent = 1;

}  // namespace

// The base class receives the address of `ownMenu_` before that member is constructed. This works
// because the base constructor only stores the pointer; it must not read the menu.
TMenuBar::TMenuBar(const TRect& bounds, TMenu aMenu)
    : TMenuView(TRect(bounds.a.x, bounds.a.y, bounds.b.x, bounds.a.y + 1), &ownMenu_, nullptr),
      ownMenu_(std::move(aMenu)) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

int TMenuBar::ItemX(int index) const {
  int x = kBarIndent;
  for (int before = 0; before < index; ++before) {
    // With "~F~ile" and "~E~dit", File starts at column 1 and takes 4 + 2 cells, so Edit starts at
    // column 7.
    x += CStrLen(menu->items[static_cast<std::size_t>(before)].name) + 2;
  }
  return x;
}

TRect TMenuBar::GetItemRect(int index) {
  int x = ItemX(index);
  int width = CStrLen(menu->items[static_cast<std::size_t>(index)].name) + 2;
  return TRect(x, 0, x + width, 1);
}

TRect TMenuBar::SubMenuArea(int index) {
  TRect item = GetItemRect(index);
  TPoint limit = owner != nullptr ? owner->size : size;
  return TRect(origin.x + item.a.x, origin.y + 1, limit.x, limit.y);
}

void TMenuBar::Draw() {
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', MapColor(1), size.x);
  for (int index = 0; index < menu->Count(); ++index) {
    const TMenuItem& item = menu->items[static_cast<std::size_t>(index)];
    TRect cells = GetItemRect(index);
    // An item that does not fit completely is left out, along with those after it.
    if (cells.b.x > size.x) break;
    std::uint16_t colors = ItemColors(item, index == current);
    buffer.MoveChar(cells.a.x, ' ', static_cast<std::uint8_t>(colors), cells.b.x - cells.a.x);
    buffer.MoveCStr(cells.a.x + 1, item.name, colors);
  }
  WriteLine(0, 0, size.x, 1, buffer);
}

void TMenuBar::HandleEvent(TEvent& event) {
  TMenuView::HandleEvent(event);
  switch (event.what) {
    case evCommand:
      if (event.message.command != cmMenu) return;
      // With -1, Execute() picks the remembered item itself; its submenu stays closed.
      StartAt(-1, false);
      ClearEvent(event);
      Open(nullptr);
      return;
    case evMouseDown: {
      if (ItemAt(event.mouse.where) < 0) return;
      // Copied before ClearEvent() wipes it. Execute() replays the copy, which highlights the
      // item, drops its submenu and marks the mouse as held, so that the release counts.
      TEvent click = event;
      ClearEvent(event);
      StartAt(-1, false);
      Open(&click);
      return;
    }
    case evKeyDown: break;
    default: return;
  }
  int index = IndexOfLetter(GetAltChar(event.keyDown.keyCode));
  // A bar letter wins over an item's hot key with the same Alt combination.
  if (index >= 0) {
    ClearEvent(event);
    StartAt(index, true);
    Open(nullptr);
  } else if (const TMenuItem* item = FindHotKey(event.keyDown.keyCode)) {
    // The key event is turned into the command in place, not cleared, so it travels on as that
    // command.
    event = TEvent::Message(evCommand, item->command);
  }
}

// ---- TMenuBox ----

namespace {

// Columns a box needs beside its widest item: a margin, the border and a
// blank on either side.
constexpr int kBoxExtra = 6;

TRect BoxBounds(const TRect& area, const TMenu& menu) {
  int widest = 0;
  for (const TMenuItem& item : menu.items) {
    std::string right = RightText(item);
    // "~O~pen" with the label "F3" needs 4 + 2 + 2 = 8 columns, which makes a box 14 wide if it is
    // the widest item.
    int width = CStrLen(item.name) + (right.empty() ? 0 : 2 + static_cast<int>(right.size()));
    widest = std::max(widest, width);
  }
  TPoint size{widest + kBoxExtra, menu.Count() + 2};
  // A box 14 wide asked for at column 70 with the limit at 80 moves to 66. If it is wider than the
  // limit it starts at 0 and runs past the right end.
  int x = std::max(0, std::min(area.a.x, area.b.x - size.x));
  int y = std::max(0, std::min(area.a.y, area.b.y - size.y));
  return TRect(x, y, x + size.x, y + size.y);
}

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TMenuView(BoxBounds(bounds, *menu), menu, parent) {
  state |= sfShadow;
  current = Step(menu->defaultIndex - 1, 1);
}

TRect TMenuBox::GetItemRect(int index) { return TRect(2, index + 1, size.x - 2, index + 2); }

void TMenuBox::CalcBounds(TRect& bounds, TPoint) { bounds = placement_.Place(*this); }

void TMenuBox::ChangeBounds(const TRect& bounds) {
  TMenuView::ChangeBounds(bounds);
  placement_.Placed(*this);
}

TRect TMenuBox::SubMenuArea(int index) {
  TPoint limit = owner != nullptr ? owner->size : size;
  // The submenu overlaps this box's right edge by three columns. Its top border lies on the item's
  // row, so its first item is one row lower.
  return TRect(origin.x + size.x - 3, origin.y + index + 1, limit.x, limit.y);
}

void TMenuBox::Draw() {
  std::uint8_t normal = MapColor(1);
  // Fills a complete row, with blank margins in the first and last columns, so one buffer can be
  // reused for each row without leftovers.
  auto frameRow = [&](TDrawBuffer& buffer, char left, char fill, char right) {
    buffer.MoveChar(0, ' ', normal, size.x);
    buffer.MoveChar(1, left, normal, 1);
    buffer.MoveChar(2, fill, normal, size.x - 4);
    buffer.MoveChar(size.x - 2, right, normal, 1);
  };
  TDrawBuffer buffer;
  frameRow(buffer, kFrameTopLeft, kFrameLine, kFrameTopRight);
  WriteLine(0, 0, size.x, 1, buffer);
  for (int index = 0; index < menu->Count(); ++index) {
    const TMenuItem& item = menu->items[static_cast<std::size_t>(index)];
    if (item.IsLine()) {
      frameRow(buffer, kFrameTeeLeft, kFrameLine, kFrameTeeRight);
    } else {
      std::uint16_t colors = ItemColors(item, index == current);
      std::uint8_t text = static_cast<std::uint8_t>(colors);
      frameRow(buffer, kFrameSide, ' ', kFrameSide);
      buffer.MoveChar(2, ' ', text, size.x - 4);
      buffer.MoveCStr(3, item.name, colors);
      std::string right = RightText(item);
      // The right text ends one blank before the border: in a box 14 wide "F3" starts at 14 - 3 -
      // 2 = 9 and fills columns 9 and 10, with the border at 12.
      buffer.MoveStr(size.x - 3 - static_cast<int>(right.size()), right, text);
    }
    WriteLine(0, index + 1, size.x, 1, buffer);
  }
  frameRow(buffer, kFrameBottomLeft, kFrameLine, kFrameBottomRight);
  WriteLine(0, size.y - 1, size.x, 1, buffer);
}
