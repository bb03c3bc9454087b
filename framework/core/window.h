// A framed, movable, resizable window: title and number in its frame,
// closing, zooming, keyboard move and resize, Alt+digit selection by its
// number, and a choice of three palettes.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/group.h"

class TFrame;
class TScrollBar;

// clang-format off
enum : std::uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum : short { wnNoNumber = 0 };
enum : short { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };
// StandardScrollBar options.
enum : std::uint16_t { sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002 };
// clang-format on

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, short number);
  /// An empty window without a frame, for Load.
  explicit TWindow(TStreamableInit);

  /// Disposes of the window when it agrees to close (Valid(cmClose)).
  virtual void Close();
  /// The title to show in at most `maxSize` characters.
  virtual std::string GetTitle(int maxSize);
  /// Toggles between the owner's whole area and the bounds before.
  virtual void Zoom();
  /// A scroll bar along the right (sbVertical) or the bottom edge of the
  /// frame; with sbHandleKeyboard it also takes the window's keys.
  TScrollBar* StandardScrollBar(std::uint16_t aOptions);

  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  TPalette& GetPalette() override;

  const char* StreamableName() const override { return "TWindow"; }
  /// The group's part (bounds, state, options, the frame and the other
  /// subviews), then flags, zoom bounds, number, palette, title and which
  /// subview is the frame. Windows derived from this one store this first
  /// and then their own part.
  void Store(TStream& out) const override;
  /// Reads the stored form into a window made with streamableInit; a
  /// damaged form sets the stream's error.
  void Load(TStream& in) override;

  /// The smallest size a window may be given.
  static constexpr TPoint minWinSize{16, 6};

  std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  short number;
  short palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;

 private:
  void HandleCommand(TEvent& event);
};
