// The colour dialog: groups of named application palette entries, a list of
// groups and one of the chosen group's items, foreground and background
// colour grids and a sample of the chosen entry. It edits a copy of a
// palette and hands the copy back only when it ends with OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/dialog.h"
#include "framework/controls/list_viewer.h"
#include "framework/streams/stream.h"

// Broadcasts from the dialog's controls to the dialog; infoInt carries the
// new colour, group or item number.
enum : std::uint16_t {
  cmColorForegroundChanged = 70,
  cmColorBackgroundChanged = 71,
  cmNewColorGroup = 72,
  cmNewColorItem = 73,
};

/// One choosable entry: its name and the application palette entry it sets.
struct TColorItem {
  std::string name;
  std::uint8_t index = 0;
};

/// A titled group of entries, as the group list shows it.
struct TColorGroup {
  std::string name;
  std::vector<TColorItem> items;
};

/// Entry 1, the desktop.
std::vector<TColorItem> DesktopColorItems();
/// Entries 2-7, menus and the status line.
std::vector<TColorItem> MenuColorItems();
/// The 31 entries of the dialog palette `dialogPalette` (dpGrayDialog...).
std::vector<TColorItem> DialogColorItems(short dialogPalette);
/// The six entries of the window palette `windowPalette` (wpBlueWindow...)
/// that an editor window shows.
std::vector<TColorItem> WindowColorItems(short windowPalette);

/// A grid of colours, four to a row, each three cells wide; the chosen one
/// carries a marker. Arrows and the mouse choose, and every change is
/// broadcast to the owner.
class TColorSelector : public TView {
 public:
  enum class Kind { foreground, background };

  /// `count` colours (8 or 16) in rows of four from the top left.
  TColorSelector(const TRect& bounds, Kind aKind, int aCount);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  /// Shows `aColor` as chosen without telling anybody.
  void SetColor(std::uint8_t aColor);

  Kind kind;
  int count;
  std::uint8_t color = 0;

 private:
  void DrawCell(TDrawBuffer& buffer, int row, int column);
  void Choose(int aColor);
  bool HandleKey(std::uint16_t keyCode);
  void TrackMouse(TEvent& event);
};

/// "Text Text Text" in the attribute being edited.
class TColorDisplay : public TView {
 public:
  explicit TColorDisplay(const TRect& bounds);

  void Draw() override;
  void SetColor(std::uint8_t aColor);

  std::uint8_t color = 0;
};

/// The group names; moving the focus announces the group (cmNewColorGroup).
class TColorGroupList : public TListViewer {
 public:
  TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, std::vector<std::string> aNames);

  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  /// Focuses `item` and announces it.
  void FocusGroup(int item);

 private:
  std::vector<std::string> names;
};

/// The items of one group; moving the focus announces the item
/// (cmNewColorItem).
class TColorItemList : public TListViewer {
 public:
  TColorItemList(const TRect& bounds, TScrollBar* aScrollBar);

  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  /// Shows `aItems` with `item` focused, and announces it.
  void SetItems(const std::vector<TColorItem>* aItems, int item);

 private:
  const std::vector<TColorItem>* items = nullptr;
};

class TColorDialog : public TDialog {
 public:
  /// Works on a copy of `aPalette` (the record given to SetData replaces
  /// it); the background grid offers 16 colours in the colour palette
  /// (apColor), else 8. Starts at the remembered group and items when they
  /// were made for as many groups.
  TColorDialog(const TPalette& aPalette, std::vector<TColorGroup> aGroups);

  void HandleEvent(TEvent& event) override;
  /// Remembers the selections for the next colour dialog, however it ends.
  std::uint16_t Execute() override;

  /// The record is a TPalette: SetData copies it in, GetData writes the
  /// edited copy over it.
  std::size_t DataSize() override { return sizeof(TPalette); }
  void GetData(void* record) override;
  void SetData(const void* record) override;
  std::size_t DataAlignment() override { return alignof(TPalette); }

  /// The palette being edited.
  const TPalette& EditedPalette() const { return pal; }
  /// The palette entry the grids edit: the focused item's, 0 for none.
  std::uint8_t EditedEntry() const { return entry; }
  int GroupIndex() const { return groupIndex; }
  /// The focused item of each group.

  TColorGroupList* groupList = nullptr;
  TColorItemList* itemList = nullptr;
  TColorSelector* foreground = nullptr;
  TColorSelector* background = nullptr;
  TColorDisplay* display = nullptr;

 private:
  void InsertControls(int backgroundCount);
  void ShowGroup(int group);
  void ShowItem(int item);
  void SetEntryColor(std::uint8_t mask, std::uint8_t bits);
  std::uint8_t EntryColor() const;
  void RestoreIndexes();
  void RememberIndexes() const;

  TPalette pal;
  std::vector<TColorGroup> groups;
  int groupIndex = 0;
  std::vector<int> itemIndexes;
  std::uint8_t entry = 0;  // the palette entry being edited, 0 for none
};

/// Writes the remembered selections: one count byte, then that many bytes
/// (the group, then the focused item of each group); a 0 count when no
/// colour dialog has run.
void StoreIndexes(TStream& stream);
/// Reads what StoreIndexes wrote. A count larger than the room for the
/// selections sets stReadError and keeps the ones remembered before.
void LoadIndexes(TStream& stream);

/// Most bytes LoadIndexes takes: the group and the items of 63 groups.
inline constexpr int kColorIndexRoom = 64;
