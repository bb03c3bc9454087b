// The program's own command numbers (above 255, so never disabled) and the
// help contexts it gives its menus, items and dialogs.
#pragma once

#include <cstdint>

// clang-format off
enum : std::uint16_t {
  cmAbout = 1001, cmMouse = 1002, cmColors = 1003, cmSaveDesktop = 1004,
  cmRetrieveDesktop = 1005, cmShowClipboard = 1006, cmRun = 1007, cmContents = 1008,
  cmLanguage = 1009, cmHowUse = 1010, cmToggleVideo = 1011,
};

enum : std::uint16_t {
  hcAbout = 3, hcFileMenu = 4, hcShowClipboard = 6, hcWindowsMenu = 11, hcOptionsMenu = 12,
  hcMouse = 13, hcColors = 14, hcSaveDesktop = 15, hcRetrieveDesktop = 16,
  hcChangeDirDialog = 23, hcMouseDialog = 24, hcColorsDialog = 25,
};
// clang-format on
