// Menu data: items with a ~hot letter~ in their text, a key label, a command,
// a hot key and a help context; separator lines; submenus. Menus are built
// as values with operator+ chains and handed to a menu bar.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/commands.h"

class TMenu;

class TMenuItem {
 public:
  /// A command item. `keyCode` is the hot key that chooses it while the menu
  /// is closed (kbNoKey for none); `param` is the key label drawn at the
  /// right ("Alt+X").
  TMenuItem(std::string_view name, std::uint16_t command, std::uint16_t keyCode,
            std::uint16_t helpCtx = hcNoContext, std::string_view param = {});
  /// An item that opens `subMenu`.
  TMenuItem(std::string_view name, TMenu subMenu, std::uint16_t helpCtx = hcNoContext);
  TMenuItem(const TMenuItem& other);
  TMenuItem& operator=(const TMenuItem& other);
  TMenuItem(TMenuItem&&) noexcept = default;
  TMenuItem& operator=(TMenuItem&&) noexcept = default;
  ~TMenuItem();

  /// A separator line.
  static TMenuItem Line();

  bool IsLine() const { return name.empty(); }
  /// A command item whose command the command set disables.
  bool Disabled() const;
  /// The upper-cased letter after the first '~' of the name, 0 when none.
  char HotLetter() const;

  std::string name;
  std::uint16_t command = 0;
  std::uint16_t keyCode = 0;
  std::uint16_t helpCtx = hcNoContext;
  std::string param;
  std::unique_ptr<TMenu> subMenu;

 private:
  TMenuItem() = default;
};

class TMenu {
 public:
  TMenu() = default;
  TMenu(std::initializer_list<TMenuItem> items) : items(items) {}

  bool IsEmpty() const { return items.empty(); }
  int Count() const { return static_cast<int>(items.size()); }

  std::vector<TMenuItem> items;
  /// The item highlighted when the menu opens (it remembers the last one).
  int defaultIndex = 0;
};

/// Appends an item, or every item of another list.
TMenu operator+(TMenu menu, TMenuItem item);
TMenu operator+(TMenu menu, TMenu more);

/// A chain of submenus for a menu bar: items and lists added with + go into
/// the last submenu of the chain, another TSubMenu starts the next one.
class TSubMenu {
 public:
  TSubMenu(std::string_view name, std::uint16_t helpCtx = hcNoContext);

  /// The bar's items, one per submenu of the chain.
  TMenu Build() &&;
  operator TMenu() && { return std::move(*this).Build(); }

  friend TSubMenu operator+(TSubMenu chain, TMenuItem item);
  friend TSubMenu operator+(TSubMenu chain, TMenu items);
  friend TSubMenu operator+(TSubMenu chain, TSubMenu next);

 private:
  TMenu& Last();

  TMenu bar_;
};
