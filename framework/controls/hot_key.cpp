// Finding and matching the ~shortcut~ letters of titles.
#include "framework/controls/hot_key.h"

#include "framework/core/key_mapping.h"

namespace {

// Changes only a to z, whatever the locale, so both sides of a shortcut comparison are folded
// alike.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

char HotKey(std::string_view title) {
  std::size_t mark = title.find('~');
  // A title without a tilde, or with nothing after it, has no shortcut; "S~a~ve" gives 'A'.
  if (mark == std::string_view::npos || mark + 1 >= title.size()) return 0;
  char c = title[mark + 1];
  return c == '~' ? 0 : UpperAscii(c);
}

bool IsHotKeyPress(const TKeyDownEvent& key, char hotKey, bool plainToo) {
  if (hotKey == 0) return false;
  // The zero test keeps events without a key code from matching.
  if (key.keyCode != 0 && key.keyCode == GetAltCode(hotKey)) return true;
  return plainToo && key.charCode != 0 && UpperAscii(static_cast<char>(key.charCode)) == hotKey;
}
