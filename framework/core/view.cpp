// The base view: geometry, state and focus, colour mapping, writing into the
// painter's screen image, and the small event helpers.
#include "framework/core/view.h"

#include <algorithm>
#include <climits>

#include "framework/core/framework_state.h"
#include "framework/core/group.h"
#include "framework/core/program.h"
#include "framework/core/screen_buffer.h"
#include "framework/terminal/key_codes.h"

namespace {

// Asks for a repaint when `view` can be seen; ignored while painting.
void RequestRepaint(const TView* view, TScreenBuffer* painting) {
  // Only a flag is set, so many requests before the next paint cost one repaint. A view that is
  // hidden, or has a hidden owner, asks for nothing.
  if (painting == nullptr && view->Exposed()) Framework().paint.repaintRequested = true;
}

}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
  if (owner != nullptr) owner->Remove(this);
  // Otherwise TopView would go on returning a deleted view.
  if (TView*& modal = Framework().views.topView; modal == this) modal = nullptr;
}

void TView::Destroy(TView* view) {
  if (view == nullptr) return;
  // The view leaves the tree at once, while its deletion waits for the program's next GetEvent, so
  // methods of the view that are still running can finish. The program itself, or a view without a
  // program, is deleted directly.
  if (view->owner != nullptr) view->owner->Remove(view);
  if (TProgram::Application() != nullptr && view != TProgram::Application()) {
    TProgram::Application()->DeleteLater(view);
  } else {
    delete view;
  }
}

// ---- Drawing ----

void TView::Draw() {
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, buffer);
}

// Does not call Draw; it only asks for a repaint, and the request is dropped while a paint is
// under way.
void TView::DrawView() { RequestRepaint(this, Framework().paint.target); }

TPalette& TView::GetPalette() {
  static TPalette none;
  return none;
}

// The colour is an index that each palette on the way to the root translates for the next: if this
// view's palette turns 2 into 5, the next non-empty palette is asked for entry 5. What remains
// after the root is the screen attribute. Entries count from 1, so 0 or an index past a palette's
// end gives errorAttr.
std::uint8_t TView::MapColor(std::uint8_t color) {
  if (color == 0) return errorAttr;
  for (TView* view = this; view != nullptr; view = view->owner) {
    const TPalette& palette = view->GetPalette();
    if (palette.Size() == 0) continue;
    if (color > palette.Size()) return errorAttr;
    color = palette[color];
    if (color == 0) return errorAttr;
  }
  return color;
}

std::uint16_t TView::GetColor(std::uint16_t colors) {
  std::uint16_t low = MapColor(static_cast<std::uint8_t>(colors & 0xFF));
  // Handles two colours in one word: 0x0201 maps colour 1 into the low byte and 2 into the high
  // byte. A high byte of 0 means a single colour and stays 0 instead of becoming errorAttr.
  if ((colors >> 8) == 0) return low;
  return static_cast<std::uint16_t>(low | (MapColor(static_cast<std::uint8_t>(colors >> 8)) << 8));
}

TRect TView::ClipRect() const {
  TRect clip = GetGlobalBounds();
  // An owner may itself stick out of its own owner, so the whole chain is intersected, in global
  // coordinates.
  for (const TGroup* group = owner; group != nullptr; group = group->owner) {
    clip.Intersect(group->GetGlobalBounds());
  }
  return clip;
}

void TView::WriteBuf(int x, int y, int width, int height, const TScreenCell* cells) {
  TScreenBuffer* target = Framework().paint.target;
  // Outside a paint the cells are dropped and a repaint is requested instead, so what is written
  // must be something Draw can produce again.
  if (target == nullptr) {
    DrawView();
    return;
  }
  TRect clip = ClipRect();
  TPoint start = MakeGlobal(TPoint{x, y});
  for (int row = 0; row < height; ++row) {
    target->Put(start.x, start.y + row, cells + static_cast<std::ptrdiff_t>(row) * width,
                     width, clip);
  }
}

void TView::WriteBuf(int x, int y, int width, int height, const TDrawBuffer& buffer) {
  // A buffer holds maxViewWidth cells; a block must not read past them.
  width = std::clamp(width, 0, maxViewWidth);
  // A width of 10 allows at most maxViewWidth / 10 rows; the test for 0 avoids dividing by zero.
  height = std::clamp(height, 0, width == 0 ? 0 : maxViewWidth / width);
  WriteBuf(x, y, width, height, buffer.Cells());
}

void TView::WriteLine(int x, int y, int width, int height, const TDrawBuffer& buffer) {
  width = std::clamp(width, 0, maxViewWidth);
  // Each row starts again at the buffer's first cell, so one line is repeated down the block.
  for (int row = 0; row < height; ++row) WriteBuf(x, y + row, width, 1, buffer.Cells());
}

// ---- Events ----

void TView::HandleEvent(TEvent& event) {
  if (event.what != evMouseDown) return;
  if ((state & (sfSelected | sfDisabled)) != 0 || (options & ofSelectable) == 0) return;
  // A click that selects the view is used up unless ofFirstClick is set, and a refused focus uses
  // it up too. Overrides that call this first then see evNothing and do not act on it.
  if (!Focus() || (options & ofFirstClick) == 0) ClearEvent(event);
}

void TView::GetEvent(TEvent& event) {
  if (owner != nullptr) {
    owner->GetEvent(event);
  } else {
    event = TEvent{};
  }
}

void TView::PutEvent(const TEvent& event) {
  if (owner != nullptr) owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  // Leaves a note of who handled the event; Message returns this pointer to the sender.
  event.message.infoPtr = this;
}

bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
  // Without an owner no release could ever arrive, and the loop would not end.
  if (owner == nullptr) return false;
  do {
    // Events outside the mask are taken from the source and dropped while the button is held.
    GetEvent(event);
  } while ((event.what & (mask | evMouseUp)) == 0);
  return event.what != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
  if (owner == nullptr) {
    event = TEvent::Key(kbEsc);  // nothing can come: as if the user gave up
    return;
  }
  do {
    GetEvent(event);
  } while (event.what != evKeyDown);
}

bool TView::MouseInView(TPoint mouse) { return GetExtent().Contains(MakeLocal(mouse)); }

void TView::EndModal(std::uint16_t command) {
  TView* top = TopView();
  // Hands the command to the modal view. The test against `this` keeps the top view from calling
  // itself without end.
  if (top != nullptr && top != this) top->EndModal(command);
}

std::uint16_t TView::Execute() { return cmCancel; }

TView* TView::TopView() {
  // A registered modal view takes precedence; otherwise the nearest view with sfModal on the way
  // up is used, or nullptr when there is none.
  if (TView* modal = Framework().views.topView; modal != nullptr) return modal;
  TView* view = this;
  while (view != nullptr && (view->state & sfModal) == 0) view = view->owner;
  return view;
}

void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr,
              int infoInt) {
  if (receiver == nullptr) return nullptr;
  TEvent event = TEvent::Message(what, command, infoPtr, infoInt);
  receiver->HandleEvent(event);
  // Non-null only when a receiver cleared the event, so a caller can ask whether anyone answered
  // and who it was.
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

// ---- State, focus, validity ----

void TView::SetState(std::uint16_t aState, bool enable) {
  std::uint16_t before = state;
  state = enable ? static_cast<std::uint16_t>(state | aState)
                 : static_cast<std::uint16_t>(state & ~aState);
  if (state == before || owner == nullptr) return;
  // The owner is asked, not this view: one that has just been hidden is no longer exposed, and its
  // own request would be ignored.
  RequestRepaint(owner, Framework().paint.target);
  // Showing or hiding a selectable view can change which one the owner should treat as current.
  if ((aState & sfVisible) != 0 && (options & ofSelectable) != 0) owner->ResetCurrent();
  if ((aState & sfFocused) != 0) {
    Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
}

bool TView::Exposed() const {
  for (const TView* view = this;; view = view->owner) {
    if ((view->state & sfVisible) == 0) return false;
    // Visibility is checked at every level, but sfExposed only at the root, so a tree whose root
    // lacks it counts as unseen.
    if (view->owner == nullptr) return (view->state & sfExposed) != 0;
  }
}

void TView::Show() {
  if ((state & sfVisible) == 0) SetState(sfVisible, true);
}

void TView::Hide() {
  if ((state & sfVisible) != 0) SetState(sfVisible, false);
}

void TView::Select() {
  if ((options & ofSelectable) == 0 || owner == nullptr) return;
  if ((options & ofTopSelect) != 0) MakeFirst();
  // Checked after MakeFirst, whose reordering has the owner reset its current view and may already
  // have chosen this one.
  if (owner->current != this && (state & sfVisible) != 0) {
    owner->SetCurrent(this, TSelectMode::normalSelect);
  }
}

bool TView::Focus() {
  if ((state & (sfSelected | sfModal)) != 0 || owner == nullptr) return true;
  // Owners take the focus first, from the outside in, and a refusal at any level stops the change
  // before anything is selected here.
  if (!owner->Focus()) return false;
  TView* current = owner->current;
  // The view about to lose the focus may object, but is asked only when it has ofValidate.
  if (current != nullptr && (current->options & ofValidate) != 0 &&
      !current->Valid(cmReleasedFocus)) {
    return false;
  }
  Select();
  return true;
}

bool TView::Valid(std::uint16_t) { return true; }

std::uint16_t TView::GetHelpCtx() {
  return (state & sfDragging) != 0 ? static_cast<std::uint16_t>(hcDragging) : helpCtx;
}

std::size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}
std::size_t TView::DataAlignment() { return 1; }

// ---- Geometry ----

TRect TView::GetBounds() const { return TRect(origin, origin + size); }

TRect TView::GetExtent() const { return TRect(0, 0, size.x, size.y); }

TRect TView::GetGlobalBounds() const {
  TPoint start = MakeGlobal(TPoint{0, 0});
  return TRect(start, start + size);
}

TPoint TView::MakeGlobal(TPoint local) const {
  // Adds every origin up to and including the root's; MakeLocal subtracts the same ones, so the
  // two undo each other.
  for (const TView* view = this; view != nullptr; view = view->owner) local += view->origin;
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* view = this; view != nullptr; view = view->owner) global -= view->origin;
  return global;
}

void TView::SetBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

void TView::ChangeBounds(const TRect& bounds) {
  RequestRepaint(this, Framework().paint.target);  // the area it leaves
  SetBounds(bounds);
  DrawView();
}

namespace {

// One coordinate after the owner's size changed by `delta` to `ownerSize`.
int GrowCoordinate(int value, int ownerSize, int delta, bool relative) {
  int oldSize = ownerSize - delta;
  // Without a usable old size there is no ratio to scale by, so the coordinate is shifted instead.
  if (!relative || oldSize <= 0) return value + delta;
  // Scales with rounding: when the owner grows from 80 to 100, 40 becomes (4000 + 40) / 80 = 50.
  return (value * ownerSize + oldSize / 2) / oldSize;
}

}  // namespace

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  bool relative = (growMode & gfGrowRel) != 0;
  // The owner must already have its new size here, because GrowCoordinate finds the old one by
  // subtracting delta.
  TPoint ownerSize = owner != nullptr ? owner->size : size;
  if (growMode & gfGrowLoX) bounds.a.x = GrowCoordinate(bounds.a.x, ownerSize.x, delta.x, relative);
  if (growMode & gfGrowHiX) bounds.b.x = GrowCoordinate(bounds.b.x, ownerSize.x, delta.x, relative);
  if (growMode & gfGrowLoY) bounds.a.y = GrowCoordinate(bounds.a.y, ownerSize.y, delta.y, relative);
  if (growMode & gfGrowHiY) bounds.b.y = GrowCoordinate(bounds.b.y, ownerSize.y, delta.y, relative);
  TPoint min, max;
  SizeLimits(min, max);
  // The left edge stays and the right one gives way. Raising the upper limit to at least min keeps
  // std::clamp valid when the owner is smaller than the minimum.
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
  // Scaled views that the size limits pushed past the owner's far edges
  // move back inside when they fit, so a shrink and a regrow keep them in.
  if (relative) {
    // With an owner 80 wide, a view at 70 to 90 moves by -10 to 60 to 80. One too wide to fit, at
    // 5 to 95, moves only by -5, so its left edge stops at 0.
    bounds.Move(std::min(0, std::max(ownerSize.x - bounds.b.x, -bounds.a.x)),
                std::min(0, std::max(ownerSize.y - bounds.b.y, -bounds.a.y)));
  }
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = TPoint{0, 0};
  // Half of INT_MAX leaves room to add an origin to the size.
  max = owner != nullptr ? owner->size : TPoint{INT_MAX / 2, INT_MAX / 2};
}

void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
  // Unchanged bounds cause no ChangeBounds call and so no repaint.
  if (!(bounds == GetBounds())) ChangeBounds(bounds);
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + size.x, y + size.y)); }

// Here x and y are the new width and height, not a corner.
void TView::GrowTo(int x, int y) { Locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y)); }

// ---- Z order ----

void TView::MakeFirst() {
  if (owner != nullptr) PutInFrontOf(owner->First());
}

void TView::PutInFrontOf(TView* target) {
  // The view before `target` in the list is already in place. This also covers nullptr, meaning
  // the end of the list, when the view is last.
  if (owner == nullptr || target == this || target == NextView()) return;
  if (target != nullptr && target->owner != owner) return;
  std::vector<TView*>& views = owner->subviews_;
  views.erase(std::find(views.begin(), views.end(), this));
  // The target is searched for after the erase, which shifts the elements and invalidates earlier
  // iterators.
  views.insert(target == nullptr ? views.end() : std::find(views.begin(), views.end(), target),
               this);
  RequestRepaint(this, Framework().paint.target);
  if ((options & ofSelectable) != 0) owner->ResetCurrent();
}

TView* TView::NextView() const {
  if (owner == nullptr) return nullptr;
  const std::vector<TView*>& views = owner->subviews_;
  auto at = std::find(views.begin(), views.end(), this);
  // The first test covers a view missing from the list and must come before at + 1 is formed.
  return at == views.end() || at + 1 == views.end() ? nullptr : *(at + 1);
}

TView* TView::PrevView() const {
  if (owner == nullptr) return nullptr;
  const std::vector<TView*>& views = owner->subviews_;
  auto at = std::find(views.begin(), views.end(), this);
  return at == views.end() || at == views.begin() ? nullptr : *(at - 1);
}

// ---- Cursor ----

void TView::SetCursor(int x, int y) { cursor = TPoint{x, y}; }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// ---- Commands ----

bool TView::CommandEnabled(std::uint16_t command) { return Framework().commands.enabled.Has(command); }

void TView::SetCommands(const TCommandSet& commands) {
  TFrameworkState::Commands& current = Framework().commands;
  // An equal set leaves `changed` as it is, so repeated enabling does not signal a change.
  if (current.enabled == commands) return;
  current.enabled = commands;
  current.changed = true;
}

void TView::EnableCommands(const TCommandSet& commands) {
  // Works on a copy: editing the live set would make SetCommands find no difference and leave
  // `changed` unset.
  TCommandSet changed = GetCommands();
  changed.Enable(commands);
  SetCommands(changed);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet changed = GetCommands();
  changed.Disable(commands);
  SetCommands(changed);
}

void TView::EnableCommand(std::uint16_t command) { EnableCommands(TCommandSet{command}); }
void TView::DisableCommand(std::uint16_t command) { DisableCommands(TCommandSet{command}); }
TCommandSet TView::GetCommands() { return Framework().commands.enabled; }
