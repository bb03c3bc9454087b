// TEditWindow lays out its gadgets as the frame expects them: the indicator
// at the left of the bottom line, the horizontal scroll bar after it, the
// vertical one down the right side, the editor inside the frame.
#include "framework/editor/edit_window.h"

#include "framework/editor/file_editor.h"
#include "framework/core/frame.h"
#include "framework/editor/indicator.h"
#include "framework/core/scroll_bar.h"
#include "framework/streams/stream.h"
#include "base/file_name_text.h"

namespace {

const char kClipboardTitle[] = "Clipboard";
const char kUntitledTitle[] = "Untitled";
const char kEllipsis[] = "...";
constexpr int kEllipsisLength = 3;

// Hidden until the editor is active; the editor shows them.
template <typename T>
T* InsertHidden(TGroup& group, T* view) {
  view->Hide();
  group.Insert(view);
  return view;
}

}  // namespace

std::string ShortenPathForDisplay(const std::string& path, int maxSize) {
  if (maxSize <= 0) return {};
  auto room = static_cast<std::size_t>(maxSize);
  if (path.size() <= room) return path;
  if (room <= static_cast<std::size_t>(kEllipsisLength)) return path.substr(path.size() - room);
  std::size_t keep = room - kEllipsisLength;
  std::string tail = path.substr(path.size() - keep);
  std::size_t slash = tail.find('/');
  if (slash != std::string::npos && slash + 1 < tail.size()) tail.erase(0, slash);
  return kEllipsis + tail;
}

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, short aNumber)
    : TWindow(bounds, {}, aNumber) {
  options |= ofTileable;
  auto* hScrollBar = InsertHidden(*this, new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y)));
  auto* vScrollBar = InsertHidden(*this, new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1)));
  auto* indicator = InsertHidden(*this, new TIndicator(TRect(2, size.y - 1, 16, size.y)));
  TRect inside = GetExtent();
  inside.Grow(-1, -1);
  editor = new TFileEditor(inside, hScrollBar, vScrollBar, indicator, fileName);
  Insert(editor);
}

TEditWindow::TEditWindow(TStreamableInit) : TWindow(streamableInit) {}

void TEditWindow::Close() {
  if (Framework().editing.clipboard == editor) {
    Hide();
    return;
  }
  TWindow::Close();
}

std::string TEditWindow::GetTitle(int maxSize) {
  if (Framework().editing.clipboard == editor) return kClipboardTitle;
  if (editor->fileName.empty()) return kUntitledTitle;
  return ShortenPathForDisplay(DisplayFileName(editor->fileName), maxSize);
}

void TEditWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
    if (frame != nullptr) frame->DrawView();
    ClearEvent(event);
  }
}

// Room for the indicator and a little of the horizontal scroll bar.
void TEditWindow::SizeLimits(TPoint& min, TPoint& max) {
  TWindow::SizeLimits(min, max);
  min.x = std::max(min.x, 23);
}

void TEditWindow::Store(TStream& out) const {
  TWindow::Store(out);
  StoreSubview(out, editor);
}

void TEditWindow::Load(TStream& in) {
  TWindow::Load(in);
  editor = LoadSubview<TFileEditor>(in);
  if (in.Ok() && editor == nullptr) RejectForm(in);
}
