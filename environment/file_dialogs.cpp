// Both dialogs are made for one use and run modally on the desktop; their
// name and directory lines keep histories of their own numbers.
#include "environment/file_dialogs.h"

#include "environment/scheme_commands.h"
#include "environment/scheme_edit_window.h"
#include "framework/dialogs/chdir_dialog.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/core/program.h"

namespace {

constexpr std::uint8_t kOpenHistory = 100;
constexpr std::uint8_t kDirectoryHistory = 101;

}  // namespace

void OpenFileDialog(const std::string& wildCard) {
  // A wildcard in the name line lists what it matches: the scheme files
  // are offered first, whatever `wildCard` asks for.
  std::string fileName = "*.SCH";
  auto* dialog = new TFileDialog(wildCard, "Open a file", "~N~ame", fdOpenButton | fdHelpButton, kOpenHistory);
  if (TProgram::Application()->ExecuteDialog(dialog, &fileName) != cmCancel) OpenSchemeEditor(fileName, true);
}

void ChangeDirectoryDialog() {
  auto* dialog = new TChDirDialog(cdHelpButton, kDirectoryHistory);
  dialog->helpCtx = hcChangeDirDialog;
  TProgram::Application()->ExecuteDialog(dialog, nullptr);
}
