// Subview bookkeeping, focus, event routing, modal execution and painting of
// a group's subviews back to front with their shadows.
#include "framework/core/group.h"

#include <algorithm>
#include <new>

#include "framework/core/framework_state.h"
#include "framework/core/program.h"
#include "framework/core/screen_buffer.h"

// Keeps a list of subviews, front first, and passes events, painting, state changes and record
// data down to them. Execute is the modal loop: it fetches an event, sends it through
// DispatchEvent and HandleEvent to the subviews, and ends once EndModal has set endState and Valid
// agrees. Keys, commands and the focus follow the current view, and SetCurrent moves the selected
// and focused bits along with it. ExecView lends that role to a view for a modal run, then puts
// back the earlier current view, top view and command set.
TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable | ofBuffered;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  // The list is emptied and each owner cleared before the delete, so a subview's destructor finds
  // no group to remove itself from and cannot disturb this loop.
  std::vector<TView*> views;
  views.swap(subviews_);
  current = nullptr;
  for (TView* view : views) {
    view->owner = nullptr;
    delete view;
  }
}

// ---- Subviews ----

void TGroup::Insert(TView* view) { InsertBefore(view, First()); }

void TGroup::InsertBefore(TView* view, TView* target) {
  // A view belongs to one group at a time; one that still has an owner must be removed there
  // first, or the call does nothing.
  if (view == nullptr || view->owner != nullptr) return;
  // Centred, but never past the top-left corner, so what does not fit is
  // clipped on the right and bottom only.
  if (view->options & ofCenterX) view->origin.x = std::max(0, (size.x - view->size.x) / 2);
  if (view->options & ofCenterY) view->origin.y = std::max(0, (size.y - view->size.y) / 2);
  // The view is linked while hidden and shown last, when it has an owner and a place in the list.
  // One that arrives hidden stays hidden.
  std::uint16_t savedState = view->state;
  view->state &= static_cast<std::uint16_t>(~sfVisible);
  // A target outside this group yields end(), which puts the view at the back just as nullptr
  // does.
  auto at = std::find(subviews_.begin(), subviews_.end(), target);
  subviews_.insert(target == nullptr ? subviews_.end() : at, view);
  view->owner = this;
  if (savedState & sfVisible) view->Show();
  if (state & sfActive) view->SetState(sfActive, true);
}

void TGroup::Remove(TView* view) {
  auto at = std::find(subviews_.begin(), subviews_.end(), view);
  if (at == subviews_.end()) return;
  std::uint16_t savedState = view->state;
  // Hiding comes first, while the view still has its owner and its place in the list.
  view->Hide();
  if (current == view) SetCurrent(nullptr, TSelectMode::leaveSelect);
  // Looked up again because Hide and SetCurrent run view code that may change the list, which
  // would leave `at` stale.
  subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
  view->owner = nullptr;
  // The visible bit returns to what it was before Hide, so inserting the view again shows it
  // again.
  view->state = static_cast<std::uint16_t>((view->state & ~sfVisible) | (savedState & sfVisible));
  DrawView();
}

bool TGroup::Holds(const TView* view) const {
  return std::find(subviews_.begin(), subviews_.end(), view) != subviews_.end();
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
  // Walking a copy lets an action insert or remove subviews. Views inserted on the way are not
  // visited in this round.
  std::vector<TView*> views = subviews_;
  for (TView* view : views) {
    if (Holds(view)) action(view);
  }
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  // This walks the live list, unlike ForEach, so `test` must not insert or remove subviews.
  for (TView* view : subviews_) {
    if (test(view)) return view;
  }
  return nullptr;
}

TView* TGroup::FirstMatch(std::uint16_t aState, std::uint16_t aOptions) const {
  return FirstThat([&](TView* view) {
    // A mask of 0 passes for every view, so either argument can be left out of the search that
    // way.
    return (view->state & aState) == aState && (view->options & aOptions) == aOptions;
  });
}

// ---- Focus ----

void TGroup::FocusView(TView* view, bool enable) {
  // Only a focused group hands on the focus; otherwise the current view gets it later, when
  // SetState focuses the group.
  if ((state & sfFocused) != 0 && view != nullptr) view->SetState(sfFocused, enable);
}

void TGroup::SetCurrent(TView* view, TSelectMode mode) {
  if (current == view) return;
  TView* old = current;
  FocusView(old, false);
  // With enterSelect the old view stays selected, and with leaveSelect the new one is not selected
  // again. ExecView uses the pair so that the view below a modal one keeps its selected bit
  // throughout.
  if (mode != TSelectMode::enterSelect && old != nullptr) old->SetState(sfSelected, false);
  if (mode != TSelectMode::leaveSelect && view != nullptr) view->SetState(sfSelected, true);
  FocusView(view, true);
  // Assigned last, so code run by the SetState calls above still sees the old view as current.
  current = view;
}

void TGroup::ResetCurrent() {
  // A modal view keeps the focus whatever else appears around it.
  if (current != nullptr && (current->state & sfModal) != 0) return;
  // With no match this passes nullptr, and the group is left without a current view.
  SetCurrent(FirstMatch(sfVisible, ofSelectable), TSelectMode::normalSelect);
}

TView* TGroup::FindNext(bool forwards) const {
  auto at = std::find(subviews_.begin(), subviews_.end(), current);
  // Also the way out when there is no current view, since nullptr is not in the list.
  if (at == subviews_.end()) return nullptr;
  int count = static_cast<int>(subviews_.size());
  int index = static_cast<int>(at - subviews_.begin());
  for (int step = 1; step < count; ++step) {
    // Wraps at both ends: with 4 views, forwards from 3 gives (3 + 1) % 4 = 0, and backwards from
    // 0 gives (0 - 1 + 4) % 4 = 3. Adding count keeps the left operand from going negative.
    int next = forwards ? (index + step) % count : (index - step + count) % count;
    TView* view = subviews_[static_cast<std::size_t>(next)];
    bool usable = (view->state & (sfVisible | sfDisabled)) == sfVisible;
    if (usable && (view->options & ofSelectable) != 0) return view;
  }
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* next = FindNext(forwards)) next->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* next = FindNext(forwards);
  // Having nowhere to go counts as success; false means that the change of focus was refused.
  return next == nullptr || next->Focus();
}

// ---- Modal execution ----

std::uint16_t TGroup::ExecView(TView* view) {
  if (view == nullptr) return cmCancel;
  std::uint16_t savedOptions = view->options;
  TGroup* savedOwner = view->owner;
  TView*& topView = Framework().views.topView;
  TView* savedTopView = topView;
  TView* savedCurrent = current;
  TCommandSet savedCommands = GetCommands();
  topView = view;
  // While it runs, the view is not selectable, so FirstMatch and FindNext pass over it; its
  // options are restored at the end.
  view->options &= static_cast<std::uint16_t>(~ofSelectable);
  view->SetState(sfModal, true);
  SetCurrent(view, TSelectMode::enterSelect);
  // Only a view without an owner is inserted, and only such a view is removed again, so one
  // already in a group stays there. Either way the caller still owns the object afterwards.
  if (savedOwner == nullptr) Insert(view);
  std::uint16_t result = view->Execute();
  if (savedOwner == nullptr) Remove(view);
  // The view that was current may have been closed meanwhile; then the
  // frontmost one takes over.
  bool restore = savedCurrent == nullptr || Holds(savedCurrent);
  if (restore) SetCurrent(savedCurrent, TSelectMode::leaveSelect);
  // The modal bit must go before ResetCurrent, which refuses to move away from a current view that
  // is modal.
  view->SetState(sfModal, false);
  view->options = savedOptions;
  if (!restore) ResetCurrent();
  topView = savedTopView;
  SetCommands(savedCommands);
  return result;
}

std::uint16_t TGroup::Execute() {
  do {
    // Cleared for each round, so an end command that Valid refused is forgotten and the loop goes
    // on with new events.
    endState = 0;
    do {
      TEvent event;
      GetEvent(event);
      DispatchEvent(event);
      if (event.what != evNothing) EventError(event);
    } while (endState == 0);
  } while (!Valid(endState));
  return endState;
}

// Running out of memory in any command ends that command with the
// out-of-memory box, never the program with the user's text.
void TGroup::DispatchEvent(TEvent& event) {
  try {
    HandleEvent(event);
  } catch (const std::bad_alloc&) {
    // Marked as handled first, so that Execute does not pass the half-processed event to
    // EventError.
    event.what = evNothing;
    if (TProgram::Application() != nullptr) TProgram::Application()->OutOfMemory();
  }
}

void TGroup::EndModal(std::uint16_t command) {
  if ((state & sfModal) != 0) {
    // This only sets the result; the loop in Execute notices it after the present event has been
    // handled.
    endState = command;
  } else {
    TView::EndModal(command);
  }
}

void TGroup::EventError(TEvent& event) {
  // Climbs from owner to owner and ends without effect at a group that has none, unless an
  // override takes the event.
  if (owner != nullptr) owner->EventError(event);
}

// ---- Events ----

void TGroup::DispatchTo(TView* view, TEvent& event) {
  if (view == nullptr) return;
  bool disabled = (view->state & sfDisabled) != 0;
  // A disabled view gets no mouse, key or command events but still hears broadcasts, so it can
  // keep its state up to date.
  if (disabled && (event.what & (evMouse | evKeyboard | evCommand)) != 0) return;
  if ((event.what & view->eventMask) != 0) view->HandleEvent(event);
}

void TGroup::DispatchFocused(TEvent& event) {
  // The phase tells a view that takes part in several rounds which one it is being called for. It
  // is back at phFocused when the trip ends.
  phase = phPreProcess;
  ForEach([&](TView* view) {
    if (view->options & ofPreProcess) DispatchTo(view, event);
  });
  phase = phFocused;
  DispatchTo(current, event);
  phase = phPostProcess;
  ForEach([&](TView* view) {
    if (view->options & ofPostProcess) DispatchTo(view, event);
  });
  phase = phFocused;
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evNothing) return;
  if ((event.what & (evKeyboard | evCommand)) != 0) {
    DispatchFocused(event);
    return;
  }
  phase = phFocused;
  if ((event.what & evMouse) != 0) {
    TPoint where = event.mouse.where;
    // Only the frontmost visible view under the mouse is asked. If it is disabled or masks the
    // event out, the views behind it still do not get it.
    DispatchTo(FirstThat([&](TView* view) {
                 return (view->state & sfVisible) != 0 && view->MouseInView(where);
               }),
               event);
  } else {
    ForEach([&](TView* view) { DispatchTo(view, event); });
  }
}

// ---- State, validity, geometry, data ----

void TGroup::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if ((aState & (sfActive | sfDragging)) != 0) {
    // Active and dragging apply to every subview, while the focus below goes to the current one
    // alone and so runs down a single chain of groups.
    ForEach([&](TView* view) { view->SetState(aState & (sfActive | sfDragging), enable); });
  }
  if ((aState & sfFocused) != 0 && current != nullptr) current->SetState(sfFocused, enable);
}

bool TGroup::Valid(std::uint16_t command) {
  if (command == cmReleasedFocus) {
    // Letting go of the focus concerns only the current view, and only if it has ofValidate.
    return current == nullptr || (current->options & ofValidate) == 0 || current->Valid(command);
  }
  // Stops at the first view that refuses, so views behind it are not asked. An empty group is
  // valid.
  return FirstThat([&](TView* view) { return !view->Valid(command); }) == nullptr;
}

std::uint16_t TGroup::GetHelpCtx() {
  std::uint16_t context = hcNoContext;
  if (current != nullptr) context = current->GetHelpCtx();
  // The innermost current view with a context of its own wins; the group's own is the fallback.
  return context == hcNoContext ? TView::GetHelpCtx() : context;
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Must be taken before TView::ChangeBounds updates size. Growing from 80x25 to 100x30 gives (20,
  // 5); a plain move gives (0, 0) and leaves the subviews' bounds alone.
  TPoint delta = (bounds.b - bounds.a) - size;
  if (delta == TPoint{0, 0}) {
    TView::ChangeBounds(bounds);
    return;
  }
  TView::ChangeBounds(bounds);
  ForEach([&](TView* view) {
    TRect childBounds;
    view->CalcBounds(childBounds, delta);
    view->ChangeBounds(childBounds);
  });
}

namespace {

std::size_t AlignUp(std::size_t offset, std::size_t alignment) {
  // Rounds up to a multiple: offset 5 with alignment 4 gives (5 + 3) / 4 * 4 = 8, and 8 stays 8.
  return alignment <= 1 ? offset : (offset + alignment - 1) / alignment * alignment;
}

}  // namespace

// Calls `action` with each data-carrying subview, in insertion order, and
// the offset of its field.
void TGroup::ForEachField(const std::function<void(TView*, std::size_t)>& action) {
  std::size_t offset = 0;
  // Insert puts each new view in front, so walking from the back gives the order in which the
  // views were inserted.
  for (auto view = subviews_.rbegin(); view != subviews_.rend(); ++view) {
    std::size_t size = (*view)->DataSize();
    if (size == 0) continue;
    offset = AlignUp(offset, (*view)->DataAlignment());
    action(*view, offset);
    offset += size;
  }
}

std::size_t TGroup::DataSize() {
  std::size_t end = 0;
  ForEachField([&](TView* view, std::size_t offset) { end = offset + view->DataSize(); });
  // Pads the end as a struct does: a 4-byte field with alignment 4 followed by a single byte ends
  // at 5, and the size is 8.
  return AlignUp(end, DataAlignment());
}

std::size_t TGroup::DataAlignment() {
  std::size_t alignment = 1;
  for (TView* view : subviews_) {
    if (view->DataSize() != 0) alignment = std::max(alignment, view->DataAlignment());
  }
  return alignment;
}

void TGroup::GetData(void* record) {
  char* fields = static_cast<char*>(record);
  // The record must hold DataSize() bytes laid out by ForEachField, since nothing here checks its
  // length.
  ForEachField([&](TView* view, std::size_t offset) { view->GetData(fields + offset); });
}

void TGroup::SetData(const void* record) {
  const char* fields = static_cast<const char*>(record);
  ForEachField([&](TView* view, std::size_t offset) { view->SetData(fields + offset); });
}

// ---- Painting ----

void TGroup::Draw() {
  std::vector<TView*> views = subviews_;
  // Back to front, so nearer views paint over farther ones. Each shadow follows its own view at
  // once and falls on what lies behind, before the views in front are drawn.
  for (auto view = views.rbegin(); view != views.rend(); ++view) {
    if (((*view)->state & sfVisible) == 0) continue;
    (*view)->Draw();
    if ((*view)->state & sfShadow) DrawShadow(*view);
  }
}

void TGroup::DrawShadow(TView* view) {
  const TFrameworkState::Paint& paint = Framework().paint;
  if (paint.target == nullptr) return;
  TRect bounds = view->GetGlobalBounds();
  TRect clip = ClipRect();
  TPoint shadow = paint.shadowSize;
  // The two strips do not overlap, so no cell is recoloured twice. For a view at (10,5)-(30,15)
  // and shadow (2,1) they are (30,6)-(32,16) and (12,15)-(30,16); shadow (0,0) makes both empty.
  TRect right(bounds.b.x, bounds.a.y + shadow.y, bounds.b.x + shadow.x, bounds.b.y + shadow.y);
  TRect below(bounds.a.x + shadow.x, bounds.b.y, bounds.b.x, bounds.b.y + shadow.y);
  paint.target->Recolor(right, clip, shadowAttr);
  paint.target->Recolor(below, clip, shadowAttr);
}
