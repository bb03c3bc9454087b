// The program object: owner of the terminal, the screen image and the event
// source; the root of the view tree with the desktop, menu bar and status
// line; screen modes, palettes, idle work and modal dialog helpers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/core/framework_state.h"
#include "framework/core/group.h"
#include "framework/core/screen_buffer.h"
#include "framework/terminal/terminal.h"

class TDesktop;

// clang-format off
enum : std::uint16_t {
  smBW80 = 0x0002, smCO80 = 0x0003, smMono = 0x0007, smFont8x8 = 0x0100,
};
// clang-format on

// A base of its own, so the state is made before the program's first view
// and outlives its last one.
struct TProgramStateBase {
  TFrameworkState frameworkState;
};

class TProgram : private TProgramStateBase, public TGroup {
 public:
  /// Takes the whole terminal width and, in the starting mode, 25 lines or
  /// all lines when the terminal has more. The views come with InitViews.
  explicit TProgram(Terminal& terminal);
  ~TProgram() override;

  /// Creates the desktop, status line and menu bar through the factories
  /// below. Call it once, at the start of the most derived constructor
  /// (TProgram's own constructor cannot reach the overrides).
  void InitViews();
  /// The desktop between the top and the bottom line of `bounds`.
  virtual TDesktop* InitDeskTop(TRect bounds);
  /// The menu bar; none in the base. Give it the top line of `bounds`.
  virtual TView* InitMenuBar(TRect bounds);
  /// The status line; none in the base. Give it the bottom line.
  virtual TView* InitStatusLine(TRect bounds);

  /// The next event: a queued one, else terminal input (painting the
  /// screen first); evNothing after Idle when none came in time. Keys and
  /// clicks on the status line pass through the status line first.
  void GetEvent(TEvent& event) override;
  /// Queues an event for GetEvent; queued events come first, in order.
  void PutEvent(const TEvent& event) override;
  /// Alt+1..Alt+9 select the window with that number; cmQuit ends Run.
  void HandleEvent(TEvent& event) override;
  /// Types an unhandled paste as keys.
  void EventError(TEvent& event) override;
  /// The application palette selected by the palette choice; writable in place.
  TPalette& GetPalette() override;
  /// Work done whenever no event is waiting.
  virtual void Idle();
  /// Called when a new view could not be made for lack of memory.
  virtual void OutOfMemory();

  /// The event loop, until cmQuit.
  void Run();
  /// `view` when it may be used; else disposes of it (telling OutOfMemory
  /// when memory is low) and returns nullptr.
  TView* ValidView(TView* view);
  /// Inserts a valid window into the desktop when the current window lets
  /// the focus go; returns it, or nullptr after disposing of it.
  TView* InsertWindow(TView* window);
  /// True when the desktop's current view agrees to lose the focus.
  bool CanMoveFocus();
  /// Runs a dialog on the desktop on `data` (when given) and disposes of
  /// it; returns the command that ended it, cmCancel when it was invalid.
  std::uint16_t ExecuteDialog(TView* dialog, void* data);

  /// smCO80, smBW80 or smMono, with smFont8x8 for all terminal lines.
  virtual void SetScreenMode(std::uint16_t mode);
  std::uint16_t ScreenMode() const { return screenMode_; }

  /// Paints what changed, sends it to the terminal and places the cursor.
  void UpdateScreen();
  /// Repaints everything and resends every cell (after a shell or a run
  /// screen wrote over the terminal).
  void RedrawAll();
  Terminal& GetTerminal() { return terminal_; }
  /// Part of TView::Destroy: deletes `view` at the next GetEvent.
  void DeleteLater(TView* view);

  // The current state's program and its standard views; nullptr when there
  // is none.
  static TProgram* Application();
  static TDesktop* DeskTop();
  static TView* MenuBar();
  static TView* StatusLine();

 private:
  void ReadTerminalEvent(TEvent& event);
  std::uint16_t ModeAfterResize() const;
  void TranslateMouse(const TTerminalInput& input, TEvent& event);
  /// Double-click detection and the start of auto-repeat for a press.
  void NotePress(TEvent& event);
  bool MakeAutoEvent(TEvent& event);
  void RouteToStatusLine(TEvent& event);
  void Paint();
  bool UpdateCursor();
  void DeletePending();
  void TypeText(const std::string& text);

  Terminal& terminal_;
  TScreenBuffer screen_;
  std::uint16_t screenMode_ = smCO80;
  TPalette palettes_[3];
  std::deque<TEvent> pending_;
  std::vector<TView*> doomed_;
  std::string pasteText_;
  std::uint16_t lastHelpCtx_ = hcNoContext;

  // Mouse tracking for double clicks and auto-repeat.
  std::uint8_t heldButtons_ = 0;
  TPoint lastWhere_;
  std::uint64_t nextAuto_ = 0;
  bool haveLastPress_ = false;
  std::uint8_t lastPressButtons_ = 0;
  TPoint lastPressWhere_;
  std::uint64_t lastPressTime_ = 0;

  // What the terminal's cursor shows.
  bool cursorShown_ = false;
  bool cursorBlock_ = false;
  TPoint cursorAt_{-1, -1};
  bool cursorKnown_ = false;
};
