// Saving builds the file in memory and replaces Quorvex.DSK whole through a
// temporary file and a rename, so a crash, a full disk or a second instance
// never leave a mixture or a truncated desktop. Reading stops at the first damage and keeps the windows read
// before it; no count or length from the file is trusted past its room.
#include "environment/desktop_file.h"

#include <memory>

#include "environment/scheme_edit_window.h"
#include "framework/core/app_palettes.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/core/desktop.h"
#include "framework/controls/history.h"
#include "framework/dialogs/message_box.h"
#include "framework/core/program.h"
#include "framework/streams/stream.h"
#include "base/heap_limit.h"
#include "framework/editor/text_file.h"
#include "framework/core/view_cache.h"
#include "framework/editor/view_types.h"

namespace {

constexpr std::size_t kBufferSize = 1024;
constexpr std::uint16_t kErrorBox = mfError | mfOKButton;

std::unique_ptr<TStreamable> BuildSchemeEditWindow() {
  return std::make_unique<TSchemeEditWindow>(streamableInit);
}

void Report(std::string_view text) { MessageBox(text, kErrorBox); }

void CloseDesktopWindows(TDesktop& desktop) {
  desktop.ForEach([](TView* view) { Message(view, evCommand, cmClose); });
}

// The type of the next stored object, left unread; only the scheme editor
// window is ever stored, so any other type is damage.
bool NextIsSchemeEditWindowOrEnd(TStream& stream) {
  std::int64_t at = stream.GetPos();
  std::uint16_t type = stream.ReadWord();
  if (!stream.Ok()) return false;
  stream.Seek(at);
  if (type == 0 || type == RSchemeEditWindow) return true;
  stream.Error(stReadError, type);
  return false;
}

// Each window goes behind the ones already there, so the stored front to
// back order comes back. False when memory ran low: one box said so, and
// the rest of the file is left unread.
bool LoadWindows(TStream& stream, TDesktop& desktop) {
  while (NextIsSchemeEditWindowOrEnd(stream)) {
    std::unique_ptr<TView> view = ReadViewObject(stream);
    if (view == nullptr) return true;
    bool low = LowMemory();
    TView* valid = TProgram::Application()->ValidView(view.release());
    if (valid != nullptr) desktop.InsertBefore(valid, desktop.background);
    if (low) return false;
  }
  return true;
}

void LoadPalette(TStream& stream) {
  std::uint8_t length = stream.ReadByte();
  if (!stream.Ok() || length == 0) return;
  // Only a whole palette is one: a shorter one would colour views from
  // entries it does not have.
  if (length != kAppPaletteSize) return stream.Error(stReadError, 0);
  std::string entries = stream.ReadBlock(length);
  if (!stream.Ok()) return;
  TProgram::Application()->GetPalette().Assign(entries);
  DoneMemory();
  TProgram::Application()->Redraw();
}

}  // namespace

void RegisterDesktopTypes() {
  RegisterViewTypes();
  RegisterType({RSchemeEditWindow, "TSchemeEditWindow", &BuildSchemeEditWindow});
}

void StoreDesktopViews(TStream& stream) {
  TDesktop& desktop = *TProgram::DeskTop();
  for (TView* view : desktop.Subviews()) {
    if (view != desktop.background) stream.WriteObject(view);
  }
  stream.WriteObject(nullptr);
  stream.WriteString(TProgram::Application()->GetPalette().Entries());
}

bool LoadDesktopViews(TStream& stream) {
  TDesktop& desktop = *TProgram::DeskTop();
  if (!desktop.Valid(cmClose)) return false;
  CloseDesktopWindows(desktop);
  if (!LoadWindows(stream, desktop)) return false;
  LoadPalette(stream);
  return true;
}

void SaveDesktop() {
  if (!LowMemory()) {
    TMemoryStream stream;
    stream.WriteBytes(DesktopSignature.data(), DesktopSignature.size());
    StoreDesktopViews(stream);
    StoreIndexes(stream);
    StoreHistory(stream);
    if (stream.Ok() && WriteOwnFileSafely(DesktopFileName, {stream.Bytes()})) return;
  }
  Report("Could not create Quorvex.DSK.");
}

void RetrieveDesktop() {
  TBufStream stream(DesktopFileName, stOpenRead, kBufferSize);
  if (LowMemory()) return TProgram::Application()->OutOfMemory();
  if (!stream.Ok()) return Report("Could not open desktop file");
  std::string signature = stream.ReadBlock(DesktopSignature.size());
  if (!stream.Ok() || signature != DesktopSignature) return Report("Error: Invalid Desktop file.");
  // A window that stays open, or low memory, leaves the rest unread.
  if (!LoadDesktopViews(stream)) return;
  LoadIndexes(stream);
  LoadHistory(stream);
  // Bytes past the last section mean the sections were not what they seemed.
  if (stream.Ok() && stream.Remaining() != 0) stream.Error(stReadError, 0);
  if (!stream.Ok()) Report("Error reading desktop file");
}
