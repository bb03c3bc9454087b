// TFileEditor: the file side of an editor. A file is read through the text
// layer and written back in its own format; the text goes to disk through
// WriteFileSafely, so a failed save never harms the file already there.
#include "framework/editor/file_editor.h"

#include <algorithm>

#include "base/text_format.h"
#include "framework/core/framework_state.h"
#include "framework/core/group.h"
#include "framework/streams/stream.h"

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar, TIndicator* indicator,
                         std::string_view aFileName)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator) {
  if (aFileName.empty()) return;
  fileName = ExpandPath(std::string(aFileName));
  isValid = LoadFile();
}

bool TFileEditor::LoadFile() {
  std::string bytes;
  switch (ReadTextFile(fileName, TEditBuffer::MaxBufferSize, bytes)) {
    case TFileReadResult::TooLarge:
      EditorDialog(edOutOfMemory, nullptr);
      return false;
    case TFileReadResult::ReadError:
      EditorDialog(edReadError, &fileName);
      return false;
    case TFileReadResult::Ok:
      break;
  }
  InnerText inner = DecodeTextFile(bytes);
  textFormat = inner.format;
  unkeptAccepted_ = false;
  if (inner.text.size() > TEditBuffer::MaxBufferSize) {
    EditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  diskStamp = StampOf(fileName);
  return SetText(inner.text);
}

bool TFileEditor::AcceptUnkept(std::string_view text) {
  if (!textFormat.utf8 || unkeptAccepted_) return true;
  TUnkeptCharacters unkept{fileName, static_cast<std::size_t>(std::count(text.begin(), text.end(), kUnkeptCharacter))};
  if (unkept.count == 0) return true;
  unkeptAccepted_ = EditorDialog(edSaveUnkept, &unkept) == cmYes;
  return unkeptAccepted_;
}

bool TFileEditor::SaveFile() {
  TFileStamp now = StampOf(fileName);
  if (diskStamp.exists && now.exists && now != diskStamp &&
      EditorDialog(edChangedOnDisk, &fileName) != cmYes)
    return false;
  const TEditBuffer& buffer = Buffer();
  std::string text = std::string(buffer.BeforeGap()) + std::string(buffer.AfterGap());
  if (!AcceptUnkept(text)) return false;
  TInPlaceWrite inPlace;
  if (fileName.front() != '/' || !WriteFileSafely(fileName, {EncodeTextFile(text, textFormat)}, &inPlace)) {
    ReportWriteError(inPlace);
    return false;
  }
  diskStamp = StampOf(fileName);
  SetModified(false);
  return true;
}

void TFileEditor::ReportWriteError(const TInPlaceWrite& inPlace) {
  if (inPlace.outcome == TInPlaceOutcome::NotInPlace) {
    EditorDialog(edWriteError, &fileName);
    return;
  }
  // What is on disk now is this editor's own doing, no other program's
  // change to ask about at the next save.
  if (inPlace.outcome != TInPlaceOutcome::Unchanged) diskStamp = StampOf(fileName);
  TInPlaceWriteError error{fileName, inPlace};
  EditorDialog(edWriteInPlaceError, &error);
}

bool TFileEditor::Save() { return fileName.empty() ? SaveAs() : SaveFile(); }

bool TFileEditor::SaveAs() {
  std::string name = fileName;
  if (EditorDialog(edSaveAs, &name) == cmCancel || name.empty()) return false;
  name = ExpandPath(name);
  if (StampOf(name).exists && EditorDialog(edOverwrite, &name) != cmYes) return false;
  fileName = name;
  // The user chose to replace what is there now.
  diskStamp = {};
  if (owner != nullptr) Message(owner, evBroadcast, cmUpdateTitle, this);
  bool saved = SaveFile();
  // The clipboard's text may be saved somewhere, but it stays the clipboard.
  if (Framework().editing.clipboard == this) fileName.clear();
  return saved;
}

bool TFileEditor::Valid(std::uint16_t command) {
  if (command == cmValid) return isValid;
  // The clipboard holds no document of the user's: nothing to ask about.
  if (Framework().editing.clipboard == this || !Modified()) return true;
  if (command != cmClose && command != cmQuit) return true;
  int request = fileName.empty() ? edSaveUntitled : edSaveModify;
  switch (EditorDialog(request, fileName.empty() ? nullptr : &fileName)) {
    case cmYes: return Save();
    case cmNo: SetModified(false); return true;
    default: return false;
  }
}

void TFileEditor::UpdateCommands() {
  TEditor::UpdateCommands();
  SetCommandState(cmSave, true);
  SetCommandState(cmSaveAs, true);
}

void TFileEditor::HandleEvent(TEvent& event) {
  TEditor::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmSave: Save(); break;
    case cmSaveAs: SaveAs(); break;
    default: return;
  }
  ClearEvent(event);
}

void TFileEditor::Store(TStream& out) const {
  TEditor::Store(out);
  out.WriteLongString(fileName);
}

void TFileEditor::Load(TStream& in) {
  TEditor::Load(in);
  std::string storedName = in.ReadLongString();
  if (!in.Ok() || storedName.empty()) return;
  fileName = ExpandPath(storedName);
  isValid = LoadFile();
}
