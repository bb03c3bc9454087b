// An editor bound to a file: loads it whole, saves it safely, and asks
// (through EditorDialog) before unsaved changes could be lost.
#pragma once

#include <string>
#include <string_view>

#include "framework/editor/editor.h"
#include "base/text_format.h"
#include "framework/editor/text_file.h"

class TFileEditor : public TEditor {
 public:
  /// Loads `fileName` (made a full path) unless it is empty; a file that
  /// cannot be read leaves the editor invalid, so ValidView drops it.
  TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
              TIndicator* indicator, std::string_view fileName);

  void HandleEvent(TEvent& event) override;
  void UpdateCommands() override;
  /// cmValid: whether the file loaded. cmClose and cmQuit with unsaved
  /// changes: asks; Yes saves, No discards, Cancel refuses. The clipboard
  /// never asks.
  bool Valid(std::uint16_t command) override;

  bool LoadFile();
  /// Saves under the file name, or asks for one when untitled.
  bool Save();
  /// Asks for a name (edSaveAs) and whether to replace a file already
  /// there (edOverwrite), then saves under it.
  bool SaveAs();
  /// Writes the text to the file in its format, after asking
  /// (edChangedOnDisk) when another program changed it since it was loaded
  /// or saved; reports edWriteError on failure, also for a name that is no
  /// full path (the current directory was gone when it was given).
  /// Characters a UTF-8 file cannot keep are written as "?" once the user
  /// agrees (edSaveUnkept, asked at the first such save).
  bool SaveFile();

  const char* StreamableName() const override { return "TFileEditor"; }
  /// The editor's part, then the file name.
  void Store(TStream& out) const override;
  /// Reads the stored form and loads the named file from disk again; a file
  /// that cannot be read is reported and leaves the editor invalid.
  void Load(TStream& in) override;

  /// The full path, empty when untitled.
  std::string fileName;
  /// The format the file was read in and is saved in; a new window's text
  /// is saved in the program's own (code page 866, CR LF).
  TextFormat textFormat;

 private:
  bool AcceptUnkept(std::string_view text);
  /// "Error writing file", with what an in-place write left behind.
  void ReportWriteError(const TInPlaceWrite& inPlace);
  /// The file as this editor last read or wrote it.
  TFileStamp diskStamp;
  bool unkeptAccepted_ = false;
};
