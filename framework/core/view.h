// The base view: a rectangle of the screen inside its owner group, with
// state and option bits, a palette, drawing through the application's
// painter and the handful of event helpers every view needs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/draw_buffer.h"
#include "framework/core/events.h"
#include "framework/core/objects.h"
#include "framework/core/palette.h"
#include "framework/streams/streamable.h"

class TGroup;
class TStream;

// clang-format off
// State bits.
enum : std::uint16_t {
  sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
  sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
  sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800,
};

// Option bits.
enum : std::uint16_t {
  ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004, ofFramed = 0x008,
  ofPreProcess = 0x010, ofPostProcess = 0x020, ofBuffered = 0x040, ofTileable = 0x080,
  ofCenterX = 0x100, ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400,
};

// How a view follows its owner's size changes.
enum : std::uint8_t {
  gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
  gfGrowAll = 0x0F, gfGrowRel = 0x10,
};

// DragView modes: what may change and which edges of the limits hold.
enum : std::uint8_t {
  dmDragMove = 0x01, dmDragGrow = 0x02,
  dmLimitLoX = 0x10, dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};
// clang-format on

/// The attribute drawn for a colour index that no palette maps.
inline constexpr std::uint8_t errorAttr = 0xCF;

class TView : public TStreamable {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  /// Removes `view` from its owner at once and deletes it when the
  /// application next fetches an event (at once without an application),
  /// so a view may destroy itself inside its own HandleEvent.
  static void Destroy(TView* view);

  // Drawing.
  /// Paints the whole view; called by the painter only.
  virtual void Draw();
  /// Asks for the view to be painted again (when it can be seen).
  void DrawView();
  virtual TPalette& GetPalette();
  /// Maps a colour index through this view's and its owners' palettes.
  std::uint8_t MapColor(std::uint8_t color);
  /// Maps both bytes of a pair of colour indexes (for MoveCStr).
  std::uint16_t GetColor(std::uint16_t colors);
  void WriteBuf(int x, int y, int width, int height, const TDrawBuffer& buffer);
  void WriteBuf(int x, int y, int width, int height, const TScreenCell* cells);
  /// Writes the first `width` cells of `buffer` on each of `height` rows.
  void WriteLine(int x, int y, int width, int height, const TDrawBuffer& buffer);

  // Events.
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  /// Marks the event handled by this view.
  void ClearEvent(TEvent& event);
  /// Fetches events until one in `mask` or a mouse release; false for the
  /// release.
  bool MouseEvent(TEvent& event, std::uint16_t mask);
  /// Fetches events until a key press.
  void KeyEvent(TEvent& event);
  bool MouseInView(TPoint mouse);
  /// Ends the modal loop of the innermost modal view with `command`.
  virtual void EndModal(std::uint16_t command);
  /// Runs the view modally; a plain view cannot and returns cmCancel.
  virtual std::uint16_t Execute();
  /// The modal view this view runs under.
  TView* TopView();

  // State, focus and validity.
  virtual void SetState(std::uint16_t aState, bool enable);
  bool GetState(std::uint16_t aState) const { return (state & aState) == aState; }
  /// Visible, with every owner visible, up to the application.
  bool Exposed() const;
  void Show();
  void Hide();
  /// Makes the view its owner's current one (in front if ofTopSelect).
  void Select();
  /// Selects the view and its owners, asking the current views to let go.
  bool Focus();
  virtual bool Valid(std::uint16_t command);
  virtual std::uint16_t GetHelpCtx();

  // Data exchange with dialogs' records.
  virtual std::size_t DataSize();
  virtual void GetData(void* record);
  virtual void SetData(const void* record);
  /// The alignment of the view's record field: its owner places the field
  /// at a multiple of it, as in a C++ struct of the fields.
  virtual std::size_t DataAlignment();

  // Geometry.
  TRect GetBounds() const;
  TRect GetExtent() const;
  /// The view's bounds in screen coordinates.
  TRect GetGlobalBounds() const;
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  void SetBounds(const TRect& bounds);
  virtual void ChangeBounds(const TRect& bounds);
  /// The bounds this view takes when its owner's size changes by `delta`.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  /// Moves and sizes the view to `bounds`, within its size limits.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  /// Moves or resizes the view with the mouse (a mouse-down event) or with
  /// the arrow keys (Shift+arrows resize, Enter keeps, Esc restores).
  void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // Z order.
  void MakeFirst();
  /// Puts this view just in front of `target` (at the back for nullptr).
  void PutInFrontOf(TView* target);
  /// The view behind this one in its owner, nullptr for the last.
  TView* NextView() const;
  /// The view in front of this one, nullptr for the first.
  TView* PrevView() const;

  // Cursor.
  void SetCursor(int x, int y);
  void ShowCursor();
  void NormalCursor();
  void BlockCursor();

  // Stored form.
  const char* StreamableName() const override { return "TView"; }
  /// Bounds, cursor, modes, help context, state (without focus, selection
  /// and activity, which come from where the view is inserted), options
  /// and event mask.
  void Store(TStream& out) const override;
  /// Reads the stored form into a view that is not in a group yet; a
  /// damaged form sets the stream's error and leaves the view as it was.
  void Load(TStream& in) override;

  // Commands.
  static bool CommandEnabled(std::uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(std::uint16_t command);
  static void DisableCommand(std::uint16_t command);
  static TCommandSet GetCommands();
  static void SetCommands(const TCommandSet& commands);

  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  std::uint8_t growMode = 0;
  std::uint8_t dragMode = dmLimitLoY;
  std::uint16_t helpCtx = hcNoContext;
  std::uint16_t state = sfVisible;
  std::uint16_t options = 0;
  std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

  /// The attribute of a shadow's cells.
  static constexpr std::uint8_t shadowAttr = 0x08;

 protected:
  /// Marks the stored form being read as damaged.
  static void RejectForm(TStream& in);
  /// Writes where `peer` stands among this view's owner's subviews (none
  /// for nullptr or a view elsewhere), for a pointer between subviews.
  void StorePeer(TStream& out, const TView* peer) const;
  /// Reads such a position; `peer` becomes that view once the owner has
  /// read all its subviews. A position outside them, or a view of another
  /// class, is a damaged form.
  template <class T>
  void LoadPeer(TStream& in, T*& peer) {
    peer = nullptr;
    LoadPeerIndex(in, [&peer](TView* view) {
      peer = dynamic_cast<T*>(view);
      return peer != nullptr;
    });
  }
  /// Called when the owner has read all its subviews and set their peers.
  virtual void PeersLoaded() {}

 private:
  friend class TGroup;
  friend class TProgram;
  /// The screen area this view may write: its bounds clipped by every owner.
  TRect ClipRect() const;
  void MoveGrow(TPoint position, TPoint newSize, const TRect& limits, TPoint minSize,
                TPoint maxSize, std::uint8_t mode);
  void DragByMouse(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize,
                   TPoint maxSize);
  void DragByKeys(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize,
                  TPoint maxSize);
  void LoadPeerIndex(TStream& in, std::function<bool(TView*)> assign);
};

/// Sends an event to `receiver`; returns the infoPtr of the handled event
/// (the view that took it) or nullptr when nobody did.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr = nullptr,
              int infoInt = 0);

/// Reads a stream object that must be a view: nullptr for the empty object
/// and on failure (anything but a view is a damaged form).
std::unique_ptr<TView> ReadViewObject(TStream& in);
