// A view that holds other views in Z order (front first) and routes events:
// keys and commands go to the ofPreProcess views, then the current (focused)
// view, then the ofPostProcess views; mouse events go to the frontmost view
// under the mouse; broadcasts go to every view.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/view.h"

enum class TSelectMode { normalSelect, enterSelect, leaveSelect };

// Phases of a focused event's trip through a group.
enum : std::uint8_t { phFocused = 0, phPreProcess = 1, phPostProcess = 2 };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  /// Deletes every subview.
  ~TGroup() override;

  /// Inserts `view` in front of all others.
  void Insert(TView* view);
  /// Inserts `view` just in front of `target`, at the back for nullptr.
  void InsertBefore(TView* view, TView* target);
  void Remove(TView* view);

  TView* First() const { return subviews_.empty() ? nullptr : subviews_.front(); }
  TView* Last() const { return subviews_.empty() ? nullptr : subviews_.back(); }
  /// The subviews, front first.
  const std::vector<TView*>& Subviews() const { return subviews_; }
  bool Holds(const TView* view) const;
  /// Calls `action` for each subview, front to back; views removed on the
  /// way are skipped.
  void ForEach(const std::function<void(TView*)>& action);
  /// The first subview, front to back, that passes `test`.
  TView* FirstThat(const std::function<bool(TView*)>& test) const;
  /// The frontmost subview with all of `aState` and `aOptions` set.
  TView* FirstMatch(std::uint16_t aState, std::uint16_t aOptions) const;

  // Focus.
  void SetCurrent(TView* view, TSelectMode mode);
  /// Makes the frontmost visible selectable view the current one.
  void ResetCurrent();
  /// Selects the next selectable view behind the current one (forwards)
  /// or in front of it, wrapping around.
  void SelectNext(bool forwards);
  /// Like SelectNext, but asks the current view to let go first.
  bool FocusNext(bool forwards);

  // Modal execution.
  /// Runs `view` modally inside this group (inserting it when it has no
  /// owner) until EndModal; returns the end command.
  std::uint16_t ExecView(TView* view);
  std::uint16_t Execute() override;
  /// HandleEvent; a std::bad_alloc on the way becomes the application's
  /// out-of-memory box and the event counts as handled.
  void DispatchEvent(TEvent& event);
  void EndModal(std::uint16_t command) override;
  /// An event nobody handled in a modal loop; passed up to the owner.
  virtual void EventError(TEvent& event);

  void Draw() override;
  void Redraw() { DrawView(); }
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;
  bool Valid(std::uint16_t command) override;
  std::uint16_t GetHelpCtx() override;
  void ChangeBounds(const TRect& bounds) override;
  /// Subviews' data in insertion order (back to front), each field aligned
  /// as a C++ struct of the same fields would align it.
  std::size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  std::size_t DataAlignment() override;

  const char* StreamableName() const override { return "TGroup"; }
  /// The view's part, the subviews front to back, then which is current.
  void Store(TStream& out) const override;
  /// Reads the stored form into a group without subviews.
  void Load(TStream& in) override;

  TView* current = nullptr;
  std::uint8_t phase = phFocused;

 protected:
  /// Writes where `view` stands among the subviews; none for nullptr.
  void StoreSubview(TStream& out, const TView* view) const;
  /// Reads such a position: the subview there, or nullptr for none. A
  /// position outside the subviews, or a view of another class, is a
  /// damaged form.
  template <class T>
  T* LoadSubview(TStream& in) {
    TView* view = LoadSubviewAt(in);
    T* typed = dynamic_cast<T*>(view);
    if (view != nullptr && typed == nullptr) RejectForm(in);
    return typed;
  }

  std::uint16_t endState = 0;

 private:
  void DispatchTo(TView* view, TEvent& event);
  void DispatchFocused(TEvent& event);
  void FocusView(TView* view, bool enable);
  void DrawShadow(TView* view);
  TView* FindNext(bool forwards) const;
  void ForEachField(const std::function<void(TView*, std::size_t)>& action);
  TView* LoadSubviewAt(TStream& in);
  bool LoadSubviews(TStream& in);

  friend class TView;
  std::vector<TView*> subviews_;
};
