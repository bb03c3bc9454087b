// The standard File, Edit and Window menu items with their hot keys, key
// labels and the framework's own help contexts.
#pragma once

#include <cstdint>

#include "framework/menus/menu.h"

// clang-format off
enum : std::uint16_t {
  hcNew = 0xFF01, hcOpen = 0xFF02, hcSave = 0xFF03, hcSaveAs = 0xFF04, hcSaveAll = 0xFF05,
  hcChangeDir = 0xFF06, hcDosShell = 0xFF07, hcExit = 0xFF08,
  hcUndo = 0xFF10, hcCut = 0xFF11, hcCopy = 0xFF12, hcPaste = 0xFF13, hcClear = 0xFF14,
  hcTile = 0xFF20, hcCascade = 0xFF21, hcCloseAll = 0xFF22, hcResize = 0xFF23, hcZoom = 0xFF24,
  hcNext = 0xFF25, hcPrev = 0xFF26, hcClose = 0xFF27,
};
// clang-format on

/// New, Open, Save, Save as, Save all, a line, Change dir, DOS shell, Exit.
TMenu StdFileMenuItems();
/// Undo, a line, Cut, Copy, Paste, Clear.
TMenu StdEditMenuItems();
/// Tile, Cascade, Close all, a line, Size/Move, Zoom, Next, Previous, Close.
TMenu StdWindowMenuItems();
