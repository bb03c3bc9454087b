// The application object: construction steps, menus and status keys,
// command dispatch, event filters, idle work, palettes.
#include "environment/scheme_app.h"

#include <algorithm>

#include "environment/about_box.h"
#include "environment/command_line_files.h"
#include "environment/desktop_file.h"
#include "environment/emergency_save.h"
#include "environment/file_dialogs.h"
#include "environment/help_command.h"
#include "environment/options.h"
#include "environment/save_all.h"
#include "environment/scheme_commands.h"
#include "environment/scheme_edit_window.h"
#include "environment/scheme_editor_dialog.h"
#include "framework/core/app_palettes.h"
#include "framework/controls/clock_view.h"
#include "framework/core/desktop.h"
#include "framework/editor/editor.h"
#include "framework/controls/heap_view.h"
#include "framework/menus/menu_view.h"
#include "framework/dialogs/message_box.h"
#include "framework/menus/status_line.h"
#include "framework/menus/std_menu_items.h"
#include "base/heap_limit.h"
#include "framework/terminal/key_codes.h"
#include "help/help_contexts.h"

namespace {

// Step 1 of the construction, before the framework makes anything: the
// heap limit (from QUORVEX_HEAP_LIMIT, else the default).
Terminal& LimitHeap(Terminal& terminal) {
  // Evaluating the base class's constructor argument is the only step that precedes the
  // framework's own construction, so the limit is set here and the terminal passes through
  // unchanged.
  MaxHeapSize = HeapLimitFromEnvironment();
  return terminal;
}

// Disabled until an editor is focused; the editors enable them.
const TCommandSet kEditorCommands{cmCut,  cmCopy,   cmPaste, cmUndo,    cmClear,
                                  cmSave, cmSaveAs, cmFind,  cmReplace, cmSearchAgain};

constexpr int kGadgetWidth = 9;

}  // namespace

// The order of the steps matters: the views come first, then what they and the editors rely on,
// and only then the files named in the arguments.
TSchemeApp::TSchemeApp(Terminal& terminal, const std::vector<std::string>& args)
    : TApplication(LimitHeap(terminal)) {
  // By now the object is a TSchemeApp, so virtual calls reach its own InitMenuBar and
  // InitStatusLine; from the base constructor they would not.
  InitViews();
  RegisterDesktopTypes();
  InsertGadgets();
  DisableCommands(kEditorCommands);
  // Set before any editor window opens, because OpenSchemeEditor reports a file it cannot create
  // through this function.
  Framework().editing.dialog = SchemeEditorDialog;
  // Reaches `state` through the running application; that works inside the constructor because the
  // members are already built.
  CreateClipboardWindow();
  InstallEmergencySave();
  OpenCommandLineFiles(args);
  // Start-up has just drawn the screen, so the first idle moment need not restore it.
  state.redrawPending = false;
  if (args.empty()) {
    OpenSchemeEditor({}, true);
    ShowAbout();
  }
}

// The hooks go while `state` is still alive: members are destroyed after this body, and the
// emergency storage is among them.
TSchemeApp::~TSchemeApp() { RemoveEmergencySave(); }

void TSchemeApp::InsertGadgets() {
  // The clock takes the right end of the top row: with 80 columns it spans x 71 up to 80.
  TRect bounds = GetExtent();
  bounds.a.x = bounds.b.x - kGadgetWidth;
  bounds.b.y = bounds.a.y + 1;
  ClockGadget = new TClockView(bounds);
  Insert(ClockGadget);
  HeapGadget = new THeapView(HeapGadgetBounds());
  Insert(HeapGadget);
}

TRect TSchemeApp::HeapGadgetBounds() const {
  TRect bounds = GetExtent();
  // The right edge moves first because the left one is measured from it: on an 80 by 25 screen the
  // result is x 70 up to 79 on row 24.
  bounds.b.x -= 1;
  bounds.a.x = bounds.b.x - kGadgetWidth;
  bounds.a.y = bounds.b.y - 1;
  return bounds;
}

// ---- Menus and status line ----

TView* TSchemeApp::InitMenuBar(TRect bounds) {
  bounds.b.y = bounds.a.y + 1;
  // Items added with + join the latest TSubMenu before them, so moving a line can move it to
  // another menu.
  return new TMenuBar(
      bounds,
      TSubMenu("~F~ile", hcFileMenu) + StdFileMenuItems() +
          TSubMenu("~E~dit") + StdEditMenuItems() + TMenuItem::Line() +
          TMenuItem("~S~how clipboard", cmShowClipboard, kbNoKey, hcShowClipboard) +
          TSubMenu("~S~earch") + TMenuItem("~F~ind...", cmFind, kbNoKey) +
          TMenuItem("~R~eplace...", cmReplace, kbNoKey) +
          TMenuItem("~S~earch again", cmSearchAgain, kbNoKey) +
          TSubMenu("~W~indows", hcWindowsMenu) + StdWindowMenuItems() +
          TSubMenu("~O~ptions", hcOptionsMenu) +
          TMenuItem("~M~ouse...", cmMouse, kbNoKey, hcMouse) +
          TMenuItem("~C~olors...", cmColors, kbNoKey, hcColors) +
          TMenuItem("~T~oggle video", cmToggleVideo, kbNoKey) + TMenuItem::Line() +
          TMenuItem("~S~ave desktop", cmSaveDesktop, kbNoKey, hcSaveDesktop) +
          TMenuItem("~R~etrieve desktop", cmRetrieveDesktop, kbNoKey, hcRetrieveDesktop) +
          TSubMenu("~H~elp") + TMenuItem("~C~ontents", cmContents, kbNoKey) +
          TMenuItem("~L~anguage", cmLanguage, kbNoKey) +
          TMenuItem("~H~ow use", cmHowUse, kbNoKey) + TMenuItem::Line() +
          TMenuItem("~A~bout...", cmAbout, kbNoKey, hcAbout));
}

TView* TSchemeApp::InitStatusLine(TRect bounds) {
  bounds.a.y = bounds.b.y - 1;
  // The range 0 to 0xFFFF covers every help context, so the same keys show everywhere. cmRun has
  // no case in HandleEvent below; the editor window takes it.
  return new TStatusLine(bounds, {TStatusDef(0, 0xFFFF) +
                                  TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                  TStatusItem("~F2~ Save", kbF2, cmSave) +
                                  TStatusItem("~F3~ Open", kbF3, cmOpen) +
                                  TStatusItem("~Ctrl-F9~ Run", kbCtrlF9, cmRun) +
                                  TStatusItem("~F10~ Menu", kbF10, cmMenu)});
}

// ---- Events ----

void TSchemeApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  // Help is caught as the event is fetched, before any view is handed it. While helpActive is set
  // the command passes through instead, so no second help window opens.
  if (event.what == evCommand && event.message.command == cmHelp && !state.helpActive) ShowHelp(event);
  // Right and middle clicks, and chords, mean nothing anywhere.
  if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) event.what = evNothing;
}

void TSchemeApp::HandleEvent(TEvent& event) {
  // The framework and the views go first; a command they cleared is no longer evCommand and stops
  // at the next test.
  TApplication::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNew: NewWindow(); break;
    case cmOpen: OpenFile(); break;
    case cmSaveAll: SaveAllWindows(); break;
    case cmChangeDir: ChangeDir(); break;
    case cmCloseAll: CloseAll(); break;
    case cmAbout: ShowAbout(); break;
    case cmMouse: MouseOptions(); break;
    case cmColors: Colors(); break;
    case cmSaveDesktop: SaveDesktop(); break;
    case cmRetrieveDesktop: RetrieveDesktop(); break;
    case cmShowClipboard: ShowClipboard(); break;
    case cmToggleVideo: ToggleVideo(); break;
    case cmContents: ShowHelpTopic(hcHelpContents); break;
    case cmLanguage: ShowHelpTopic(hcHelpLanguage); break;
    case cmHowUse: ShowHelpTopic(hcHelpHowToUse); break;
    // Returns without clearing, so a command unknown here stays marked as unhandled.
    default: return;
  }
  ClearEvent(event);
}

// ---- Command handlers ----

void TSchemeApp::NewWindow() { OpenSchemeEditor({}, true); }

void TSchemeApp::OpenFile() { OpenFileDialog("*.*"); }

void TSchemeApp::ChangeDir() { ChangeDirectoryDialog(); }

void TSchemeApp::CloseAll() {
  if (DeskTop() == nullptr) return;
  // Sends the close command instead of deleting, so each window's own close handling runs.
  DeskTop()->ForEach([](TView* view) { Message(view, evCommand, cmClose); });
}

void TSchemeApp::MouseOptions() { MouseOptionsDialog(); }

void TSchemeApp::Colors() { ColorsDialog(); }

// The :: is needed: without it the name would mean this method, which would call itself endlessly.
// The same holds for RetrieveDesktop and ShowHelp.
void TSchemeApp::SaveDesktop() { ::SaveDesktop(); }

void TSchemeApp::RetrieveDesktop() { ::RetrieveDesktop(); }

void TSchemeApp::ShowClipboard() { ShowClipboardWindow(); }

void TSchemeApp::ToggleVideo() {
  // The exclusive or flips just the font bit, so a second call brings the former mode back.
  SetScreenMode(static_cast<std::uint16_t>(ScreenMode() ^ smFont8x8));
  delete HeapGadget;
  // Built only after the mode change, as its place comes from the new extent: going from 25 to 50
  // rows moves it from row 24 to row 49.
  HeapGadget = new THeapView(HeapGadgetBounds());
  Insert(HeapGadget);
}

void TSchemeApp::ShowHelp(TEvent& event) { ::ShowHelp(event); }

// ---- Idle work, palette, memory ----

void TSchemeApp::Idle() {
  TApplication::Idle();
  if (state.redrawPending) {
    // Sets the mode already in force again, since a run has written over the screen, then repaints
    // every view.
    SetScreenMode(ScreenMode());
    RedrawAll();
    state.redrawPending = false;
  }
  if (ClockGadget != nullptr) ClockGadget->Update();
  if (HeapGadget != nullptr) HeapGadget->Update();
  EnableTileAndCascade();
}

// Hidden views count too: the hidden clipboard window keeps both enabled.
void TSchemeApp::EnableTileAndCascade() {
  // A missing desktop counts as having nothing to tile.
  bool tileable = DeskTop() != nullptr &&
                  DeskTop()->FirstThat([](TView* view) { return (view->options & ofTileable) != 0; });
  if (tileable) {
    EnableCommands({cmTile, cmCascade});
  } else {
    DisableCommands({cmTile, cmCascade});
  }
}

TPalette& TSchemeApp::GetPalette() {
  // An out-of-range choice falls to the nearest end: -1 gives the colour palette and 7 the
  // monochrome one. A reference is returned, so edits made in place to `state.palettes` are what
  // callers see.
  return state.palettes[std::clamp(Framework().appPalette, static_cast<int>(apColor),
                                   static_cast<int>(apMonochrome))];
}

void TSchemeApp::OutOfMemory() {
  MessageBox("Not enough memory available to complete operation.", mfError | mfOKButton);
}
