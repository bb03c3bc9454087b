// A framed, movable, resizable window: title and number in its frame,
// closing, zooming, keyboard move and resize, Alt+digit selection by its
// number, and a choice of three palettes.
#pragma once

#include <string>
#include <string_view>

#include "group.h"
#include "streamable.h"

class TFrame;
class TScrollBar;

// clang-format off
enum : std::uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum : short { wnNoNumber = 0 };
enum : short { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };
// StandardScrollBar options.
enum : std::uint16_t { sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002 };
// clang-format on

class TWindow : public TGroup, public TStreamable {
 public:
  TWindow(const TRect& bounds, std::string_view title, short number);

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
  /// The window's stored form: bounds, whether it is visible, options,
  /// flags, zoom bounds, number, palette and title. Windows derived from
  /// this one store this first and then their own part.
  void Store(TStream& out) const override;
  /// Reads the stored form into a window that is not in a group yet; a
  /// damaged form sets the stream's error and leaves the window as it was.
  void Load(TStream& in) override;

  /// The smallest size a window may be given.
  static TPoint minWinSize;

  std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  short number;
  short palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;

 private:
  void HandleCommand(TEvent& event);
};
