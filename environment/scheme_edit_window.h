// The program's editor window: a file editor window with auto-indent that
// also takes the Run command, how such windows are opened onto the desktop,
// and the hidden window whose editor serves as the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/editor/edit_window.h"

/// The stream type number of TSchemeEditWindow: a stored window has the
/// editor window's stored form under this number, registered together with
/// the framework's own view types when windows become storable.
inline constexpr std::uint16_t RSchemeEditWindow = 75;

class TSchemeEditWindow : public TEditWindow {
 public:
  /// The editor window with the file loaded (when named) and auto-indent on.
  TSchemeEditWindow(const TRect& bounds, std::string_view fileName, short number);
  /// An empty window for the desktop file to read into: it comes back with
  /// the editor window's stored form, so auto-indent starts off.
  explicit TSchemeEditWindow(TStreamableInit);

  /// The editor window's handling, then cmRun runs this window's text.
  void HandleEvent(TEvent& event) override;
  const char* StreamableName() const override { return "TSchemeEditWindow"; }
};

/// Opens `fileName` (empty: untitled) in a new window over the whole
/// desktop, hidden unless `visible`, and cascades the desktop. A name that
/// does not exist gives an empty window with that title and nothing on
/// disk; one that cannot be created is reported. Returns the window or
/// nullptr.
TSchemeEditWindow* OpenSchemeEditor(const std::string& fileName, bool visible);

/// Makes the hidden, untitled clipboard window: its editor becomes
/// the clipboard editor, without undo. Leaves the application's clipboardWindow null when the
/// window could not be made.
void CreateClipboardWindow();

/// Brings the clipboard window to the front, focused and visible.
void ShowClipboardWindow();
