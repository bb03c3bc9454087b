// The directory tree and the change-directory dialog. Layout (inside the
// 48 x 18 dialog): name line on row 3, the tree on rows 6-15 with its
// scroll bar, the buttons down the right side.
#include "framework/dialogs/chdir_dialog.h"

#include <unistd.h>

#include "framework/controls/button.h"
#include "framework/dialogs/file_names.h"
#include "framework/controls/history.h"
#include "framework/controls/input_line.h"
#include "framework/controls/label.h"
#include "framework/dialogs/message_box.h"
#include "framework/core/scroll_bar.h"
#include "base/file_name_text.h"

namespace {

constexpr const char* kLastBranch = "\xC0\xC4";  // └─
constexpr const char* kBranch = "\xC3\xC4";      // ├─

// Two blanks per level match the width of the two-character branch marks, so a child's mark starts
// under its parent's name.
std::string Indent(std::size_t level) { return std::string(2 * level, ' '); }

std::string TrimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  // Without this return, text made only of blanks would make substr throw, as npos is past the
  // end. For "  /usr " first is 2 and the last non-blank is 5, giving four characters.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The components of a full path: "/usr/lib" gives "usr" and "lib".
std::vector<std::string> PathComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    // Empty pieces are skipped, so leading, doubled and trailing slashes add nothing: "//usr/lib/"
    // still gives "usr" and "lib", and "/" gives an empty list.
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

// ---- The tree ----

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 1, nullptr, aScrollBar) {}

// Rows run from the root through each ancestor to the directory, then its subdirectories. For
// "/usr/lib", row 0 is "/", row 1 "usr", row 2 "lib" (the focused one), and the subdirectories
// follow from row 3, indented by four blanks.
void TDirListBox::NewDirectory(const std::string& directory) {
  entries_.assign(1, Entry{"/", "/"});
  std::string path;
  for (const std::string& part : PathComponents(directory)) {
    path += "/" + part;
    entries_.push_back({Indent(entries_.size() - 1) + kLastBranch + DisplayFileName(part), path});
  }
  int current = static_cast<int>(entries_.size()) - 1;
  std::string below = Indent(entries_.size() - 1);
  std::vector<TFileEntry> subdirectories = ListDirectory(directory, "");
  // The parent already has its own row above. Dropping ".." before the loop also keeps the count
  // right for choosing the closing branch mark.
  std::erase_if(subdirectories, [](const TFileEntry& entry) { return entry.name == ".."; });
  for (std::size_t i = 0; i < subdirectories.size(); ++i) {
    const std::string& name = subdirectories[i].name;
    bool last = i + 1 == subdirectories.size();
    // The text is the display form, while the path keeps the name as listed for use with the file
    // system. At the root path is empty, so "etc" becomes "/etc".
    entries_.push_back({below + (last ? kLastBranch : kBranch) + DisplayFileName(name),
                        path.empty() ? "/" + name : path + "/" + name});
  }
  topItem = 0;
  SetRange(static_cast<int>(entries_.size()));
  FocusItem(current);
}

std::string TDirListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return std::string();
  // A negative maxLen is raised to 0 first; cast directly to size_t it would become huge and
  // return the whole text.
  return entries_[static_cast<std::size_t>(item)].text.substr(
      0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

// Returns a copy, so ShowDirectory can go on using the path while NewDirectory replaces entries_.
// An item outside the list gives an empty string.
std::string TDirListBox::DirectoryAt(int item) const {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return std::string();
  return entries_[static_cast<std::size_t>(item)].path;
}

void TDirListBox::HandleEvent(TEvent& event) {
  int before = focused;
  TListViewer::HandleEvent(event);
  // Comparing focused before and after the base call catches a move by key or mouse alike. The
  // broadcast carries this list and the new item, which the dialog uses to recognise it.
  if (focused != before) Message(owner, evBroadcast, cmDirFocused, this, focused);
}

// ---- The dialog ----

TChDirDialog::TChDirDialog(std::uint16_t aOptions, std::uint8_t historyId)
    : TDialog(TRect(16, 2, 64, 20), "Change Directory") {
  options |= ofCentered;
  dirInput = new TInputLine(TRect(3, 3, 42, 4), maxFileNameLength);
  Insert(dirInput);
  Insert(new TLabel(TRect(2, 2, 17, 3), "Directory ~n~ame", dirInput));
  Insert(new THistory(TRect(42, 3, 45, 4), dirInput, historyId));
  // The bar is made before the list because the list's constructor takes it. Its column 32 is the
  // list's exclusive right edge, so the two touch without overlapping.
  auto* scrollBar = new TScrollBar(TRect(32, 6, 33, 16));
  Insert(scrollBar);
  dirList = new TDirListBox(TRect(3, 6, 32, 16), scrollBar);
  Insert(dirList);
  Insert(new TLabel(TRect(2, 5, 17, 6), "Directory ~t~ree", dirList));
  Insert(new TButton(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(35, 9, 45, 11), "~C~hdir", cmChangeDir, bfNormal));
  Insert(new TButton(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));
  if (aOptions & cdHelpButton) Insert(new TButton(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal));
  // SetUpDialog fills both dirList and dirInput, so it has to run after they exist. When it is
  // skipped, shown_ stays empty and NamedDirectory starts from the current directory instead.
  if ((aOptions & cdNoLoadDir) == 0) SetUpDialog();
  dirInput->Select();
}

void TChDirDialog::SetUpDialog() {
  original_ = CurrentDirectory();
  ShowDirectory(original_);
}

void TChDirDialog::ShowDirectory(const std::string& directory) {
  // shown_ keeps the real path as the base for relative names; the input line gets only the
  // display form.
  shown_ = directory;
  dirList->NewDirectory(directory);
  dirInput->SetText(DisplayFileName(directory));
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmChangeDir) {
    ChangeToNamed();
    ClearEvent(event);
  } else if (event.what == evCommand && event.message.command == cmRevert) {
    // Reverting changes just the tree and the name line. The process's directory is not touched
    // until OK.
    ShowDirectory(original_);
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.infoPtr == dirList) {
    int item = event.message.infoInt;
    if (event.message.command == cmListItemSelected) {
      ShowDirectory(dirList->DirectoryAt(item));
      ClearEvent(event);
    } else if (event.message.command == cmDirFocused && (dirInput->state & sfSelected) == 0) {
      // Following the tree's focus is allowed only while the name line is not selected, so it
      // can't overwrite what the user is typing there.
      dirInput->SetText(DisplayFileName(dirList->DirectoryAt(item)));
    }
  }
}

// The name line's text, taken from the directory shown when relative.
std::string TChDirDialog::NamedDirectory() {
  std::string base = shown_.empty() ? CurrentDirectory() : shown_;
  // With "/usr" shown, typing "lib" names "/usr/lib", wherever the process itself currently is.
  return ExpandFileName(base, TypedFileName(base, TrimBlanks(dirInput->data)));
}

void TChDirDialog::ChangeToNamed() {
  std::string path = NamedDirectory();
  if (IsDirectory(path)) {
    ShowDirectory(path);
  } else {
    ReportInvalidDirectory();
  }
}

bool TChDirDialog::Valid(std::uint16_t command) {
  // The base check comes first because the chdir below has a lasting effect and must not happen
  // when a subview refuses. Commands other than cmOK, such as cancel, pass without changing
  // directory.
  if (!TDialog::Valid(command)) return false;
  if (command != cmOK) return true;
  std::string path = NamedDirectory();
  // The chdir is both the test and the action, so a missing, non-directory or forbidden path fails
  // here and leaves the process where it was. On success the change applies to the whole process.
  if (path.empty() || ::chdir(path.c_str()) != 0) {
    ReportInvalidDirectory();
    return false;
  }
  return true;
}

void TChDirDialog::ReportInvalidDirectory() {
  MessageBox("Invalid directory.", mfError | mfOKButton);
  dirInput->Select();
}

// The dialog's result is the process's current directory, not a record, so it takes up no bytes
// and the two methods below leave the caller's record alone.
std::size_t TChDirDialog::DataSize() { return 0; }
void TChDirDialog::GetData(void*) {}
void TChDirDialog::SetData(const void*) {}
