// The help file's search path and the modal help window. The file is opened
// anew for every request and closed with the window.
#include "environment/help_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "environment/scheme_app_state.h"
#include "framework/help/help_file.h"
#include "framework/help/help_window.h"
#include "framework/dialogs/message_box.h"
#include "framework/core/program.h"

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The directory of the running program, from /proc/self/exe.
std::string ProgramDirectory() {
  const std::string& given = SchemeAppState().helpProgramDirectory;
  if (!given.empty()) return given;
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::string();
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

std::string InDirectory(std::string directory) {
  if (directory.back() != '/') directory += '/';
  return directory + kHelpFileName;
}

std::unique_ptr<THelpFile> OpenHelpFile(const std::string& path) {
  return std::make_unique<THelpFile>(std::make_unique<TDosStream>(path, stOpenRead));
}

// Runs the help window, which owns the help file, as a view of the
// application itself.
bool RunHelpWindow(std::uint16_t context) {
  std::unique_ptr<THelpFile> helpFile = OpenHelpFile(FindHelpFile());
  if (!helpFile->Stream().Ok()) {
    MessageBox("Could not open help file.", mfError | mfOKButton);
    return false;
  }
  TProgram* app = TProgram::Application();
  if (TView* window = app->ValidView(new THelpWindow(std::move(helpFile), context))) {
    app->ExecView(window);
    TView::Destroy(window);
  }
  return true;
}

}  // namespace

std::vector<std::string> HelpFilePlaces() {
  std::vector<std::string> places{kHelpFileName};
  const std::string programDirectory = ProgramDirectory();
  if (!programDirectory.empty()) {
    places.push_back(InDirectory(programDirectory));
    places.push_back(InDirectory(programDirectory + "/../share/quorvex"));
  }
  return places;
}

// A damaged file does not hide a good one further on.
std::string FindHelpFile() {
  for (const std::string& path : HelpFilePlaces()) {
    if (IsRegularFile(path) && OpenHelpFile(path)->Stream().Ok()) return path;
  }
  return std::string();
}

bool ShowHelpTopic(std::uint16_t context) {
  bool& active = SchemeAppState().helpActive;
  bool wasActive = active;
  active = true;
  bool shown = RunHelpWindow(context);
  active = wasActive;
  return shown;
}

void ShowHelp(TEvent& event) {
  if (ShowHelpTopic(TProgram::Application()->GetHelpCtx())) TProgram::Application()->ClearEvent(event);
}
