// Everything the framework keeps between calls, in one object: the program
// and its standard views, the command set, the paint pass, the clipboard
// and the search texts, the editor dialog, the mouse settings, the palette
// choice, the histories and what the colour dialog remembers. A program
// owns one for its whole life (a test may build its own); the classic
// API's free functions and static names reach the current one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/core/app_palettes.h"
#include "framework/core/command_set.h"
#include "framework/core/mouse_settings.h"
#include "framework/core/objects.h"

class TDesktop;
class TEditor;
class TProgram;
class TScreenBuffer;
class TView;
struct TPeerFixup;

using TEditorDialog = unsigned short (*)(int dialog, void* info);
/// Answers every request with cmCancel.
unsigned short DefaultEditorDialog(int dialog, void* info);

class TFrameworkState {
 public:
  /// Becomes the current state until it is destroyed; states nest, the
  /// one made last being current.
  TFrameworkState();
  ~TFrameworkState();
  TFrameworkState(const TFrameworkState&) = delete;
  TFrameworkState& operator=(const TFrameworkState&) = delete;

  /// The current state; using the framework without one is a fault.
  static TFrameworkState& Current();
  /// The current state or nullptr, for a signal handler.
  static TFrameworkState* CurrentOrNull();

  struct Views {
    TProgram* application = nullptr;
    TDesktop* deskTop = nullptr;
    TView* menuBar = nullptr;
    TView* statusLine = nullptr;
    /// The modal view of the innermost ExecView.
    TView* topView = nullptr;
  } views;

  struct Commands {
    TCommandSet enabled = TCommandSet::All();
    /// Set when the command set changes; the program broadcasts
    /// cmCommandSetChanged at its next idle moment.
    bool changed = false;
  } commands;

  struct Paint {
    /// Set by DrawView; the program repaints when it is set.
    bool repaintRequested = false;
    /// The painter's target while a paint pass runs, else nullptr.
    TScreenBuffer* target = nullptr;
    /// Cells right of and below a view with sfShadow (none in monochrome).
    TPoint shadowSize{2, 1};
  } paint;

  struct Editing {
    /// The editor whose text serves as the clipboard, or none.
    TEditor* clipboard = nullptr;
    /// Where editors send their messages and questions.
    TEditorDialog dialog = DefaultEditorDialog;
    // What the last Find or Replace asked for, offered again next time.
    std::string findText;
    std::string replaceText;
    std::uint16_t searchOptions = 0;
    bool searchReplaces = false;
  } editing;

  TMouseSettings mouse;
  /// Which palette the program uses: apColor, apBlackWhite or apMonochrome.
  int appPalette = apColor;
  /// The history lists by id, most recent entry first.
  std::map<std::uint8_t, std::vector<std::string>> histories;
  /// The colour dialog's group, then the focused item of each group; empty
  /// before any dialog.
  std::vector<std::uint8_t> colorIndexes;
  /// The groups being read from a stream, innermost last, each with the
  /// peer pointers its subviews asked for.
  std::vector<std::vector<TPeerFixup>*> loadingGroups;

 private:
  TFrameworkState* previous_;
  // The one process-wide pointer of the framework: free functions and
  // signal handlers have no other way to the state.
  static TFrameworkState* current_;
};

/// The current framework state.
inline TFrameworkState& Framework() { return TFrameworkState::Current(); }
