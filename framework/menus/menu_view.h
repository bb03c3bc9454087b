// Menu views: the menu bar on the top line and the framed drop-down boxes it
// opens. An open menu is a chain of levels (the bar, then one box per open
// submenu) driven by one modal loop in the outermost level.
#pragma once

#include <cstdint>

#include "framework/core/kept_placement.h"
#include "framework/menus/menu.h"
#include "framework/core/view.h"

class TMenuView : public TView {
 public:
  /// A level showing `menu`; `parent` is the level that opened it, nullptr
  /// for the outermost one. The menu must outlive the view.
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent);
  ~TMenuView() override;

  /// The modal loop of an open menu, until an item is chosen (its command)
  /// or the menu is closed (0). Run it through ExecView.
  std::uint16_t Execute() override;
  /// The highlighted item's context, from the innermost open level out;
  /// the view's own context when no item says more.
  std::uint16_t GetHelpCtx() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;

  /// The enabled item anywhere in this menu whose hot key is `keyCode`.
  const TMenuItem* FindHotKey(std::uint16_t keyCode) const;
  /// The item under the screen point `where`, -1 for none.
  int ItemAt(TPoint where);
  /// An item's cells, in the view's own coordinates.
  virtual TRect GetItemRect(int index) = 0;

  TMenu* menu;
  TMenuView* parentMenu;
  /// The open submenu's box, nullptr when none is open.
  TMenuView* childMenu = nullptr;
  /// The highlighted item, -1 while none is.
  int current = -1;

 protected:
  /// Where the submenu of item `index` may go: its top-left corner and the
  /// limit it must fit in, in the owner's coordinates.
  virtual TRect SubMenuArea(int index) = 0;
  /// True for a level whose items run left to right.
  virtual bool Horizontal() const { return false; }
  /// The text and shortcut colours (shortcut in the high byte) of an item.
  std::uint16_t ItemColors(const TMenuItem& item, bool selected);
  /// Runs the menu modally, starting with `initial` (a click) when given.
  void Open(const TEvent* initial);
  /// Set before Open: the item to highlight and whether its submenu drops.
  void StartAt(int index, bool drop);
  /// The next item from `from` in steps of `delta` that is not a line,
  /// going round; -1 for an empty menu.
  int Step(int from, int delta) const;
  /// The item whose hot letter is `letter` (upper case), -1 for none.
  int IndexOfLetter(char letter) const;

 private:
  TMenuView* Root();
  TMenuView* Innermost();
  void Finish(std::uint16_t command);
  void OpenChild();
  void CloseChild();
  void Highlight(int index);
  void Choose(int index);
  void Dispatch(TEvent& event);
  void HandleMenuKey(const TKeyDownEvent& key);
  bool HandleMoveKey(std::uint16_t keyCode);
  void SwitchBarItem(int delta);
  void TrackMouse(const TEvent& event);
  void RememberChoice();

  bool dropOnStart_ = false;
  /// A press reached the open menu and its release has not come yet.
  bool mouseHeld_ = false;
  bool done_ = false;
  std::uint16_t result_ = 0;
  TEvent startEvent_;
};

class TMenuBar : public TMenuView {
 public:
  /// A bar along the top line of `bounds` holding `menu`'s items (usually
  /// submenus built with TSubMenu).
  TMenuBar(const TRect& bounds, TMenu aMenu);

  void Draw() override;
  /// Opens on F10 (cmMenu), Alt+a bar letter and a click; turns the hot
  /// key of an enabled item into its command while closed.
  void HandleEvent(TEvent& event) override;
  TRect GetItemRect(int index) override;

 protected:
  TRect SubMenuArea(int index) override;
  bool Horizontal() const override { return true; }

 private:
  int ItemX(int index) const;

  TMenu ownMenu_;
};

class TMenuBox : public TMenuView {
 public:
  /// A framed, shadowed box of `menu`'s items at the upper-left corner of
  /// `bounds`, moved left and up as far as needed to end inside it.
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent);

  void Draw() override;
  TRect GetItemRect(int index) override;
  /// Left open through a resize, the box keeps its size and place, kept
  /// on screen from its top-left corner.
  void CalcBounds(TRect& bounds, TPoint delta) override;
  void ChangeBounds(const TRect& bounds) override;

 protected:
  TRect SubMenuArea(int index) override;

 private:
  TKeptPlacement placement_;
};
