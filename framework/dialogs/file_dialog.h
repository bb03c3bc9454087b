// The standard file dialog: a name line with its history, the current
// directory's subdirectories and matching files in two columns, a pane
// with the focused entry's details, and buttons chosen by the caller.
// Its data record is a std::string: the name shown at the start, and the
// chosen name as a full path at the end (never cut at any length). Names
// are kept as their bytes on disk and shown in code page 866.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/file_names.h"
#include "framework/controls/input_line.h"
#include "framework/controls/list_viewer.h"

class TScrollBar;

// clang-format off
// Buttons of a file dialog (Cancel is always there).
enum : std::uint16_t {
  fdOkButton = 0x0001, fdOpenButton = 0x0002, fdReplaceButton = 0x0004,
  fdClearButton = 0x0008, fdHelpButton = 0x0010,
};
// The commands that end a file dialog besides cmOK and cmCancel.
enum : std::uint16_t { cmFileOpen = 800, cmFileReplace = 801, cmFileClear = 802 };
// Broadcast by the file list when its focus moves; infoPtr: the TFileEntry.
enum : std::uint16_t { cmFileFocused = 102 };
// clang-format on

/// The name line: while the user is elsewhere, it shows the entry focused
/// in the list (a directory as "name/" and the wildcard, so that choosing
/// it lists that directory).
class TFileInputLine : public TInputLine {
 public:
  explicit TFileInputLine(const TRect& bounds);

  void HandleEvent(TEvent& event) override;
  /// Shows a name given as its bytes on disk and keeps those bytes, since
  /// names that do not convert may show alike.
  void ShowDiskName(const std::string& diskName);
  /// The bytes behind `text` when it is what ShowDiskName last showed;
  /// empty otherwise.
  std::string DiskNameShownAs(std::string_view text) const;

 private:
  std::string shownDiskName_;
};

/// The directory's entries in two columns that scroll sideways:
/// subdirectories ("name/", with "../" for the parent) before files.
/// Typing letters moves to the first entry that begins with them.
class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* aScrollBar);

  /// Lists `directory` with the files that match `wildcard`, focusing
  /// the first entry.
  void ReadDirectory(const std::string& directory, const std::string& wildcard);
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  /// Taking the focus shows its entry in the name line and the pane.
  void SetState(std::uint16_t aState, bool enable) override;

  const std::vector<TFileEntry>& Entries() const { return entries_; }

 private:
  void TellFocused();
  bool SearchKey(const TKeyDownEvent& key);
  std::vector<TFileEntry> entries_;
  std::string search_;
};

/// Two rows: the directory with the wildcard, then the focused entry's
/// name, size (or "Directory") and modification date and time.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;

  /// The second row's text for `entry`, `width` columns wide.
  static std::string DescribeEntry(const TFileEntry& entry, int width);

 private:
  TFileEntry entry_;
  bool hasEntry_ = false;
};

class TFileDialog : public TDialog {
 public:
  /// `aWildCard` (which may name a directory too) chooses what the list
  /// shows at first; `inputLabel` titles the name line; `options` picks
  /// the buttons (fd...); `historyId` is the name line's history list.
  TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputLabel,
              std::uint16_t aOptions, std::uint8_t historyId);

  void HandleEvent(TEvent& event) override;
  /// Open, OK and Replace check the name: a wildcard lists the matching
  /// files, a directory is entered; neither closes the dialog. A plain
  /// name is accepted when its directory exists, whether or not the file
  /// does; otherwise a message says so.
  bool Valid(std::uint16_t command) override;
  /// Records the name line in its history when a file was chosen.
  std::uint16_t Execute() override;

  std::size_t DataSize() override;
  std::size_t DataAlignment() override;
  /// Writes the chosen name as a full path into the std::string record.
  void GetData(void* record) override;
  /// Shows the std::string record in the name line; a wildcard there
  /// lists the matching files (of its own directory, when it names one).
  void SetData(const void* record) override;

  /// The name in the name line as a full path.
  std::string GetFileName();
  /// Lists the directory again with the current wildcard.
  void ReadDirectory();

  std::string wildCard;
  std::string directory;
  TFileInputLine* fileName;
  TFileList* fileList;

 private:
  void InsertButtons(std::uint16_t aOptions);
  bool CheckFileName();
  /// The name line's text as the name on disk.
  std::string TypedName();
  void ShowDirectory(const std::string& newDirectory, const std::string& newWildCard);
  void ChooseListItem(int item);
  void ReportInvalidDirectory();

  std::uint16_t chooseCommand_ = cmOK;
};
