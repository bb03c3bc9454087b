// What the environment keeps for the application's life: the screen
// restore after a run, what the Run command calls, the clipboard window,
// the three application palettes, the help window's guard and search
// place, and the fixed storage of the signal handlers. The application
// owns it; SchemeAppState() is the running one's.
#pragma once

#include <climits>
#include <string>

#include "environment/emergency_save.h"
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
  /// The run file of the run under way, for a signal's handler to remove;
  /// fixed storage, as a handler may not allocate.
  char liveRunFile[PATH_MAX] = {};
  TEmergencyRoom emergency;
};

/// The running application's state.
TSchemeAppState& SchemeAppState();
/// The same, or nullptr when no application runs: a signal may come at
/// any time.
TSchemeAppState* RunningSchemeAppState();
