// Application palette entries. Layout: 1 desktop; 2-7 menus and status line
// (normal, disabled, shortcut, selected, selected disabled, selected
// shortcut); 8-15, 16-23, 24-31 blue, cyan and grey windows (frame passive,
// frame active, frame icons, scroll bar page, scroll bar icons, normal text,
// selected text, reserved); 32-63, 64-95, 96-127 grey, blue and cyan dialogs
// (their 32 entries are listed below); 128-135 the
// help window.
#include "framework/core/app_palettes.h"

namespace {

// Dialog entries: frame passive, frame active, frame icons, scroll bar page,
// scroll bar icons, static text, label normal, label selected, label
// shortcut, button normal, button default, button selected, button disabled,
// button shortcut, button shadow, cluster normal, cluster selected, cluster
// shortcut, input normal, input selected, input arrows, history button,
// history sides, history scroll bar page, history scroll bar icons, list
// normal, list focused, list selected, list divider, information pane,
// cluster disabled, reserved.

const char kColor[] =
    "\x71"                                  // desktop
    "\x70\x78\x74\x20\x28\x24"              // menus
    "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"      // blue window
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"      // cyan window
    "\x70\x7F\x7A\x13\x13\x70\x7F\x7E"      // grey window
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"  // grey dialog
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x70"
    "\x17\x1F\x1A\x71\x71\x1E\x17\x1F\x1E\x20\x2B\x2F\x78\x2E\x10\x30"  // blue dialog
    "\x3F\x3E\x70\x2F\x7A\x20\x12\x31\x31\x30\x2F\x3E\x31\x13\x38\x17"
    "\x37\x3F\x3A\x13\x13\x3E\x30\x3F\x3E\x20\x2B\x2F\x78\x2E\x30\x70"  // cyan dialog
    "\x7F\x7E\x1F\x2F\x1A\x20\x32\x31\x71\x70\x2F\x7E\x71\x13\x38\x37"
    "\x37\x3F\x3A\x13\x13\x30\x3E\x1E";     // help window

const char kBlackWhite[] =
    "\x07"
    "\x70\x78\x7F\x07\x07\x0F"
    "\x07\x0F\x07\x70\x70\x07\x70\x0F"
    "\x07\x0F\x07\x70\x70\x07\x70\x0F"
    "\x70\x7F\x7F\x70\x07\x70\x07\x7F"
    "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07"
    "\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x78\x70"
    "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07"
    "\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x78\x70"
    "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07"
    "\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x78\x70"
    "\x07\x0F\x07\x70\x70\x07\x0F\x70";

// Monochrome displays show no dim grey: what black and white draws dim
// (disabled items, button shadows) is drawn plain.
std::string MonochromeFrom(std::string entries) {
  for (char& entry : entries) {
    if (entry == '\x78') entry = '\x07';
  }
  return entries;
}

}  // namespace

std::string StandardAppPalette(int which) {
  static_assert(sizeof(kColor) - 1 == kAppPaletteSize);
  static_assert(sizeof(kBlackWhite) - 1 == kAppPaletteSize);
  switch (which) {
    case apBlackWhite: return std::string(kBlackWhite, kAppPaletteSize);
    case apMonochrome: return MonochromeFrom(std::string(kBlackWhite, kAppPaletteSize));
    default: return std::string(kColor, kAppPaletteSize);
  }
}
