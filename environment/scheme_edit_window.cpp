// Opening a window probes the file first: a name that does not exist is
// created empty just long enough for the editor to load it, so the window
// opens titled with the name and nothing is left on disk until a save.
#include "environment/scheme_edit_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "environment/run_command.h"
#include "environment/scheme_app_state.h"
#include "environment/scheme_commands.h"
#include "framework/core/application.h"
#include "framework/core/desktop.h"
#include "framework/editor/file_editor.h"

TSchemeEditWindow::TSchemeEditWindow(const TRect& bounds, std::string_view fileName, short number)
    : TEditWindow(bounds, fileName, number) {
  editor->SetAutoIndent(true);
}

TSchemeEditWindow::TSchemeEditWindow(TStreamableInit) : TEditWindow(streamableInit) {}

void TSchemeEditWindow::HandleEvent(TEvent& event) {
  TEditWindow::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmRun) {
    RunActiveEditor(*editor);
    ClearEvent(event);
  }
}

namespace {

enum class TProbe { Exists, Created, Failed };

// A file that is there (readable or not, a pipe or a device too) is left
// alone and never opened here: its editor reports what keeps it from
// loading. Only a missing one is created, exclusively.
TProbe ProbeFile(const std::string& fileName) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) == 0 || errno != ENOENT) return TProbe::Exists;
  int fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return TProbe::Failed;
  close(fd);
  return TProbe::Created;
}

TSchemeEditWindow* MakeWindow(const std::string& fileName, bool visible) {
  TProgram* app = TProgram::Application();
  TView* made = app->ValidView(new TSchemeEditWindow(TProgram::DeskTop()->GetExtent(), fileName, wnNoNumber));
  auto* window = static_cast<TSchemeEditWindow*>(made);
  if (window != nullptr) {
    if (!visible) window->Hide();
    TProgram::DeskTop()->Insert(window);
  }
  static_cast<TApplication*>(app)->Cascade();
  return window;
}

}  // namespace

TSchemeEditWindow* OpenSchemeEditor(const std::string& fileName, bool visible) {
  TProbe probe = fileName.empty() ? TProbe::Exists : ProbeFile(fileName);
  if (probe == TProbe::Failed) {
    std::string name = fileName;
    EditorDialog(edCreateError, &name);
    return nullptr;
  }
  TSchemeEditWindow* window = MakeWindow(fileName, visible);
  if (probe == TProbe::Created) unlink(fileName.c_str());
  return window;
}

void CreateClipboardWindow() {
  TSchemeEditWindow*& window = SchemeAppState().clipboardWindow;
  window = OpenSchemeEditor({}, false);
  if (window == nullptr) return;
  Framework().editing.clipboard = window->editor;
  window->editor->SetCanUndo(false);
}

void ShowClipboardWindow() {
  TSchemeEditWindow* window = SchemeAppState().clipboardWindow;
  if (window == nullptr) return;
  window->Show();
  window->Select();
}
