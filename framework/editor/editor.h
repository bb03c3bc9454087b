// The text editor view: shows a TEditBuffer with scrolling, selection and a
// cursor, maps keys, mouse and commands onto it, and asks the user things
// only through the replaceable EditorDialog function.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/framework_state.h"
#include "framework/core/view.h"
#include "framework/editor/edit_buffer.h"
#include "framework/editor/text_file.h"

class TScrollBar;
class TIndicator;

// Requests to EditorDialog. The argument: a std::string* holding the file
// name for edReadError, edWriteError, edCreateError, edSaveModify,
// edChangedOnDisk, edOverwrite and edSaveAs (which replaces it with the
// chosen name); a TFindDialogRec* or
// TReplaceDialogRec*; for edReplacePrompt a TPoint* with the cursor's
// screen position; for edSaveUnkept a TUnkeptCharacters*; for
// edWriteInPlaceError a TInPlaceWriteError*; nothing for the others.
enum : int {
  edOutOfMemory = 0, edReadError = 1, edWriteError = 2, edCreateError = 3,
  edSaveModify = 4, edSaveUntitled = 5, edSaveAs = 6, edFind = 7,
  edSearchFailed = 8, edReplace = 9, edReplacePrompt = 10,
  edChangedOnDisk = 11, edOverwrite = 12, edSaveUnkept = 13,
  edWriteInPlaceError = 14,
};

/// A save that had to write the file in place and failed: the file, why
/// it was written in place and what became of its old contents.
struct TInPlaceWriteError {
  std::string fileName;
  TInPlaceWrite write;
};

/// The question before a file's characters that its encoding cannot keep
/// are saved as "?": the file and how many there are. cmYes saves.
struct TUnkeptCharacters {
  std::string fileName;
  std::size_t count = 0;
};

/// Sent by an editor to its owner when its file name changed.
enum : std::uint16_t { cmUpdateTitle = 0x0F01 };

inline constexpr int maxFindStrLen = 80;
inline constexpr int maxReplaceStrLen = 80;

// The records of the Find and Replace dialogs, field for field in the order
// of their data-carrying controls: NUL-terminated texts, then the options.
struct TFindDialogRec {
  char find[maxFindStrLen + 1] = {};
  std::uint16_t options = 0;
};

struct TReplaceDialogRec {
  char find[maxFindStrLen + 1] = {};
  char replace[maxReplaceStrLen + 1] = {};
  std::uint16_t options = 0;
};

/// Sends a request to the current state's editor dialog function
/// (DefaultEditorDialog until the program installs its own).
unsigned short EditorDialog(int dialog, void* info);

class TEditor : public TView {
 public:
  /// Scroll bars and indicator belong to the owner and may be null.
  TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
          TIndicator* indicator);
  ~TEditor() override;

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  bool Valid(std::uint16_t command) override;

  TEditBuffer& Buffer() { return buffer; }
  const TEditBuffer& Buffer() const { return buffer; }
  /// Replaces the whole text (false when it is too long); not modified.
  bool SetText(std::string_view text);
  /// Inserts at the cursor as the user would paste; reports a full buffer.
  bool InsertText(std::string_view text, bool selectIt);
  /// Selects [from, to) with the cursor at `to` and shows it.
  void SetSelection(std::size_t from, std::size_t to);

  bool AutoIndent() const { return buffer.autoIndent; }
  void SetAutoIndent(bool on) { buffer.autoIndent = on; }
  bool CanUndo() const { return buffer.canUndo; }
  void SetCanUndo(bool on);
  bool Overwrite() const { return buffer.overwrite; }
  void SetOverwrite(bool on);
  bool Modified() const { return buffer.modified; }
  void SetModified(bool on);

  /// The first column and line shown.
  TPoint Delta() const { return delta; }
  /// The cursor as 0-based column (x) and line (y).
  TPoint CursorLocation() const;
  void ScrollTo(int x, int y);
  /// Scrolls so the cursor is in view; `center` puts its line mid-view.
  void TrackCursor(bool center);
  /// Enables the editing commands that apply now, when the editor is active.
  virtual void UpdateCommands();

  const char* StreamableName() const override { return "TEditor"; }
  /// The view's part, which of its owner's subviews are its scroll bars
  /// and indicator, the overwrite and undo settings, the selection with
  /// the cursor and the first column and line shown; not the text.
  /// Auto-indent is the choice of whoever opens an editor, so a loaded one
  /// starts without it.
  void Store(TStream& out) const override;
  void Load(TStream& in) override;

  bool ClipCut();
  bool ClipCopy();
  bool ClipPaste();
  void Undo();
  void Find();
  void Replace();
  /// Runs the last find or replace again.
  void DoSearchReplace();

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TIndicator* indicator;
  bool isValid = true;

 protected:
  /// Brings scroll bars, indicator, commands and the picture up to date
  /// after the text or cursor changed.
  void Update();
  /// Enables `command` when `enable` and the editor is active, else
  /// disables it.
  void SetCommandState(std::uint16_t command, bool enable);
  /// Puts the stored selection and scroll position on the text loaded by
  /// then (cut to its length) and brings the gadgets up to date.
  void PeersLoaded() override;

 private:
  bool HandleKey(const TKeyDownEvent& key);
  bool HandleCtrlQ(const TKeyDownEvent& key);
  bool HandleCommand(std::uint16_t command, void* info);
  bool MoveByKey(std::uint16_t keyCode, bool extend);
  void MovePage(bool down, bool extend);
  bool HandleMouse(TEvent& event);
  void SelectWordAt(std::size_t offset);
  std::size_t OffsetAtPoint(TPoint local) const;
  void DrawLine(int y, std::size_t lineStart, bool lineExists);
  TReplaceAnswer AskReplace();
  void ReportFull(bool succeeded);
  /// The clipboard editor unless it is this one.
  TEditor* OtherClipboard() const;
  void UpdateScrollBars();
  void ShowChanges();
  int LongestLineWidth() const;

  // Where a loaded editor's selection and view go once its text is there.
  struct TStoredPosition {
    std::size_t anchor = 0;
    std::size_t cursor = 0;
    TPoint delta;
  };

  TEditBuffer buffer;
  TPoint delta;
  TStoredPosition storedPosition;
  bool ctrlQPending = false;
  bool settingScrollBars = false;
};
