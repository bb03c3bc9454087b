// Stored forms of views and groups, and the bookkeeping that turns stored
// subview positions back into pointers once a group has read its subviews.
#include <algorithm>
#include <vector>

#include "framework/core/framework_state.h"
#include "framework/core/group.h"
#include "framework/streams/stream.h"

// A peer pointer that a subview asked for while its group is being read.
struct TPeerFixup {
  std::uint16_t index;
  std::function<bool(TView*)> assign;
};

namespace {

// A subview position that stands for no view.
constexpr std::uint16_t kNoView = 0xFFFF;
// Coordinates beyond any terminal mean a damaged form.
constexpr int kCoordinateLimit = maxViewWidth;
// Deeper nesting than any real view tree means a damaged form (and would
// otherwise run the stack out).
constexpr std::size_t kMaxNesting = 16;
// What a view gets from where it is inserted, not from its stored form.
constexpr std::uint16_t kTransientStates =
    sfActive | sfSelected | sfFocused | sfDragging | sfModal | sfExposed;

void WritePoint(TStream& out, TPoint point) {
  out.WriteWord(static_cast<std::uint16_t>(point.x));
  out.WriteWord(static_cast<std::uint16_t>(point.y));
}

TPoint ReadPoint(TStream& in) {
  TPoint point;
  point.x = static_cast<std::int16_t>(in.ReadWord());
  point.y = static_cast<std::int16_t>(in.ReadWord());
  return point;
}

bool InRange(TPoint point, int low) {
  auto fits = [low](int value) { return value >= low && value < kCoordinateLimit; };
  return fits(point.x) && fits(point.y);
}

std::uint16_t PositionIn(const std::vector<TView*>& views, const TView* view) {
  auto at = std::find(views.begin(), views.end(), view);
  if (view == nullptr || at == views.end()) return kNoView;
  return static_cast<std::uint16_t>(at - views.begin());
}

}  // namespace

std::unique_ptr<TView> ReadViewObject(TStream& in) {
  std::unique_ptr<TStreamable> object = in.ReadObject();
  auto* view = dynamic_cast<TView*>(object.get());
  if (object != nullptr && view == nullptr) in.Error(stReadError, 0);
  if (view == nullptr) return nullptr;
  object.release();
  return std::unique_ptr<TView>(view);
}

// ---- TView ----

void TView::Store(TStream& out) const {
  WritePoint(out, origin);
  WritePoint(out, size);
  WritePoint(out, cursor);
  out.WriteByte(growMode);
  out.WriteByte(dragMode);
  out.WriteWord(helpCtx);
  out.WriteWord(state & ~kTransientStates);
  out.WriteWord(options);
  out.WriteWord(eventMask);
}

void TView::Load(TStream& in) {
  TPoint storedOrigin = ReadPoint(in);
  TPoint storedSize = ReadPoint(in);
  TPoint storedCursor = ReadPoint(in);
  std::uint8_t storedGrowMode = in.ReadByte();
  std::uint8_t storedDragMode = in.ReadByte();
  std::uint16_t storedHelpCtx = in.ReadWord();
  std::uint16_t storedState = in.ReadWord();
  std::uint16_t storedOptions = in.ReadWord();
  std::uint16_t storedEventMask = in.ReadWord();
  if (!in.Ok()) return;
  bool sound = InRange(storedOrigin, -kCoordinateLimit) && InRange(storedSize, 0) &&
               InRange(storedCursor, -kCoordinateLimit);
  if (!sound) return RejectForm(in);
  origin = storedOrigin;
  size = storedSize;
  cursor = storedCursor;
  growMode = storedGrowMode;
  dragMode = storedDragMode;
  helpCtx = storedHelpCtx;
  state = storedState & ~kTransientStates;
  options = storedOptions;
  eventMask = storedEventMask;
}

void TView::RejectForm(TStream& in) { in.Error(stReadError, 0); }

void TView::StorePeer(TStream& out, const TView* peer) const {
  out.WriteWord(owner == nullptr ? kNoView : PositionIn(owner->Subviews(), peer));
}

void TView::LoadPeerIndex(TStream& in, std::function<bool(TView*)> assign) {
  std::uint16_t index = in.ReadWord();
  if (!in.Ok() || index == kNoView) return;
  auto& loadingGroups = Framework().loadingGroups;
  // A view read on its own has no peers to point at.
  if (loadingGroups.empty()) return RejectForm(in);
  loadingGroups.back()->push_back({index, std::move(assign)});
}

// ---- TGroup ----

void TGroup::Store(TStream& out) const {
  TView::Store(out);
  if (subviews_.size() >= kNoView) return out.Error(stWriteError, 0);
  out.WriteWord(static_cast<std::uint16_t>(subviews_.size()));
  for (const TView* view : subviews_) out.WriteObject(view);
  StoreSubview(out, current);
}

void TGroup::Load(TStream& in) {
  TView::Load(in);
  if (!LoadSubviews(in)) return;
  TView* stored = LoadSubview<TView>(in);
  bool selectable = stored != nullptr && stored->GetState(sfVisible) &&
                    (stored->options & ofSelectable) != 0;
  if (selectable) SetCurrent(stored, TSelectMode::normalSelect);
}

// Each subview goes in behind the ones before it, so the positions stored
// front to back hold again; then the peers asked for are filled in.
bool TGroup::LoadSubviews(TStream& in) {
  std::uint16_t count = in.ReadWord();
  // Every object takes at least its type word.
  if (!in.EnsureAvailable(2u * count)) return false;
  auto& loadingGroups = Framework().loadingGroups;
  if (loadingGroups.size() >= kMaxNesting) {
    RejectForm(in);
    return false;
  }
  std::vector<TPeerFixup> fixups;
  loadingGroups.push_back(&fixups);
  for (int i = 0; i < count && in.Ok(); ++i) {
    std::unique_ptr<TView> view = ReadViewObject(in);
    if (view == nullptr) {
      RejectForm(in);  // a group holds no empty objects
    } else {
      InsertBefore(view.release(), nullptr);
    }
  }
  loadingGroups.pop_back();
  // The fixups of a subview that failed point into a deleted view.
  if (!in.Ok()) return false;
  for (TPeerFixup& fixup : fixups) {
    if (fixup.index >= subviews_.size() || !fixup.assign(subviews_[fixup.index])) {
      RejectForm(in);
      return false;
    }
  }
  std::vector<TView*> loaded = subviews_;
  for (TView* view : loaded) view->PeersLoaded();
  return true;
}

void TGroup::StoreSubview(TStream& out, const TView* view) const {
  out.WriteWord(PositionIn(subviews_, view));
}

TView* TGroup::LoadSubviewAt(TStream& in) {
  std::uint16_t index = in.ReadWord();
  if (!in.Ok() || index == kNoView) return nullptr;
  if (index >= subviews_.size()) {
    RejectForm(in);
    return nullptr;
  }
  return subviews_[index];
}
