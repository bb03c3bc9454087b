// The last-moment save on a hang-up, a termination or a fault: every
// modified editor window is written next to its file as NAME.save (untitled
// ones to untitled.save in the current directory), never over the file
// itself; where that place refuses, in $HOME, then in $TMPDIR or /tmp.
#pragma once

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <string_view>

class TEditBuffer;
class TFileEditor;

/// The fixed storage the save works in, so that a signal's handler
/// allocates nothing; the application holds one.
class TEmergencyRoom {
 public:
  /// Room for the longest path plus a number and the suffix.
  static constexpr std::size_t kNameRoom = PATH_MAX + 16;

  /// EmergencySaveEditors on this room.
  std::size_t SaveEditors();
  std::string_view Report() const { return {report, reportLength}; }
  /// Reads $HOME and $TMPDIR (or /tmp) into the fallback places.
  void RememberPlaces();

 private:
  bool Append(std::size_t& length, std::string_view text);
  bool AppendNumber(std::size_t& length, int number);
  bool BuildSaveName(std::string_view base, int number);
  int CreateSaveFile(std::string_view base);
  void AddToReport(std::initializer_list<std::string_view> parts);
  bool SaveAt(std::string_view base, const TEditBuffer& buffer);
  bool SaveEditor(const TFileEditor& editor);

  char saveName[kNameRoom] = {};
  // $HOME, then $TMPDIR or /tmp: where a window goes whose own place refuses.
  char fallbackPlaces[2][PATH_MAX] = {};
  // One line per window, written to the shell's screen once it is back.
  char report[8192] = {};
  std::size_t reportLength = 0;
};

/// Writes each modified editor window on the desktop (not the clipboard) to
/// a file created exclusively with mode 0600: NAME.save, or NAME1.save,
/// NAME2.save ... when that exists; NAME is the editor's file name, or
/// "untitled" for an untitled window. Where none can be written whole
/// there, the same last name is tried in $HOME, then in $TMPDIR or /tmp (as
/// they were at InstallEmergencySave); a partial file is removed. Uses only
/// open/write/fsync/close/unlink and fixed storage, so it may run inside a
/// signal handler. Returns the number of files written.
std::size_t EmergencySaveEditors();

/// What the last EmergencySaveEditors did, one line per window: "quorvex:
/// NAME saved as PATH" or "quorvex: NAME could not be saved anywhere".
std::string_view EmergencySaveReport();

/// Registers EmergencySaveEditors to run on every fatal signal, and its
/// report to go to standard error once the terminal is the shell's again;
/// the application's construction calls it.
void InstallEmergencySave();
/// Takes both away again, as the application ends.
void RemoveEmergencySave();
