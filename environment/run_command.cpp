// The run file lives only for one run. It is always a new private file:
// an existing file, link or another instance's run file under its name is
// never opened, and a signal that ends the program mid-run removes it.
#include "environment/run_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include "environment/run_progress.h"
#include "environment/scheme_app.h"
#include "framework/editor/editor.h"
#include "framework/dialogs/message_box.h"
#include "framework/core/program.h"
#include "base/heap_limit.h"
#include "framework/terminal/terminal_restore.h"
#include "framework/editor/text_file.h"

namespace {

void RemoveRunFileOnSignal(int) {
  const TSchemeAppState* app = RunningSchemeAppState();
  if (app != nullptr && app->liveRunFile[0] != '\0') unlink(app->liveRunFile);
}

// Names the live run file; while it lives, a signal's handler removes it.
void SetLiveRunFile(const std::string& name) {
  char (&live)[PATH_MAX] = SchemeAppState().liveRunFile;
  live[0] = '\0';
  if (name.size() < sizeof live) std::memcpy(live, name.c_str(), name.size() + 1);
  AddEmergencyHook(RemoveRunFileOnSignal);
}

void RemoveRunFile(const std::string& name) {
  unlink(name.c_str());
  RemoveEmergencyHook(RemoveRunFileOnSignal);
  SchemeAppState().liveRunFile[0] = '\0';
}

int CreatePrivateRunFile(std::string& name) {
  const char* directory = std::getenv("TMPDIR");
  if (directory == nullptr || *directory == '\0') directory = "/tmp";
  std::string pattern = std::string(directory) + "/EditFile.XXXXXX";
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) name = pattern;
  return fd;
}

// The text as the editor holds it: the bytes before the gap, then after it.
bool WriteRunFile(int fd, const TEditor& editor) {
  bool written = WriteAll(fd, editor.Buffer().BeforeGap()) && WriteAll(fd, editor.Buffer().AfterGap());
  return close(fd) == 0 && written;
}

void ReportOutcome(const RunOutcome& outcome, std::string fileName) {
  switch (outcome.status) {
    case CompileStatus::Ready:
      break;
    case CompileStatus::SchemeError:
      if (outcome.error) MessageBox(RunErrorText(outcome.error), mfError | mfOKButton);
      break;
    case CompileStatus::FileError:
      EditorDialog(edReadError, &fileName);
      break;
    case CompileStatus::OutOfMemory:
      TProgram::Application()->OutOfMemory();
      break;
    case CompileStatus::TooLarge:
      MessageBox(outcome.fileProblem, mfError | mfOKButton);
      break;
  }
}

}  // namespace

// A run cancelled with Esc has nothing to report: the editor comes back.
RunOutcome RunWithLowMemoryTest(const std::string& fileName, Terminal& terminal) {
  TRunProgress progress(terminal);
  RunOutcome outcome = RunScheme(fileName, terminal, std::ref(progress));
  if (progress.Cancelled()) outcome = {};
  return outcome;
}

int CreateRunFile(std::string& name) {
  int fd = open(kRunFileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    name = kRunFileName;
    return fd;
  }
  return CreatePrivateRunFile(name);
}

std::string RunErrorText(const SourceError& error) {
  return "\x03" + std::string(MessageText(error.message)) + ".\r\r\x03Near line " +
         std::to_string(error.position.line) + ", near column " + std::to_string(error.position.column);
}

void RunActiveEditor(TEditor& editor) {
  std::string fileName;
  int fd = CreateRunFile(fileName);
  if (fd < 0) {
    std::string shownName = kRunFileName;
    EditorDialog(edCreateError, &shownName);
    return;
  }
  SetLiveRunFile(fileName);
  if (!WriteRunFile(fd, editor)) {
    EditorDialog(edWriteError, &fileName);
    RemoveRunFile(fileName);
    return;
  }
  TSchemeAppState& app = SchemeAppState();
  RunOutcome outcome = app.runEntry(fileName, TProgram::Application()->GetTerminal());
  app.redrawPending = true;
  ReportOutcome(outcome, fileName);
  RemoveRunFile(fileName);
}
