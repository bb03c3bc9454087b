// The colour dialog's controls and how they are kept in step: the group
// list picks the item list's contents, the item list picks the palette
// entry, and the two grids edit that entry's colours in the dialog's copy.
// The last selections outlive the dialog for the desktop file.
#include "framework/dialogs/color_dialog.h"

#include <algorithm>

#include "framework/controls/button.h"
#include "framework/controls/label.h"
#include "framework/core/app_palettes.h"
#include "framework/core/framework_state.h"
#include "framework/core/scroll_bar.h"
#include "framework/core/window.h"
#include "framework/terminal/key_codes.h"

namespace {

// The selector rectangles in InsertControls are 12 columns wide, which is this width times
// kCellsPerRow; changing either constant means changing those rectangles too.
constexpr int kCellWidth = 3;
constexpr int kCellsPerRow = 4;
constexpr char kBlock = '\xDB';
constexpr char kMarker = '\x08';

// The group, then the focused item of each group; empty before any dialog.
std::vector<std::uint8_t>& RememberedIndexes() { return Framework().colorIndexes; }

// Numbers the names consecutively, so their order must follow the palette: with firstEntry 2 the
// third name gets entry 4. `count` must not exceed the array's length, and the last number must
// fit a byte.
std::vector<TColorItem> ItemsFrom(const char* const names[], int count, int firstEntry) {
  std::vector<TColorItem> items;
  for (int i = 0; i < count; ++i) {
    items.push_back({names[i], static_cast<std::uint8_t>(firstEntry + i)});
  }
  return items;
}

}  // namespace

// ---- Standard item lists ----

std::vector<TColorItem> DesktopColorItems() { return {{"Color", 1}}; }

std::vector<TColorItem> MenuColorItems() {
  static const char* const names[] = {"Normal",   "Disabled",          "Shortcut",
                                      "Selected", "Selected disabled", "Shortcut selected"};
  return ItemsFrom(names, 6, 2);
}

std::vector<TColorItem> DialogColorItems(short dialogPalette) {
  static const char* const names[] = {
      "Frame passive",    "Frame active",     "Frame icons",      "Scroll bar page",
      "Scroll bar icons", "Static text",      "Label normal",     "Label selected",
      "Label shortcut",   "Button normal",    "Button default",   "Button selected",
      "Button disabled",  "Button shortcut",  "Button shadow",    "Cluster normal",
      "Cluster selected", "Cluster shortcut", "Input normal",     "Input selected",
      "Input arrow",      "History button",   "History sides",    "History bar page",
      "History bar icons", "List normal",     "List focused",     "List selected",
      "List divider",     "Information pane", "Cluster disabled"};
  // A palette that is neither blue nor cyan counts as grey. The 31 names cover 32-62, 64-94 or
  // 96-126, so the last of the 32 entries in each block has no name here.
  int first = dialogPalette == dpBlueDialog ? 64 : dialogPalette == dpCyanDialog ? 96 : 32;
  return ItemsFrom(names, 31, first);
}

std::vector<TColorItem> WindowColorItems(short windowPalette) {
  static const char* const names[] = {"Frame passive",    "Frame active",    "Frame icons",
                                      "Scroll bar page", "Scroll bar icons", "Normal text"};
  // Any other value counts as the blue window. The six names then cover entries 8-13, against
  // 16-21 for cyan and 24-29 for grey.
  int first = windowPalette == wpCyanWindow ? 16 : windowPalette == wpGrayWindow ? 24 : 8;
  return ItemsFrom(names, 6, first);
}

// ---- TColorSelector ----

TColorSelector::TColorSelector(const TRect& bounds, Kind aKind, int aCount)
    : TView(bounds), kind(aKind), count(aCount) {
  // ofFirstClick lets the click that selects the grid also choose a colour, instead of being used
  // up by the selection.
  options |= ofSelectable | ofFirstClick;
  state |= sfCursorVis;
}

void TColorSelector::Draw() {
  TDrawBuffer buffer;
  for (int row = 0; row < size.y; ++row) {
    // The row is blanked first because rows and columns beyond the last colour get no cell of
    // their own.
    buffer.MoveChar(0, ' ', 0x07, size.x);
    for (int column = 0; column < kCellsPerRow; ++column) {
      if (row * kCellsPerRow + column < count) DrawCell(buffer, row, column);
    }
    WriteLine(0, row, size.x, 1, buffer);
  }
}

// Black is blanks on black (a 0 attribute would keep the cells as they
// were); its marker is drawn on grey.
void TColorSelector::DrawCell(TDrawBuffer& buffer, int row, int column) {
  // Cells number the colours row by row: row 2, column 1 is colour 9, drawn from column 3.
  auto c = static_cast<std::uint8_t>(row * kCellsPerRow + column);
  int x = column * kCellWidth;
  if (c == 0) {
    buffer.MoveChar(x, ' ', 0x08, kCellWidth);
  } else {
    // A solid block shows just its foreground, so attribute c paints colour c on black in the
    // background grid as well.
    buffer.MoveChar(x, kBlock, c, kCellWidth);
  }
  if (c == color) {
    // The marker replaces the middle one of the three cells, and the cursor goes to the same
    // place.
    buffer.MoveChar(x + 1, kMarker, c == 0 ? 0x70 : c, 1);
    SetCursor(x + 1, row);
  }
}

// Sends no broadcast, so the dialog can call it from ShowItem without the change coming back as an
// edit. The remainder brings a bright background into a grid of eight: 12 becomes 4.
void TColorSelector::SetColor(std::uint8_t aColor) {
  color = static_cast<std::uint8_t>(aColor % count);
  DrawView();
}

// The way for choices made by the user: unlike SetColor it ignores numbers outside the grid, and
// it tells the dialog, which then changes the palette entry.
void TColorSelector::Choose(int aColor) {
  if (aColor < 0 || aColor >= count) return;
  SetColor(static_cast<std::uint8_t>(aColor));
  std::uint16_t command =
      kind == Kind::foreground ? cmColorForegroundChanged : cmColorBackgroundChanged;
  Message(owner, evBroadcast, command, this, color);
}

bool TColorSelector::HandleKey(std::uint16_t keyCode) {
  switch (keyCode) {
    // Adding count before subtracting keeps the number from going negative. With 16 colours Left
    // from 0 gives 15, Up from 2 gives 14 and Down from 14 gives 2.
    case kbLeft: Choose((color + count - 1) % count); return true;
    case kbRight: Choose((color + 1) % count); return true;
    case kbUp: Choose((color + count - kCellsPerRow) % count); return true;
    case kbDown: Choose((color + kCellsPerRow) % count); return true;
    default: return false;
  }
}

// The colour under the mouse is chosen while the button is held.
void TColorSelector::TrackMouse(TEvent& event) {
  // The body runs before the first wait, so a press without any movement still chooses.
  do {
    TPoint local = MakeLocal(event.mouse.where);
    // A column past the fourth cell must not count: x = 12 in row 0 would otherwise give colour 4,
    // the first of the next row.
    if (GetExtent().Contains(local) && local.x < kCellsPerRow * kCellWidth) {
      int c = local.y * kCellsPerRow + local.x / kCellWidth;
      // Movement inside the same cell causes no further broadcast or redraw.
      if (c != color) Choose(c);
    }
  } while (MouseEvent(event, evMouseMove));
}

void TColorSelector::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    TrackMouse(event);
    ClearEvent(event);
  } else if (event.what == evKeyDown && (state & sfSelected) != 0 &&
             HandleKey(event.keyDown.keyCode)) {
    ClearEvent(event);
  }
}

// ---- TColorDisplay ----

TColorDisplay::TColorDisplay(const TRect& bounds) : TView(bounds) {}

void TColorDisplay::Draw() {
  // Whole words are added until the width is reached, then the surplus is cut: for 14 columns,
  // three words make 15 characters and one goes.
  std::string text;
  while (static_cast<int>(text.size()) < size.x) text += "Text ";
  text.resize(static_cast<std::size_t>(std::max(size.x, 0)));
  TDrawBuffer buffer;
  buffer.MoveStr(0, text, color);
  WriteLine(0, 0, size.x, size.y, buffer);
}

void TColorDisplay::SetColor(std::uint8_t aColor) {
  color = aColor;
  DrawView();
}

// ---- Lists ----

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar,
                                 std::vector<std::string> aNames)
    : TListViewer(bounds, 1, nullptr, aScrollBar), names(std::move(aNames)) {
  SetRange(static_cast<int>(names.size()));
}

// There is no range check here; `item` must lie below the count given to SetRange.
std::string TColorGroupList::GetText(int item, int maxLen) {
  return names[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(maxLen));
}

// Announces even when the focus does not move. The dialog's constructor needs this, since group 0
// may already be the focused one and HandleEvent would see no change.
void TColorGroupList::FocusGroup(int item) {
  FocusItemNum(item);
  Message(owner, evBroadcast, cmNewColorGroup, this, focused);
}

void TColorGroupList::HandleEvent(TEvent& event) {
  // Comparing the focus before and after covers keys and mouse alike. The broadcast leads through
  // the dialog's ShowGroup to SetItems, whose own broadcast brings ShowItem to set the grids and
  // the sample.
  int before = focused;
  TListViewer::HandleEvent(event);
  if (focused != before) Message(owner, evBroadcast, cmNewColorGroup, this, focused);
}

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 1, nullptr, aScrollBar) {}

// `items` is null until the first SetItems, so no text may be asked for before that.
std::string TColorItemList::GetText(int item, int maxLen) {
  return (*items)[static_cast<std::size_t>(item)].name.substr(0, static_cast<std::size_t>(maxLen));
}

// Keeps the pointer, not a copy, so the vector must stay where it is while the list shows it; the
// dialog passes one out of its own `groups`. The range is set before the focus so that `item` is
// applied to the new list.
void TColorItemList::SetItems(const std::vector<TColorItem>* aItems, int item) {
  items = aItems;
  SetRange(static_cast<int>(items->size()));
  FocusItemNum(item);
  // Sent without comparing, because item 0 of the new group stands for another palette entry than
  // item 0 of the old one.
  Message(owner, evBroadcast, cmNewColorItem, this, focused);
}

void TColorItemList::HandleEvent(TEvent& event) {
  int before = focused;
  TListViewer::HandleEvent(event);
  if (focused != before) Message(owner, evBroadcast, cmNewColorItem, this, focused);
}

// ---- TColorDialog ----

TColorDialog::TColorDialog(const TPalette& aPalette, std::vector<TColorGroup> aGroups)
    : TDialog(TRect(0, 0, 62, 22), "Colors"), pal(aPalette), groups(std::move(aGroups)),
      itemIndexes(groups.size(), 0) {
  options |= ofCentered;
  InsertControls(Framework().appPalette == apColor ? 16 : 8);
  SelectNext(false);
  // Must come before FocusGroup, which through its broadcast reads both groupIndex and the
  // remembered item of that group. The controls must exist by then too, as the same chain sets
  // them.
  RestoreIndexes();
  if (!groups.empty()) groupList->FocusGroup(groupIndex);
}

// Each scroll bar is made before the list that takes it, and each label after the control it
// names, since the constructors need those pointers.
void TColorDialog::InsertControls(int backgroundCount) {
  std::vector<std::string> names;
  for (const TColorGroup& group : groups) names.push_back(group.name);
  auto* groupBar = new TScrollBar(TRect(15, 3, 16, 17));
  Insert(groupBar);
  groupList = new TColorGroupList(TRect(3, 3, 15, 17), groupBar, std::move(names));
  Insert(groupList);
  Insert(new TLabel(TRect(2, 2, 9, 3), "~G~roup", groupList));

  auto* itemBar = new TScrollBar(TRect(40, 3, 41, 17));
  Insert(itemBar);
  itemList = new TColorItemList(TRect(18, 3, 40, 17), itemBar);
  Insert(itemList);
  Insert(new TLabel(TRect(17, 2, 23, 3), "~I~tem", itemList));

  foreground = new TColorSelector(TRect(44, 3, 56, 7), TColorSelector::Kind::foreground, 16);
  Insert(foreground);
  Insert(new TLabel(TRect(43, 2, 55, 3), "~F~oreground", foreground));
  // Rounds up to whole rows: 16 colours take four rows, 8 take two.
  int backgroundRows = (backgroundCount + kCellsPerRow - 1) / kCellsPerRow;
  background = new TColorSelector(TRect(44, 9, 56, 9 + backgroundRows),
                                  TColorSelector::Kind::background, backgroundCount);
  Insert(background);
  Insert(new TLabel(TRect(43, 8, 55, 9), "~B~ackground", background));

  display = new TColorDisplay(TRect(44, 15, 58, 17));
  Insert(display);
  Insert(new TButton(TRect(37, 18, 47, 20), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(49, 18, 59, 20), "Cancel", cmCancel, bfNormal));
}

void TColorDialog::ShowGroup(int group) {
  if (group < 0 || group >= static_cast<int>(groups.size())) return;
  // Set before SetItems, whose broadcast runs ShowItem at once. In the other order ShowItem would
  // look up and remember the item under the group shown before.
  groupIndex = group;
  itemList->SetItems(&groups[static_cast<std::size_t>(group)].items,
                     itemIndexes[static_cast<std::size_t>(group)]);
}

// Needs at least one group. An item outside the list, as in an empty group, sets entry 0: the
// grids show colour 0, edits have no effect and the remembered item stays.
void TColorDialog::ShowItem(int item) {
  const std::vector<TColorItem>& items = groups[static_cast<std::size_t>(groupIndex)].items;
  bool known = item >= 0 && item < static_cast<int>(items.size());
  if (known) itemIndexes[static_cast<std::size_t>(groupIndex)] = item;
  entry = known ? items[static_cast<std::size_t>(item)].index : 0;
  std::uint8_t attr = EntryColor();
  // Splits the attribute into its halves: 0x1E gives foreground 14 and background 1. A grid of
  // eight shows 0x9E as background 1 too, because SetColor reduces 9 to 1.
  foreground->SetColor(attr & 0x0F);
  background->SetColor(static_cast<std::uint8_t>(attr >> 4));
  display->SetColor(attr);
}

std::uint8_t TColorDialog::EntryColor() const {
  // Palette entries count from 1, so Size() itself is a valid index and 0 means none.
  return entry >= 1 && entry <= pal.Size() ? pal[entry] : 0;
}

// Replaces the bits of the edited entry outside `keep` by `bits`.
void TColorDialog::SetEntryColor(std::uint8_t keep, std::uint8_t bits) {
  if (entry < 1 || entry > pal.Size()) return;
  // With 0x1E, foreground 4 keeps 0xF0 and gives 0x14; background 2 keeps 0x0F and gives 0x2E.
  pal[entry] = static_cast<std::uint8_t>((pal[entry] & keep) | bits);
  display->SetColor(pal[entry]);
}

void TColorDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what != evBroadcast) return;
  // Narrowed for the two colour commands; group and item numbers are passed on from infoInt at
  // full width.
  auto value = static_cast<std::uint8_t>(event.message.infoInt);
  switch (event.message.command) {
    case cmNewColorGroup: ShowGroup(event.message.infoInt); break;
    case cmNewColorItem: ShowItem(event.message.infoInt); break;
    case cmColorForegroundChanged: SetEntryColor(0xF0, value); break;
    // The colour moves to the upper half of the attribute. With eight backgrounds, choosing 2
    // turns 0x9E into 0xAE: 0x8E is kept and 0x20 added.
    case cmColorBackgroundChanged:
      // Eight backgrounds leave the entry's top bit as it was.
      SetEntryColor(background->count > 8 ? 0x0F : 0x8F, static_cast<std::uint8_t>(value << 4));
      break;
    default: return;
  }
  // Reached just by the four commands above; other broadcasts leave through the default case
  // uncleared.
  ClearEvent(event);
}

std::uint16_t TColorDialog::Execute() {
  std::uint16_t result = TDialog::Execute();
  RememberIndexes();
  return result;
}

void TColorDialog::GetData(void* record) {
  static_cast<TPalette*>(record)->Assign(pal.Entries());
}

void TColorDialog::SetData(const void* record) {
  pal.Assign(static_cast<const TPalette*>(record)->Entries());
  // The grids and the sample still show the old palette, so the current item is shown again.
  // ShowItem indexes `groups`, hence the test.
  if (!groups.empty()) ShowItem(itemIndexes[static_cast<std::size_t>(groupIndex)]);
}

// Selections remembered for a different set of groups are not applied.
void TColorDialog::RestoreIndexes() {
  const std::vector<std::uint8_t>& remembered = RememberedIndexes();
  // The list holds one byte for the group and one for each group's item, so five groups need
  // exactly six bytes.
  if (remembered.size() != groups.size() + 1) return;
  groupIndex = std::min<int>(remembered[0], static_cast<int>(groups.size()) - 1);
  for (std::size_t i = 0; i < groups.size(); ++i) itemIndexes[i] = remembered[i + 1];
}

void TColorDialog::RememberIndexes() const {
  // More than 63 groups leave the earlier selections in place, which keeps the list within the
  // size LoadIndexes accepts.
  if (groups.size() + 1 > static_cast<std::size_t>(kColorIndexRoom)) return;
  std::vector<std::uint8_t>& remembered = RememberedIndexes();
  // assign drops the old list and starts it with the group. Group 2 of three with items 0, 4 and 1
  // becomes 2, 0, 4, 1.
  remembered.assign(1, static_cast<std::uint8_t>(groupIndex));
  for (int item : itemIndexes) remembered.push_back(static_cast<std::uint8_t>(item));
}

// ---- Remembered selections in streams ----

void StoreIndexes(TStream& stream) {
  const std::vector<std::uint8_t>& remembered = RememberedIndexes();
  // The count fits its byte because RememberIndexes and LoadIndexes both hold the list to
  // kColorIndexRoom.
  stream.WriteByte(static_cast<std::uint8_t>(remembered.size()));
  if (!remembered.empty()) stream.WriteBytes(remembered.data(), remembered.size());
}

void LoadIndexes(TStream& stream) {
  std::uint8_t count = stream.ReadByte();
  if (!stream.Ok()) return;
  if (count > kColorIndexRoom) {
    stream.Error(stReadError, 0);
    return;
  }
  std::string bytes = stream.ReadBlock(count);
  // The remembered list is replaced only after the whole block was read, so a short stream leaves
  // it as it was.
  if (!stream.Ok()) return;
  RememberedIndexes().assign(bytes.begin(), bytes.end());
}
