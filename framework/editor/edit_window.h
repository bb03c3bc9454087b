// A window holding a file editor with its two scroll bars and its position
// indicator; titled with the file name (shortened to fit), "Untitled", or
// "Clipboard" for the clipboard's window.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/window.h"

class TFileEditor;

/// `path` cut to at most `maxSize` characters for display: the end is kept,
/// from a '/' where possible, after "...".
std::string ShortenPathForDisplay(const std::string& path, int maxSize);

class TEditWindow : public TWindow {
 public:
  TEditWindow(const TRect& bounds, std::string_view fileName, short number);
  /// An empty window for Load.
  explicit TEditWindow(TStreamableInit);

  /// The clipboard's window only hides; others close as usual.
  void Close() override;
  std::string GetTitle(int maxSize) override;
  void HandleEvent(TEvent& event) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  const char* StreamableName() const override { return "TEditWindow"; }
  /// The window's part, then which subview is the editor.
  void Store(TStream& out) const override;
  /// A window without its editor is a damaged form.
  void Load(TStream& in) override;

  TFileEditor* editor = nullptr;
};
