// Emergency save from inside a fatal signal's handler. Nothing here
// allocates: the desktop's window list and each editor's gap buffer are read
// in place, the save name and the report for the shell's screen are built
// in the application's fixed arrays, and the fallback places are read
// before any signal.
#include "environment/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "environment/scheme_app_state.h"
#include "framework/core/desktop.h"
#include "framework/editor/edit_window.h"
#include "framework/editor/editor.h"
#include "framework/editor/file_editor.h"
#include "framework/core/program.h"
#include "framework/terminal/terminal_restore.h"
#include "framework/editor/text_file.h"

namespace {

constexpr int kMaxSaveNumber = 9999;
constexpr char kSaveSuffix[] = ".save";
constexpr char kUntitledBase[] = "untitled";

// The running application's room, or none before and after it.
TEmergencyRoom* RunningRoom() {
  TSchemeAppState* app = RunningSchemeAppState();
  return app != nullptr ? &app->emergency : nullptr;
}

}  // namespace

// Appends `text` at `length`; false when it does not fit.
bool TEmergencyRoom::Append(std::size_t& length, std::string_view text) {
  if (length + text.size() >= sizeof saveName) return false;
  std::memcpy(saveName + length, text.data(), text.size());
  length += text.size();
  saveName[length] = '\0';
  return true;
}

bool TEmergencyRoom::AppendNumber(std::size_t& length, int number) {
  char digits[12];
  std::size_t count = 0;
  do {
    digits[sizeof digits - 1 - count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  return Append(length, {digits + sizeof digits - count, count});
}

// saveName becomes base, the number unless it is 0, then ".save".
bool TEmergencyRoom::BuildSaveName(std::string_view base, int number) {
  std::size_t length = 0;
  return Append(length, base) && (number == 0 || AppendNumber(length, number)) &&
         Append(length, kSaveSuffix);
}

// Creates the first free save name for `base`; -1 when none can be made.
int TEmergencyRoom::CreateSaveFile(std::string_view base) {
  for (int number = 0; number <= kMaxSaveNumber; ++number) {
    if (!BuildSaveName(base, number)) return -1;
    int fd = open(saveName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void TEmergencyRoom::AddToReport(std::initializer_list<std::string_view> parts) {
  std::size_t length = 0;
  for (std::string_view part : parts) length += part.size();
  if (reportLength + length >= sizeof report) return;
  for (std::string_view part : parts) {
    std::memcpy(report + reportLength, part.data(), part.size());
    reportLength += part.size();
  }
}

namespace {

bool WriteSaveFile(int fd, const TEditBuffer& buffer) {
  bool written = WriteAll(fd, buffer.BeforeGap()) && WriteAll(fd, buffer.AfterGap());
  written = fsync(fd) == 0 && written;
  return close(fd) == 0 && written;
}

// `place`/`leaf` in `joined`; false when it does not fit.
bool JoinPlace(std::string_view place, std::string_view leaf, char (&joined)[TEmergencyRoom::kNameRoom],
               std::string_view& path) {
  if (place.size() + 1 + leaf.size() >= sizeof joined) return false;
  std::memcpy(joined, place.data(), place.size());
  joined[place.size()] = '/';
  std::memcpy(joined + place.size() + 1, leaf.data(), leaf.size());
  path = {joined, place.size() + 1 + leaf.size()};
  return true;
}

}  // namespace

// Writes the text to a new save file for `base`; a file the write could
// not complete is removed again.
bool TEmergencyRoom::SaveAt(std::string_view base, const TEditBuffer& buffer) {
  int fd = CreateSaveFile(base);
  if (fd < 0) return false;
  if (WriteSaveFile(fd, buffer)) return true;
  unlink(saveName);
  return false;
}

// Beside the file (untitled: in the current directory), else under the
// same last name in each fallback place.
bool TEmergencyRoom::SaveEditor(const TFileEditor& editor) {
  std::string_view base = editor.fileName.empty() ? std::string_view(kUntitledBase)
                                                  : std::string_view(editor.fileName);
  std::string_view leaf = base.substr(base.rfind('/') + 1);
  const TEditBuffer& buffer = editor.Buffer();
  bool saved = SaveAt(base, buffer);
  for (const char* place : fallbackPlaces) {
    char joined[kNameRoom];
    std::string_view path;
    if (!saved && place[0] != '\0' && JoinPlace(place, leaf, joined, path)) saved = SaveAt(path, buffer);
  }
  if (saved)
    AddToReport({"quorvex: ", base, " saved as ", saveName, "\n"});
  else
    AddToReport({"quorvex: ", base, " could not be saved anywhere\n"});
  return saved;
}

namespace {

void SaveOnSignal(int) {
  const int savedErrno = errno;
  EmergencySaveEditors();
  errno = savedErrno;
}

void ReportOnSignal(int) {
  const int savedErrno = errno;
  WriteAll(STDERR_FILENO, EmergencySaveReport());
  errno = savedErrno;
}

void RememberPlace(char* place, const char* value) {
  place[0] = '\0';
  if (value != nullptr && value[0] != '\0' && std::strlen(value) < PATH_MAX) std::strcpy(place, value);
}

}  // namespace

std::size_t TEmergencyRoom::SaveEditors() {
  reportLength = 0;
  if (TProgram::DeskTop() == nullptr) return 0;
  std::size_t saved = 0;
  for (TView* view : TProgram::DeskTop()->Subviews()) {
    auto* window = dynamic_cast<TEditWindow*>(view);
    if (window == nullptr || window->editor == nullptr) continue;
    const TFileEditor& editor = *window->editor;
    if (&editor == Framework().editing.clipboard || !editor.Buffer().modified) continue;
    if (SaveEditor(editor)) ++saved;
  }
  return saved;
}

void TEmergencyRoom::RememberPlaces() {
  RememberPlace(fallbackPlaces[0], std::getenv("HOME"));
  const char* temporary = std::getenv("TMPDIR");
  RememberPlace(fallbackPlaces[1], temporary != nullptr && temporary[0] != '\0' ? temporary : "/tmp");
}

std::size_t EmergencySaveEditors() {
  TEmergencyRoom* room = RunningRoom();
  return room != nullptr ? room->SaveEditors() : 0;
}

std::string_view EmergencySaveReport() {
  const TEmergencyRoom* room = RunningRoom();
  return room != nullptr ? room->Report() : std::string_view();
}

void InstallEmergencySave() {
  SchemeAppState().emergency.RememberPlaces();
  AddEmergencyHook(SaveOnSignal);
  AddAfterRestoreHook(ReportOnSignal);
}

void RemoveEmergencySave() {
  RemoveEmergencyHook(SaveOnSignal);
  RemoveEmergencyHook(ReportOnSignal);
}
