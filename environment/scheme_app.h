// The application shell: start-up, the menu bar and status keys, the
// dispatch of the program's commands, the event filters every view gets,
// the idle work (screen restore, gadgets, Tile and Cascade), the palettes
// and the out-of-memory message.
#pragma once

#include <string>
#include <vector>

#include "environment/scheme_app_state.h"
#include "framework/core/application.h"
#include "framework/core/palette.h"

class TClockView;
class THeapView;

class TSchemeApp : public TApplication {
 public:
  /// Builds the whole application on `terminal`; with no `args` it ends by
  /// showing the About box, so it returns only once that is dismissed.
  TSchemeApp(Terminal& terminal, const std::vector<std::string>& args);
  /// Takes the emergency save's signal hooks away.
  ~TSchemeApp() override;

  /// The inherited retrieval, then: cmHelp opens help; a mouse press with
  /// anything but the left button alone becomes no event.
  void GetEvent(TEvent& event) override;
  TPalette& GetPalette() override;
  /// The inherited handling, then the program's commands.
  void HandleEvent(TEvent& event) override;
  void Idle() override;
  TView* InitMenuBar(TRect bounds) override;
  TView* InitStatusLine(TRect bounds) override;
  void OutOfMemory() override;

  TSchemeAppState state;
  TClockView* ClockGadget = nullptr;
  THeapView* HeapGadget = nullptr;

 private:
  void InsertGadgets();
  /// The free-memory view's place: 9 columns of the bottom line, ending one
  /// column before the right edge.
  TRect HeapGadgetBounds() const;
  void EnableTileAndCascade();

  // One handler per command of the program's dispatch.
  void NewWindow();
  void OpenFile();
  void ChangeDir();
  void CloseAll();
  void MouseOptions();
  void Colors();
  void SaveDesktop();
  void RetrieveDesktop();
  void ShowClipboard();
  void ToggleVideo();
  /// Answers cmHelp while the help window is not already open.
  void ShowHelp(TEvent& event);
};
