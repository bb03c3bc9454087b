// Command numbers and help contexts of the framework. Commands 0-255 can be
// disabled through the command set; the program's own commands lie above.
#pragma once

#include <cstdint>

// clang-format off
enum : std::uint16_t {
  cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5,
  cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9,
  cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14,
  cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24,
  cmTile = 25, cmCascade = 26,
  cmNew = 30, cmOpen = 31, cmSave = 32, cmSaveAs = 33, cmSaveAll = 34,
  cmChangeDir = 35, cmDosShell = 36, cmCloseAll = 37,
  cmFind = 82, cmReplace = 83, cmSearchAgain = 84,

  // Broadcasts between views.
  cmReceivedFocus = 50,      // infoPtr: the view that got the focus
  cmReleasedFocus = 51,      // infoPtr: the view that lost it
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,   // infoPtr: the scroll bar
  cmScrollBarClicked = 54,   // infoPtr: the scroll bar
  cmSelectWindowNum = 55,    // infoInt: the window number
  cmListItemSelected = 56,
  cmRecordHistory = 60,

  // A bracketed paste, routed like a command to the focused view; infoPtr
  // is the std::string of CP866 text (line ends as CR). Left unhandled it
  // is typed as keys instead.
  cmPasteText = 0x0F00,
};

enum : std::uint16_t {
  hcNoContext = 0,
  hcDragging = 1,
};
// clang-format on
