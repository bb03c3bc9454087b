// The file dialog's views and the rules by which a typed or chosen name
// lists, enters or chooses. Layout (inside the 49 x 19 dialog): name line
// on row 3, the list on rows 6-13 with its scroll bar below, the buttons
// down the right side and the information pane on rows 16-17.
#include "framework/dialogs/file_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "framework/controls/button.h"
#include "framework/controls/history.h"
#include "framework/controls/label.h"
#include "framework/dialogs/message_box.h"
#include "framework/core/scroll_bar.h"
#include "base/file_name_text.h"
#include "framework/terminal/key_codes.h"

namespace {

// Removes spaces but not tabs. Text of nothing but spaces returns early, because npos is no valid
// start for substr; after that a last non-blank is sure to exist.
std::string TrimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "Mar 05, 2024  09:07" in local time; English month names whatever the
// locale, since the screen shows CP866 only.
std::string FormatFileTime(std::time_t time) {
  static constexpr std::array<const char*, 12> months = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  // A time that cannot be converted gives an empty text, which DescribeEntry lays out as a date of
  // no width.
  if (::localtime_r(&time, &local) == nullptr) return std::string();
  char text[32];
  std::snprintf(text, sizeof text, "%s %02d, %04d  %02d:%02d",
                months[static_cast<std::size_t>(local.tm_mon) % 12], local.tm_mday,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

// Writes `text` into `row` from column `at`, cut at the row's end.
void Place(std::string& row, int at, const std::string& text) {
  // Columns outside the row are skipped, which DescribeEntry relies on when a narrow pane makes
  // its positions negative. As many characters are removed as are put in, so the row keeps its
  // length.
  if (at < 0 || at >= static_cast<int>(row.size())) return;
  std::size_t room = row.size() - static_cast<std::size_t>(at);
  row.replace(static_cast<std::size_t>(at), std::min(room, text.size()), text.substr(0, room));
}

}  // namespace

// ---- The name line ----

TFileInputLine::TFileInputLine(const TRect& bounds) : TInputLine(bounds, maxFileNameLength) {
  // Views do not receive broadcasts unless they ask, and cmFileFocused comes as one.
  eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  // While the line is selected the user may be typing, so a moving focus must not overwrite the
  // text. An empty list, sent as nullptr, leaves the text too.
  if (event.what != evBroadcast || event.message.command != cmFileFocused ||
      event.message.infoPtr == nullptr || (state & sfSelected) != 0) {
    return;
  }
  const auto& entry = *static_cast<const TFileEntry*>(event.message.infoPtr);
  auto* dialog = dynamic_cast<TFileDialog*>(owner);
  ShowDiskName(entry.directory && dialog != nullptr ? entry.name + "/" + dialog->wildCard : entry.name);
}

// The name on disk is kept beside its displayed form, so that DiskNameShownAs can return it
// exactly instead of working back from the screen text.
void TFileInputLine::ShowDiskName(const std::string& diskName) {
  shownDiskName_ = diskName;
  SetText(DisplayFileName(diskName));
}

std::string TFileInputLine::DiskNameShownAs(std::string_view text) const {
  // TypedName passes trimmed text, so the displayed name is trimmed for the comparison as well.
  // Once the user edits the line the two differ and the result is empty; nothing has to reset the
  // stored name.
  bool shown = !shownDiskName_.empty() && text == TrimBlanks(DisplayFileName(shownDiskName_));
  return shown ? shownDiskName_ : std::string();
}

// ---- The list ----

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 2, nullptr, aScrollBar) {}

// Replaces the entries, which ends the life of pointers sent in earlier cmFileFocused broadcasts.
// The position goes back to 0 before the new range is set, so the old one is not carried into a
// shorter list.
void TFileList::ReadDirectory(const std::string& directory, const std::string& wildcard) {
  entries_ = ListDirectory(directory, wildcard);
  search_.clear();
  topItem = 0;
  focused = 0;
  SetRange(static_cast<int>(entries_.size()));
  FocusItemNum(0);
  // Told outright, since the focus may be 0 before and after while the entry behind it is a
  // different one.
  TellFocused();
}

std::string TFileList::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return std::string();
  const TFileEntry& entry = entries_[static_cast<std::size_t>(item)];
  std::string text = DisplayFileName(entry.directory ? entry.name + "/" : entry.name);
  return text.substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

void TFileList::HandleEvent(TEvent& event) {
  int before = focused;
  // The search sees a key before the list viewer does. Space is not a search letter, so it still
  // reaches the viewer and selects the entry.
  if (event.what == evKeyDown && (state & sfSelected) != 0 && SearchKey(event.keyDown)) {
    ClearEvent(event);
  } else {
    // Any other key or a mouse press starts the search afresh; broadcasts and other events leave
    // it alone.
    if (event.what & (evKeyDown | evMouseDown)) search_.clear();
    TListViewer::HandleEvent(event);
  }
  if (focused != before) TellFocused();
}

// Letters typed one after another form the text looked for; Backspace
// takes the last one back (the focus stays when none is left). A letter that no entry continues is ignored.
bool TFileList::SearchKey(const TKeyDownEvent& key) {
  // Works on a copy that is stored after a match. With "re" found and no entry starting with
  // "rex", the x is used up and the search stays "re".
  std::string text = search_;
  if (key.keyCode == kbBack && !search_.empty()) {
    text.pop_back();
  } else if (key.charCode > ' ' && key.charCode != 0x7F) {
    text += static_cast<char>(key.charCode);
  } else {
    // Backspace with no search text also ends here and goes on to the list viewer.
    return false;
  }
  if (text.empty()) {
    search_.clear();
    return true;
  }
  // Looks from the top of the list each time and takes the first match. It compares displayed
  // names without a directory's slash, as the typed letters follow what is on screen.
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const TFileEntry& entry) {
    return StartsWithIgnoringCase(DisplayFileName(entry.name), text);
  });
  if (found == entries_.end()) return true;
  search_ = text;
  FocusItem(static_cast<int>(found - entries_.begin()));
  return true;
}

void TFileList::SetState(std::uint16_t aState, bool enable) {
  TListViewer::SetState(aState, enable);
  // The name line ignores the list while it is selected itself, so the focused entry is told again
  // when the list takes over.
  if (aState == sfSelected && enable) TellFocused();
}

// The name line and the pane follow the focused entry; nullptr says the
// list is empty.
void TFileList::TellFocused() {
  // The pointer leads into entries_ and holds until the next ReadDirectory. A receiver that needs
  // the entry later must copy it, as the information pane does.
  bool any = focused >= 0 && focused < static_cast<int>(entries_.size());
  Message(owner, evBroadcast, cmFileFocused,
          any ? &entries_[static_cast<std::size_t>(focused)] : nullptr);
}

// ---- The information pane ----

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

TPalette& TFileInfoPane::GetPalette() {
  // The pane's one colour maps to entry 30 of the dialog palette, which DialogColorItems names
  // "Information pane"; in a grey dialog that is application entry 61.
  static TPalette palette("\x1E");
  return palette;
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what != evBroadcast || event.message.command != cmFileFocused) return;
  hasEntry_ = event.message.infoPtr != nullptr;
  // Copied because the pane may draw again after the list has replaced its entries.
  if (hasEntry_) entry_ = *static_cast<const TFileEntry*>(event.message.infoPtr);
  DrawView();
}

// The name from column 1, then the size right-aligned two columns before
// the date, which ends one column before the right edge.
std::string TFileInfoPane::DescribeEntry(const TFileEntry& entry, int width) {
  std::string row(static_cast<std::size_t>(std::max(width, 0)), ' ');
  std::string date = FormatFileTime(entry.time);
  std::string sizeText = entry.directory ? "Directory" : std::to_string(entry.size);
  // In the 47 columns of this dialog a 19-character date starts at column 27, a size of "1234" at
  // 21, and the name has 19 columns, 1 to 19, with a blank before the size.
  int dateAt = width - 1 - static_cast<int>(date.size());
  int sizeAt = dateAt - 2 - static_cast<int>(sizeText.size());
  // Held at 0 because a negative room would turn into a huge length when cast to size_t.
  int nameRoom = std::max(sizeAt - 2, 0);
  Place(row, 1, DisplayFileName(entry.name).substr(0, static_cast<std::size_t>(nameRoom)));
  Place(row, sizeAt, sizeText);
  Place(row, dateAt, date);
  return row;
}

void TFileInfoPane::Draw() {
  std::uint8_t color = MapColor(1);
  std::string rows[2] = {std::string(), std::string()};
  if (auto* dialog = dynamic_cast<TFileDialog*>(owner)) {
    // Shortening from the left keeps the wildcard and the innermost directories visible. Outside a
    // TFileDialog this row stays blank.
    rows[0] = " " + ShortenFromLeft(DisplayFileName(ExpandFileName(dialog->directory, dialog->wildCard)),
                                    size.x - 2);
  }
  if (hasEntry_) rows[1] = DescribeEntry(entry_, size.x);
  TDrawBuffer buffer;
  for (int y = 0; y < size.y; ++y) {
    buffer.MoveChar(0, ' ', color, size.x);
    if (y < 2) buffer.MoveStr(0, std::string_view(rows[y]).substr(0, static_cast<std::size_t>(size.x)),
                              color);
    WriteLine(0, y, size.x, 1, buffer);
  }
}

// ---- The dialog ----

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view aTitle,
                         std::string_view inputLabel, std::uint16_t aOptions,
                         std::uint8_t historyId)
    : TDialog(TRect(15, 1, 64, 20), aTitle), wildCard("*.*"), directory(CurrentDirectory()) {
  options |= ofCentered;
  // Comes first because the label and the history button are given the name line. The list and the
  // pane must also exist before ReadDirectory, whose broadcast reaches them.
  fileName = new TFileInputLine(TRect(3, 3, 31, 4));
  Insert(fileName);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputLabel), 3), inputLabel, fileName));
  Insert(new THistory(TRect(31, 3, 34, 4), fileName, historyId));
  auto* scrollBar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(scrollBar);
  fileList = new TFileList(TRect(3, 6, 34, 14), scrollBar);
  Insert(fileList);
  Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));
  InsertButtons(aOptions);
  Insert(new TFileInfoPane(TRect(1, 16, 48, 18)));

  std::string start(aWildCard.empty() ? std::string_view("*.*") : aWildCard);
  std::string path = ExpandFileName(directory, start);
  if (!HasWildcard(start) && IsDirectory(path)) {
    directory = path;
  } else if (IsDirectory(DirectoryPart(path))) {
    directory = DirectoryPart(path);
    wildCard = NamePart(path);
  }
  fileName->ShowDiskName(wildCard);
  ReadDirectory();
  fileName->Select();
}

// Open, OK and Replace, whichever come first being the default; then
// Clear, Cancel and Help. More than four buttons stand closer together.
void TFileDialog::InsertButtons(std::uint16_t aOptions) {
  struct ButtonKind {
    std::uint16_t option;
    const char* title;
    std::uint16_t command;
  };
  static constexpr ButtonKind kinds[] = {
      {fdOpenButton, "~O~pen", cmFileOpen},   {fdOkButton, "O~K~", cmOK},
      {fdReplaceButton, "~R~eplace", cmFileReplace}, {fdClearButton, "~C~lear", cmFileClear},
      {0, "Cancel", cmCancel},                {fdHelpButton, "Help", cmHelp}};
  int count = 0;
  // Cancel has option 0 and counts whatever the options are.
  for (const ButtonKind& kind : kinds) count += kind.option == 0 || (aOptions & kind.option);
  // Buttons are two rows high: up to four stand at rows 3, 6, 9 and 12 with a gap, while all six
  // stand at 3, 5 and so on to 13 without one.
  int step = count > 4 ? 2 : 3;
  int y = 3;
  bool haveDefault = false;
  for (const ButtonKind& kind : kinds) {
    if (kind.option != 0 && (aOptions & kind.option) == 0) continue;
    // Clear, Cancel and Help choose no file, so they never become the default button.
    bool chooses = kind.command == cmFileOpen || kind.command == cmOK ||
                   kind.command == cmFileReplace;
    bool isDefault = chooses && !haveDefault;
    // Remembered for ChooseListItem, so that choosing in the list ends the dialog with the default
    // button's command.
    if (isDefault) chooseCommand_ = kind.command;
    haveDefault = haveDefault || isDefault;
    Insert(new TButton(TRect(35, y, 46, y + 2), kind.title, kind.command,
                       isDefault ? bfDefault : bfNormal));
    y += step;
  }
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand && (state & sfModal) != 0) {
    std::uint16_t command = event.message.command;
    // TDialog::HandleEvent has already dealt with OK and Cancel; these three commands it does not
    // know.
    if (command == cmFileOpen || command == cmFileReplace || command == cmFileClear) {
      EndModal(command);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
             event.message.infoPtr == fileList) {
    ChooseListItem(event.message.infoInt);
    ClearEvent(event);
  }
}

// A double click, Enter or Space in the list: the entry goes into the name
// line and is checked as if the default button had been pressed.
void TFileDialog::ChooseListItem(int item) {
  const std::vector<TFileEntry>& entries = fileList->Entries();
  if (item < 0 || item >= static_cast<int>(entries.size())) return;
  const TFileEntry& entry = entries[static_cast<std::size_t>(item)];
  // The wildcard after a directory makes Valid list it and keep the dialog open, while a file name
  // can pass and end it.
  fileName->ShowDiskName(entry.directory ? entry.name + "/" + wildCard : entry.name);
  EndModal(chooseCommand_);
}

bool TFileDialog::Valid(std::uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  // Cancel and Clear, among others, end the dialog without a look at the name.
  if (command != cmFileOpen && command != cmOK && command != cmFileReplace) return true;
  return CheckFileName();
}

std::string TFileDialog::TypedName() {
  std::string typed = TrimBlanks(fileName->data);
  // An untouched name line yields the exact name on disk; TypedFileName interprets just what the
  // user has typed or changed.
  std::string shown = fileName->DiskNameShownAs(typed);
  return shown.empty() ? TypedFileName(directory, typed) : shown;
}

// Returns true when the name may end the dialog. False covers both an error and a finished step
// such as entering a directory. An empty name keeps the dialog open without a message.
bool TFileDialog::CheckFileName() {
  std::string name = TypedName();
  if (name.empty()) return false;
  std::string path = ExpandFileName(directory, name);
  if (HasWildcard(NamePart(path))) {
    if (IsDirectory(DirectoryPart(path))) {
      ShowDirectory(DirectoryPart(path), NamePart(path));
    } else {
      ReportInvalidDirectory();
    }
    return false;
  }
  if (IsDirectory(path)) {
    // Entering a directory keeps the pattern in use.
    ShowDirectory(path, wildCard);
    return false;
  }
  // Existing directories were handled above, so a trailing slash here names one that does not
  // exist. A file itself need not exist: "src/new.txt" passes as long as src is a directory.
  if (name.back() == '/' || !IsDirectory(DirectoryPart(path))) {
    ReportInvalidDirectory();
    return false;
  }
  return true;
}

void TFileDialog::ShowDirectory(const std::string& newDirectory, const std::string& newWildCard) {
  // Both fields are set before ReadDirectory, which lists by them.
  directory = newDirectory;
  wildCard = newWildCard;
  fileName->ShowDiskName(wildCard);
  ReadDirectory();
}

void TFileDialog::ReportInvalidDirectory() {
  MessageBox("Invalid directory.", mfError | mfOKButton);
  // Puts the user back in the name line to correct the text.
  fileName->Select();
}

void TFileDialog::ReadDirectory() {
  fileList->ReadDirectory(directory, wildCard);
  // The pane reads the directory and wildcard straight from the dialog when it draws, so a change
  // of either needs a redraw of its own.
  DrawView();
}

// Resolves the name by the same steps as CheckFileName, so the caller gets the path that was
// checked.
std::string TFileDialog::GetFileName() { return ExpandFileName(directory, TypedName()); }

std::uint16_t TFileDialog::Execute() {
  std::uint16_t result = TDialog::Execute();
  // TDialog::Execute records the histories for cmOK alone. Open and Replace are added here, and
  // naming cmOK again would record it twice.
  if (result == cmFileOpen || result == cmFileReplace) {
    Message(this, evBroadcast, cmRecordHistory);
  }
  return result;
}

// The record is a live std::string object, not a character buffer: GetData assigns to it, so the
// caller must pass a constructed string.
std::size_t TFileDialog::DataSize() { return sizeof(std::string); }

std::size_t TFileDialog::DataAlignment() { return alignof(std::string); }

void TFileDialog::GetData(void* record) { *static_cast<std::string*>(record) = GetFileName(); }

void TFileDialog::SetData(const void* record) {
  const std::string& name = *static_cast<const std::string*>(record);
  std::string path = ExpandFileName(directory, name);
  // A pattern whose directory exists is listed at once. Any other name is merely shown, to be
  // checked by Valid when the dialog is to end.
  if (HasWildcard(name) && IsDirectory(DirectoryPart(path))) {
    ShowDirectory(DirectoryPart(path), NamePart(path));
  } else {
    fileName->ShowDiskName(name);
  }
}
