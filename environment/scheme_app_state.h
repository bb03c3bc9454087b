// What the environment keeps for the application's life: the screen
// restore after a run, what the Run command calls, the clipboard window,
// the three application palettes, and the help window's guard and search
// place. The application owns it; SchemeAppState() is the running one's.
#pragma once

#include <string>

#include "environment/run_command.h"
#include "framework/core/palette.h"

class TSchemeEditWindow;

struct TSchemeAppState {
  /// The colour, black-and-white and monochrome palettes with the help
  /// window's entries.
  TSchemeAppState();

  /// Set after a run took the screen over; the next idle moment restores it.
  bool redrawPending = false;
  /// What the Run command calls: RunScheme with a low-memory test; tests may
  /// put another entry in.
  TRunEntry runEntry = RunWithLowMemoryTest;
  /// The hidden window of the clipboard editor, made by CreateClipboardWindow.
  TSchemeEditWindow* clipboardWindow = nullptr;
  /// The colour, black-and-white and monochrome application palettes (135
  /// entries each), indexed by the palette choice; the Colors dialog and
  /// the desktop file write them in place.
  TPalette palettes[3];
  /// True while the help window is being opened or shown, so that F1 inside
  /// it opens no second one.
  bool helpActive = false;
  /// The running program's directory for the help search; empty means the
  /// one it really lies in. Tests point it elsewhere.
  std::string helpProgramDirectory;
};

/// The running application's state.
TSchemeAppState& SchemeAppState();
