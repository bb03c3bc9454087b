// Emergency save from inside the SIGHUP/SIGTERM handler. Nothing here
// allocates: the desktop's window list and each editor's gap buffer are read
// in place, and the save name is built in a static array.
#include "environment/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "framework/desktop.h"
#include "framework/edit_window.h"
#include "framework/editor.h"
#include "framework/file_editor.h"
#include "framework/program.h"
#include "framework/terminal/terminal_restore.h"
#include "framework/text_file.h"

namespace {

constexpr int kMaxSaveNumber = 9999;
constexpr char kSaveSuffix[] = ".save";
constexpr char kUntitledBase[] = "untitled";

// Room for the longest path plus a number and the suffix.
char saveName[PATH_MAX + 16];

// Appends `text` at `length`; false when it does not fit.
bool Append(std::size_t& length, std::string_view text) {
  if (length + text.size() >= sizeof saveName) return false;
  std::memcpy(saveName + length, text.data(), text.size());
  length += text.size();
  saveName[length] = '\0';
  return true;
}

bool AppendNumber(std::size_t& length, int number) {
  char digits[12];
  std::size_t count = 0;
  do {
    digits[sizeof digits - 1 - count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  return Append(length, {digits + sizeof digits - count, count});
}

// saveName becomes base, the number unless it is 0, then ".save".
bool BuildSaveName(std::string_view base, int number) {
  std::size_t length = 0;
  return Append(length, base) && (number == 0 || AppendNumber(length, number)) &&
         Append(length, kSaveSuffix);
}

// Creates the first free save name for `base`; -1 when none can be made.
int CreateSaveFile(std::string_view base) {
  for (int number = 0; number <= kMaxSaveNumber; ++number) {
    if (!BuildSaveName(base, number)) return -1;
    int fd = open(saveName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool SaveEditor(const TFileEditor& editor) {
  std::string_view base = editor.fileName.empty() ? std::string_view(kUntitledBase)
                                                  : std::string_view(editor.fileName);
  int fd = CreateSaveFile(base);
  if (fd < 0) return false;
  const TEditBuffer& buffer = editor.Buffer();
  bool written = WriteAll(fd, buffer.BeforeGap()) && WriteAll(fd, buffer.AfterGap());
  written = fsync(fd) == 0 && written;
  return close(fd) == 0 && written;
}

void SaveOnSignal(int) {
  const int savedErrno = errno;
  EmergencySaveEditors();
  errno = savedErrno;
}

}  // namespace

std::size_t EmergencySaveEditors() {
  if (TProgram::deskTop == nullptr) return 0;
  std::size_t saved = 0;
  for (TView* view : TProgram::deskTop->Subviews()) {
    auto* window = dynamic_cast<TEditWindow*>(view);
    if (window == nullptr || window->editor == nullptr) continue;
    const TFileEditor& editor = *window->editor;
    if (&editor == TEditor::Clipboard || !editor.Buffer().modified) continue;
    if (SaveEditor(editor)) ++saved;
  }
  return saved;
}

void InstallEmergencySave() {
  static bool installed = false;
  if (!installed) installed = AddEmergencyHook(SaveOnSignal);
}
