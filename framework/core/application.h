// The application: the program with the standard window commands (Tile,
// Cascade) and the operating-system shell.
#pragma once

#include "framework/core/program.h"

class TApplication : public TProgram {
 public:
  explicit TApplication(Terminal& terminal);

  /// cmTile, cmCascade and cmDosShell after the program's own handling.
  void HandleEvent(TEvent& event) override;
  void Tile();
  void Cascade();
  /// The area that Tile and Cascade arrange: the whole desktop.
  virtual TRect GetTileRect();
  /// Gives the terminal to $SHELL (or /bin/sh) until it exits, then
  /// repaints everything.
  virtual void DosShell();
  /// The note printed before the shell starts.
  virtual void WriteShellMsg();
};
