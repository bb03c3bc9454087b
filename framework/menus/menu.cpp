// Menu items and lists, and the operator+ chains that build them.
#include "framework/menus/menu.h"

#include "framework/core/view.h"

TMenuItem::TMenuItem(std::string_view name, std::uint16_t command, std::uint16_t keyCode,
                     std::uint16_t helpCtx, std::string_view param)
    : name(name), command(command), keyCode(keyCode), helpCtx(helpCtx), param(param) {}

TMenuItem::TMenuItem(std::string_view name, TMenu subMenu, std::uint16_t helpCtx)
    : name(name), helpCtx(helpCtx), subMenu(std::make_unique<TMenu>(std::move(subMenu))) {}

// A unique_ptr cannot be copied, so the submenu is cloned, and its own items clone theirs in turn.
// The copy shares nothing with `other`; the TMenu list constructor needs this, as initializer_list
// elements can only be copied.
TMenuItem::TMenuItem(const TMenuItem& other)
    : name(other.name),
      command(other.command),
      keyCode(other.keyCode),
      helpCtx(other.helpCtx),
      param(other.param),
      subMenu(other.subMenu ? std::make_unique<TMenu>(*other.subMenu) : nullptr) {}

TMenuItem& TMenuItem::operator=(const TMenuItem& other) {
  // The full copy exists before the old submenu is freed, so assigning an item from inside this
  // item's own submenu works.
  if (this != &other) *this = TMenuItem(other);
  return *this;
}

TMenuItem::~TMenuItem() = default;

TMenuItem TMenuItem::Line() { return TMenuItem(); }

bool TMenuItem::Disabled() const {
  return subMenu == nullptr && !IsLine() && !TView::CommandEnabled(command);
}

char TMenuItem::HotLetter() const {
  std::size_t mark = name.find('~');
  // "E~x~it" gives 'X'; a name with no '~', or with its first one at the end, gives 0.
  if (mark == std::string::npos || mark + 1 >= name.size()) return 0;
  char letter = name[mark + 1];
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

TMenu operator+(TMenu menu, TMenuItem item) {
  menu.items.push_back(std::move(item));
  return menu;
}

TMenu operator+(TMenu menu, TMenu more) {
  for (TMenuItem& item : more.items) menu.items.push_back(std::move(item));
  return menu;
}

TSubMenu::TSubMenu(std::string_view name, std::uint16_t helpCtx) {
  // The empty submenu gives Last() a target before anything is added.
  bar_.items.emplace_back(name, TMenu(), helpCtx);
}

TMenu TSubMenu::Build() && { return std::move(bar_); }

// Valid only while the chain is non-empty and ends in a submenu item; Build() moves the items out.
TMenu& TSubMenu::Last() { return *bar_.items.back().subMenu; }

TSubMenu operator+(TSubMenu chain, TMenuItem item) {
  chain.Last().items.push_back(std::move(item));
  return chain;
}

TSubMenu operator+(TSubMenu chain, TMenu items) {
  TMenu& last = chain.Last();
  last = std::move(last) + std::move(items);
  return chain;
}

TSubMenu operator+(TSubMenu chain, TSubMenu next) {
  for (TMenuItem& item : next.bar_.items) chain.bar_.items.push_back(std::move(item));
  return chain;
}
