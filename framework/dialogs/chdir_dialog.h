// The change-directory dialog: a directory name line with its history and
// a tree of the path from the root down to the directory shown, with that
// directory's subdirectories below it. Moving through the tree and Chdir
// only change what the dialog shows; OK makes the named directory the
// process's working directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/dialog.h"
#include "framework/controls/list_viewer.h"

class TInputLine;
class TScrollBar;

// clang-format off
enum : std::uint16_t { cdNormal = 0x0000, cdNoLoadDir = 0x0001, cdHelpButton = 0x0002 };
// Back to the directory the dialog opened in.
enum : std::uint16_t { cmRevert = 803 };
// Broadcast by the tree when its focus moves; infoInt: the focused entry.
enum : std::uint16_t { cmDirFocused = 104 };
// clang-format on

/// The tree: "/" and each component of the directory, one level deeper
/// each, then its subdirectories.
class TDirListBox : public TListViewer {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);

  /// Shows the tree of `directory` (a full path) with it focused.
  void NewDirectory(const std::string& directory);
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  /// The full path of entry `item`.
  std::string DirectoryAt(int item) const;

 private:
  struct Entry {
    std::string text;
    std::string path;
  };
  std::vector<Entry> entries_;
};

class TChDirDialog : public TDialog {
 public:
  /// `historyId` is the name line's history list; with cdNoLoadDir the
  /// dialog stays empty until SetUpDialog.
  TChDirDialog(std::uint16_t aOptions, std::uint8_t historyId);

  /// Shows the working directory in the name line and the tree, and
  /// takes it as the one Revert returns to.
  void SetUpDialog();
  void HandleEvent(TEvent& event) override;
  /// OK changes the working directory to the named one; when that fails
  /// a message says so and the dialog stays.
  bool Valid(std::uint16_t command) override;
  /// The dialog edits no record.
  std::size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  TInputLine* dirInput;
  TDirListBox* dirList;

 private:
  void ShowDirectory(const std::string& directory);
  void ChangeToNamed();
  std::string NamedDirectory();
  void ReportInvalidDirectory();

  std::string shown_;
  std::string original_;
};
