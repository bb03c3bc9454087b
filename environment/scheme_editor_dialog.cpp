// The editors' dialog function and the Find and Replace dialogs. Both
// dialogs insert their data-carrying controls in the field order of the
// editor's records, which is the order in which a dialog passes its data.
#include "environment/scheme_editor_dialog.h"

#include <string>

#include "framework/controls/button.h"
#include "framework/controls/check_boxes.h"
#include "framework/core/desktop.h"
#include "framework/dialogs/dialog.h"
#include "framework/editor/editor.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/controls/history.h"
#include "framework/controls/input_line.h"
#include "framework/controls/label.h"
#include "framework/dialogs/message_box.h"
#include "framework/core/program.h"
#include "base/file_name_text.h"

namespace {

constexpr std::uint16_t kErrorBox = mfError | mfOKButton;
constexpr std::uint16_t kQuestionBox = mfInformation | mfYesNoCancel;
constexpr std::uint16_t kYesNoBox = mfConfirmation | mfYesButton | mfNoButton;

// The name line with its label and history button; the line is inserted
// first, as it carries the record's field.
TInputLine* InsertNamedLine(TDialog& dialog, int row, int right, const char* label, int labelRight,
                            std::uint8_t historyId) {
  auto* line = new TInputLine(TRect(3, row, right, row + 1), maxFindStrLen);
  dialog.Insert(line);
  dialog.Insert(new TLabel(TRect(2, row - 1, labelRight, row), label, line));
  dialog.Insert(new THistory(TRect(right, row, right + 3, row + 1), line, historyId));
  return line;
}

// OK and Cancel, then the focus moves on from the last control to the first.
void FinishSearchDialog(TDialog& dialog, int okLeft, int cancelLeft, int row) {
  dialog.Insert(new TButton(TRect(okLeft, row, okLeft + 10, row + 2), "O~K~", cmOK, bfDefault));
  dialog.Insert(new TButton(TRect(cancelLeft, row, cancelLeft + 10, row + 2), "Cancel", cmCancel, bfNormal));
  dialog.SelectNext(false);
}

std::uint16_t ExecuteOnRecord(TDialog* dialog, void* record) {
  return TProgram::Application()->ExecuteDialog(dialog, record);
}

std::uint16_t SaveAsDialog(std::string* fileName) {
  auto* dialog = new TFileDialog("*.*", "Save file as", "~N~ame", fdOkButton, 101);
  return ExecuteOnRecord(dialog, fileName);
}

// The box goes where it leaves the found text in view: at the bottom of the
// desktop when the cursor is on its top rows, near the top otherwise.
std::uint16_t ReplacePrompt(const TPoint& cursor) {
  TDesktop& desktop = *TProgram::DeskTop();
  TRect bounds(0, 1, 40, 8);
  bounds.Move((desktop.size.x - 40) / 2, 0);
  int limitRow = desktop.MakeGlobal(bounds.b).y + 1;
  if (cursor.y <= limitRow) bounds.Move(0, desktop.size.y - bounds.b.y - 2);
  return MessageBoxRect(bounds, "Replace this occurence?", kQuestionBox);
}

// A file name as the user reads it (UTF-8 names in their own letters).
std::string NameOf(void* info) { return DisplayFileName(*static_cast<std::string*>(info)); }

std::uint16_t UnkeptQuestion(const TUnkeptCharacters& unkept) {
  return MessageBox(mfConfirmation | mfYesButton | mfCancelButton,
                    "%s holds %s characters that cannot be kept. Save with them replaced by ?",
                    DisplayFileName(unkept.fileName), std::to_string(unkept.count));
}

// What a failed in-place save left, as a second line under the error.
std::string InPlaceNote(const TInPlaceWrite& write) {
  const std::string why = write.hardLinks ? "It has other hard links" : "Its directory is not writable";
  switch (write.outcome) {
    case TInPlaceOutcome::Unchanged: return why + " and it could not be written in place: it is unchanged.";
    case TInPlaceOutcome::Restored:
      return why + ", so it was written in place; that failed, and its old contents were restored.";
    case TInPlaceOutcome::Unfinished:
      return why + ", so it was written in place; the new text is in it, but its mode could not be restored.";
    default: break;
  }
  return why + ", so it was written in place; that failed, and its old contents could not be restored.";
}

std::uint16_t InPlaceWriteError(const TInPlaceWriteError& error) {
  return MessageBox(kErrorBox, "Error writing file %s.\r%s", DisplayFileName(error.fileName), InPlaceNote(error.write));
}

}  // namespace

TDialog* MakeFindDialog() {
  auto* dialog = new TDialog(TRect(0, 0, 38, 12), "Find");
  dialog->options |= ofCentered;
  InsertNamedLine(*dialog, 3, 32, "~T~ext to find", 15, 10);
  dialog->Insert(new TCheckBoxes(TRect(3, 5, 35, 7), {"~C~ase sensitive", "~W~hole words only"}));
  FinishSearchDialog(*dialog, 14, 26, 9);
  return dialog;
}

TDialog* MakeReplaceDialog() {
  auto* dialog = new TDialog(TRect(0, 0, 40, 16), "Replace");
  dialog->options |= ofCentered;
  InsertNamedLine(*dialog, 3, 34, "~T~ext to find", 15, 10);
  InsertNamedLine(*dialog, 6, 34, "~N~ew text", 12, 11);
  dialog->Insert(new TCheckBoxes(TRect(3, 8, 37, 12), {"~C~ase sensitive", "~W~hole words only",
                                                       "~P~rompt on replace", "~R~eplace all"}));
  FinishSearchDialog(*dialog, 17, 28, 13);
  return dialog;
}

unsigned short SchemeEditorDialog(int kind, void* info) {
  switch (kind) {
    case edOutOfMemory: return MessageBox("Not enough memory for this operation.", kErrorBox);
    case edReadError: return MessageBox(kErrorBox, "Error reading file %s.", NameOf(info));
    case edWriteError: return MessageBox(kErrorBox, "Error writing file %s.", NameOf(info));
    case edCreateError: return MessageBox(kErrorBox, "Error creating file %s.", NameOf(info));
    case edSaveModify: return MessageBox(kQuestionBox, "%s has been modified. Save?", NameOf(info));
    case edSaveUntitled: return MessageBox("Save untitled file?", kQuestionBox);
    case edChangedOnDisk: return MessageBox(kYesNoBox, "%s has been changed on disk. Overwrite it?", NameOf(info));
    case edOverwrite: return MessageBox(kYesNoBox, "%s already exists. Overwrite it?", NameOf(info));
    case edSaveAs: return SaveAsDialog(static_cast<std::string*>(info));
    case edFind: return ExecuteOnRecord(MakeFindDialog(), info);
    case edSearchFailed: return MessageBox("Search string not found.", kErrorBox);
    case edReplace: return ExecuteOnRecord(MakeReplaceDialog(), info);
    case edReplacePrompt: return ReplacePrompt(*static_cast<const TPoint*>(info));
    case edSaveUnkept: return UnkeptQuestion(*static_cast<const TUnkeptCharacters*>(info));
    case edWriteInPlaceError: return InPlaceWriteError(*static_cast<const TInPlaceWriteError*>(info));
    default: return cmCancel;
  }
}
