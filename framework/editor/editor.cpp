// TEditor: keys and commands become buffer operations, each followed by
// Update, which scrolls the cursor into view and refreshes the scroll bars,
// the indicator, the enabled commands and the picture.
#include "framework/editor/editor.h"

#include <algorithm>
#include <cstring>

#include "framework/core/framework_state.h"
#include "framework/core/scroll_bar.h"
#include "framework/editor/indicator.h"
#include "framework/streams/stream.h"
#include "framework/terminal/key_codes.h"

namespace {

// Turns keys, mouse actions and commands into calls on the text buffer and paints the part of the
// text that delta, the scroll position, brings into view. HandleEvent picks a handler, the handler
// changes the buffer, and Update then makes the screen, the gadgets and the commands agree with
// it. TrackCursor chooses where to scroll, ScrollTo clamps that choice and ShowChanges does the
// display work. The clipboard, the last search and the dialog handler live in the framework's
// shared state, so editors exchange text and repeat one another's searches through it. Restoring
// takes two steps: Load sets the stored positions aside and PeersLoaded applies them.
constexpr int kWheelLines = 3;

// The text of a dialog record field, without its terminating NUL.
std::string FieldText(const char* field) { return std::string(field); }

void CopyToField(char* field, std::size_t room, const std::string& text) {
  // One byte is kept for the NUL, so room must be at least 1. With room 5, "abcdef" is stored as
  // "abcd".
  std::size_t length = std::min(text.size(), room - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// WordStar control keys, and the bare control codes of Enter and Tab, as
// the keys they stand for.
std::uint16_t WordStarKey(std::uint16_t keyCode) {
  struct TPair {
    std::uint16_t control, key;
  };
  static const TPair pairs[] = {
      {kbCtrlS, kbLeft},     {kbCtrlD, kbRight},     {kbCtrlE, kbUp},  {kbCtrlX, kbDown},
      {kbCtrlA, kbCtrlLeft}, {kbCtrlF, kbCtrlRight}, {kbCtrlR, kbPgUp}, {kbCtrlC, kbPgDn},
      {kbCtrlG, kbDel},      {kbCtrlH, kbBack},      {kbCtrlV, kbIns},  {kbCtrlM, kbEnter},
      {kbCtrlI, kbTab},
  };
  for (const TPair& pair : pairs)
    if (pair.control == keyCode) return pair.key;
  // A key outside the table passes through unchanged, so callers can translate every key without
  // checking first.
  return keyCode;
}

}  // namespace

// Hands the question to the handler in the shared state. The callers compare the result with
// command codes such as cmCancel and cmYes.
unsigned short EditorDialog(int dialog, void* info) { return Framework().editing.dialog(dialog, info); }

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar,
                 TScrollBar* aVScrollBar, TIndicator* anIndicator)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar),
      indicator(anIndicator) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofSelectable;
  eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast | evMouseWheel;
  ShowCursor();
  // The gadget pointers are already set by the initializer list, so this first Update can fill in
  // the scroll bars and the indicator.
  Update();
}

TEditor::~TEditor() {
  TEditor*& clipboard = Framework().editing.clipboard;
  // The shared pointer must not outlive the editor, because others reach the clipboard through it.
  if (clipboard == this) clipboard = nullptr;
}

TPalette& TEditor::GetPalette() {
  // DrawLine asks for entry 1 for plain text and entry 2 for the selection.
  static TPalette palette("\x06\x07");
  return palette;
}

// ---- state and settings ----

bool TEditor::SetText(std::string_view text) {
  if (!buffer.SetText(text)) return false;
  // The old scroll position means nothing in the new text, so the view starts at the top left,
  // where the buffer has put the cursor.
  delta = TPoint{};
  Update();
  return true;
}

bool TEditor::InsertText(std::string_view text, bool selectIt) {
  bool inserted = buffer.InsertText(text, selectIt);
  ReportFull(inserted);
  // Runs after a refusal too, which does no harm because the buffer is then unchanged.
  Update();
  return inserted;
}

void TEditor::SetSelection(std::size_t from, std::size_t to) {
  buffer.SetSelection(from, to);
  Update();
}

void TEditor::SetCanUndo(bool on) {
  buffer.canUndo = on;
  // An inactive editor must not touch the commands: they describe the active one.
  if (GetState(sfActive)) UpdateCommands();
}

void TEditor::SetOverwrite(bool on) {
  buffer.overwrite = on;
  // The cursor's shape follows the mode. This state bit is not sfActive, so SetState below passes
  // it on and returns early.
  SetState(sfCursorIns, on);
}

void TEditor::SetModified(bool on) {
  buffer.modified = on;
  Update();
}

bool TEditor::Valid(std::uint16_t command) {
  // Only the cmValid question depends on isValid; closing and other commands are not held up here.
  return command != cmValid || isValid;
}

// The gadgets show only while the editor is active, and the editing
// commands are enabled only then.
void TEditor::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Other state changes leave the gadgets and the commands as they are.
  if ((aState & sfActive) == 0) return;
  for (TView* gadget : {static_cast<TView*>(hScrollBar), static_cast<TView*>(vScrollBar),
                        static_cast<TView*>(indicator)}) {
    // Each gadget is optional, so an editor may be built without scroll bars or an indicator.
    if (gadget != nullptr) gadget->SetState(sfVisible, enable);
  }
  UpdateCommands();
}

void TEditor::SetCommandState(std::uint16_t command, bool enable) {
  // An inactive editor can only disable, so losing the focus turns off every command that
  // UpdateCommands lists.
  if (enable && GetState(sfActive))
    EnableCommand(command);
  else
    DisableCommand(command);
}

void TEditor::UpdateCommands() {
  bool selected = buffer.HasSelection();
  // Null both when there is no clipboard and when this editor is the clipboard itself, so cut,
  // copy and paste are off in either case.
  TEditor* other = OtherClipboard();
  SetCommandState(cmUndo, buffer.CanUndoNow());
  SetCommandState(cmCut, other != nullptr && selected);
  SetCommandState(cmCopy, other != nullptr && selected);
  SetCommandState(cmPaste, other != nullptr && other->buffer.HasSelection());
  SetCommandState(cmClear, selected);
  SetCommandState(cmFind, true);
  SetCommandState(cmReplace, true);
  SetCommandState(cmSearchAgain, true);
}

// ---- geometry and scrolling ----

TPoint TEditor::CursorLocation() const {
  // The column is a display column with tabs expanded, and both values are 0-based positions in
  // the text, not on the screen.
  std::size_t at = buffer.Cursor();
  return TPoint{static_cast<int>(buffer.Column(at)), static_cast<int>(buffer.LineIndex(at))};
}

void TEditor::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // A smaller view may have left the cursor outside, and the scroll bar ranges depend on the size.
  Update();
}

void TEditor::ScrollTo(int x, int y) {
  int lastLine = static_cast<int>(buffer.LineCount()) - 1;
  x = std::max(0, x);
  // The last line may not rise above the bottom row: 30 lines in a view of 20 rows allow y up to
  // 10. A text shorter than the view stays at 0.
  y = std::max(0, std::min(y, std::max(0, lastLine - size.y + 1)));
  // Returning early saves a redraw. Update does not rely on this call to paint, as it runs
  // ShowChanges itself.
  if (x == delta.x && y == delta.y) return;
  delta = TPoint{x, y};
  ShowChanges();
}

void TEditor::TrackCursor(bool center) {
  TPoint at = CursorLocation();
  int x = delta.x, y = delta.y;
  if (at.x < x) x = at.x;
  // The +1 puts the cursor in the last visible column: at column 80 in a view 80 wide, x becomes
  // 1.
  if (at.x >= x + size.x) x = at.x - size.x + 1;
  if (center && (at.y < y || at.y >= y + size.y)) y = at.y - size.y / 2;
  // These two checks do the smallest scroll that helps, and they also correct the centred value
  // where needed.
  if (at.y < y) y = at.y;
  if (at.y >= y + size.y) y = at.y - size.y + 1;
  ScrollTo(x, y);
}

int TEditor::LongestLineWidth() const {
  std::size_t widest = 0;
  for (std::size_t p = 0;; p = buffer.NextLineStart(p)) {
    std::size_t end = buffer.LineEnd(p);
    widest = std::max(widest, buffer.Column(end));
    // The test comes after measuring, so the last line is counted, even an empty one.
    if (end == buffer.Length()) break;
  }
  return static_cast<int>(widest);
}

// The scroll bars announce their new values; those echoes of our own
// change are ignored, or the first bar would reset the other direction.
void TEditor::UpdateScrollBars() {
  // HandleEvent ignores scroll bar broadcasts while this flag is set.
  settingScrollBars = true;
  if (hScrollBar != nullptr)
    hScrollBar->SetParams(delta.x, 0, std::max(delta.x, LongestLineWidth() + 1 - size.x),
                          std::max(1, size.x / 2), 1);
  if (vScrollBar != nullptr)
    vScrollBar->SetParams(delta.y, 0,
                          std::max(delta.y, static_cast<int>(buffer.LineCount()) - size.y),
                          std::max(1, size.y - 1), 1);
  settingScrollBars = false;
}

void TEditor::ShowChanges() {
  UpdateScrollBars();
  TPoint at = CursorLocation();
  // The view's own cursor counts from the corner of the view, so the scroll position is
  // subtracted.
  SetCursor(at.x - delta.x, at.y - delta.y);
  if (indicator != nullptr) indicator->SetValue(at, buffer.modified);
  DrawView();
}

void TEditor::Update() {
  // Scrolling comes first, because ShowChanges derives the bars and the screen cursor from delta.
  TrackCursor(false);
  ShowChanges();
  if (GetState(sfActive)) UpdateCommands();
}

// ---- drawing ----

void TEditor::Draw() {
  std::size_t lineStart = buffer.LineOffset(static_cast<std::size_t>(delta.y));
  // LineOffset gives the last line for an index past the end, so this test keeps that line from
  // being drawn in a row where no line belongs.
  bool lineExists = static_cast<std::size_t>(delta.y) < buffer.LineCount();
  for (int y = 0; y < size.y; ++y) {
    DrawLine(y, lineStart, lineExists);
    // Cleared after the row is drawn, so the last line still appears and the rows below it stay
    // blank.
    if (buffer.LineEnd(lineStart) == buffer.Length()) lineExists = false;
    lineStart = buffer.NextLineStart(lineStart);
  }
}

// One screen row: the line's characters from column delta.x, tabs as
// blanks up to the next stop, the selection in its own colour; the rest of
// the row takes the colour of the line end.
void TEditor::DrawLine(int y, std::size_t lineStart, bool lineExists) {
  std::uint8_t normal = MapColor(1), selected = MapColor(2);
  std::size_t from = buffer.SelectionStart(), to = buffer.SelectionEnd();
  // The selection is half-open: the character at its end is not highlighted, and an empty
  // selection colours nothing.
  auto colorAt = [&](std::size_t p) { return p >= from && p < to ? selected : normal; };
  TDrawBuffer row;
  std::size_t end = lineExists ? buffer.LineEnd(lineStart) : lineStart;
  // The whole row is filled first and the characters are laid over it. A selected line break
  // therefore highlights the rest of its row; the last line has no break and stays normal.
  row.MoveChar(0, ' ', lineExists && end < buffer.Length() ? colorAt(end) : normal, size.x);
  int column = 0;
  // Starts at column 0 even when the view is scrolled, since tab widths depend on the columns
  // before them.
  for (std::size_t p = lineStart; lineExists && p < end && column < delta.x + size.x; ++p) {
    char ch = buffer.At(p);
    int next = ch == '\t' ? static_cast<int>((column / EditorTabSize + 1) * EditorTabSize)
                          : column + 1;
    for (int c = column; c < next; ++c) {
      // A tab may be cut by the left edge: one spanning columns 0 to 7 with delta.x = 3 paints
      // five blanks in cells 0 to 4.
      if (c < delta.x || c >= delta.x + size.x) continue;
      row.PutChar(c - delta.x, ch == '\t' ? ' ' : ch);
      row.PutAttribute(c - delta.x, colorAt(p));
    }
    column = next;
  }
  WriteLine(0, y, size.x, 1, row);
}

// ---- events ----

void TEditor::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  bool handled = false;
  switch (event.what) {
    case evKeyDown: handled = HandleKey(event.keyDown); break;
    case evCommand: handled = HandleCommand(event.message.command, event.message.infoPtr); break;
    case evMouseDown: handled = HandleMouse(event); break;
    case evMouseWheel:
      // Scrolls without Update, which would bring the view straight back to the cursor. The cursor
      // may thus be out of sight until the next key.
      ScrollTo(delta.x, delta.y + (event.mouse.wheel == mwUp ? -kWheelLines : kWheelLines));
      handled = true;
      break;
    case evBroadcast:
      if (event.message.command == cmScrollBarChanged && !settingScrollBars &&
          (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        // Either bar may have reported, so both values are read; a missing bar keeps its direction
        // where it is.
        ScrollTo(hScrollBar ? hScrollBar->value : delta.x, vScrollBar ? vScrollBar->value : delta.y);
        handled = true;
      }
      break;
  }
  // An event that was not handled stays intact for other views.
  if (handled) ClearEvent(event);
}

bool TEditor::HandleCommand(std::uint16_t command, void* info) {
  switch (command) {
    case cmCut: ClipCut(); break;
    case cmCopy: ClipCopy(); break;
    case cmPaste: ClipPaste(); break;
    case cmUndo: Undo(); break;
    case cmClear: buffer.Clear(); break;
    case cmFind: Find(); break;
    case cmReplace: Replace(); break;
    case cmSearchAgain: DoSearchReplace(); break;
    // For this command info must point to a std::string, which is only read here.
    case cmPasteText: ReportFull(buffer.PasteBurst(*static_cast<std::string*>(info))); break;
    // Returning before Update leaves a foreign command without any effect on this editor.
    default: return false;
  }
  Update();
  return true;
}

bool TEditor::MoveByKey(std::uint16_t keyCode, bool extend) {
  static const struct {
    std::uint16_t key;
    TCursorMotion motion;
  } motions[] = {
      {kbLeft, TCursorMotion::CharLeft},       {kbRight, TCursorMotion::CharRight},
      {kbCtrlLeft, TCursorMotion::WordLeft},   {kbCtrlRight, TCursorMotion::WordRight},
      {kbHome, TCursorMotion::LineStart},      {kbEnd, TCursorMotion::LineEnd},
      {kbUp, TCursorMotion::LineUp},           {kbDown, TCursorMotion::LineDown},
      {kbCtrlHome, TCursorMotion::TextStart},  {kbCtrlEnd, TCursorMotion::TextEnd},
      {kbCtrlPgUp, TCursorMotion::TextStart},  {kbCtrlPgDn, TCursorMotion::TextEnd},
  };
  // Paging is kept out of the table because it needs the view's height and scrolls the view as
  // well.
  if (keyCode == kbPgUp || keyCode == kbPgDn) {
    MovePage(keyCode == kbPgDn, extend);
    return true;
  }
  for (const auto& entry : motions) {
    if (entry.key != keyCode) continue;
    buffer.Move(entry.motion, extend);
    return true;
  }
  return false;
}

// A page moves the view and the cursor by the same number of lines.
void TEditor::MovePage(bool down, bool extend) {
  // One line of the old page stays visible for orientation, and a view one row high still moves by
  // one line.
  int lines = std::max(1, size.y - 1);
  // The cursor moves before the view does. The caller's Update then corrects the scroll position
  // if the clamping at either end of the text has parted them.
  buffer.Move(down ? TCursorMotion::PageDown : TCursorMotion::PageUp, extend,
              static_cast<std::size_t>(lines));
  ScrollTo(delta.x, delta.y + (down ? lines : -lines));
}

bool TEditor::HandleKey(const TKeyDownEvent& key) {
  // The prefix comes before everything else, so the second key is not taken for a motion or typed
  // text.
  if (ctrlQPending) return HandleCtrlQ(key);
  std::uint16_t code = WordStarKey(key.keyCode);
  bool extend = (key.shiftState & kbShift) != 0;
  // Shift extends the selection for every motion, the WordStar ones included.
  if (MoveByKey(code, extend)) {
    Update();
    return true;
  }
  switch (code) {
    // Nothing has changed on the screen yet, so this returns without Update.
    case kbCtrlQ: ctrlQPending = true; return true;
    case kbIns: SetOverwrite(!buffer.overwrite); break;
    case kbDel: buffer.DeleteChar(); break;
    case kbBack: buffer.Backspace(); break;
    case kbCtrlY: buffer.DeleteLine(); break;
    case kbCtrlT: buffer.DeleteWord(); break;
    case kbEnter: ReportFull(buffer.NewLine()); break;
    case kbTab: ReportFull(buffer.InsertChar('\t')); break;
    // HandleCommand runs Update itself, so these cases return directly instead of updating twice.
    case kbCtrlL: return HandleCommand(cmSearchAgain, nullptr);
    case kbShiftDel: return HandleCommand(cmCut, nullptr);
    case kbCtrlIns: return HandleCommand(cmCopy, nullptr);
    case kbShiftIns: return HandleCommand(cmPaste, nullptr);
    case kbCtrlDel: return HandleCommand(cmClear, nullptr);
    case kbAltBack: return HandleCommand(cmUndo, nullptr);
    default:
      // Control codes and 0x7F are not text. Returning false leaves the event for others, such as
      // a dialog waiting for Esc.
      if (key.charCode < ' ' || key.charCode == 0x7F) return false;
      ReportFull(buffer.InsertChar(static_cast<char>(key.charCode)));
  }
  Update();
  return true;
}

// The second key of a Ctrl-Q pair, with or without Ctrl held.
bool TEditor::HandleCtrlQ(const TKeyDownEvent& key) {
  // Cleared at once, so an unknown second key also ends the prefix.
  ctrlQPending = false;
  char letter = static_cast<char>(key.charCode);
  // With Ctrl held the key arrives as a control code, and adding '@' (64) gives its letter: Ctrl-F
  // is 6 and becomes 70, which is 'F'.
  if (letter > 0 && letter < ' ') letter = static_cast<char>(letter + '@');
  switch (letter) {
    case 'F': case 'f': return HandleCommand(cmFind, nullptr);
    case 'A': case 'a': return HandleCommand(cmReplace, nullptr);
    case 'R': case 'r': buffer.Move(TCursorMotion::TextStart); break;
    case 'C': case 'c': buffer.Move(TCursorMotion::TextEnd); break;
    case 'S': case 's': buffer.Move(TCursorMotion::LineStart); break;
    case 'D': case 'd': buffer.Move(TCursorMotion::LineEnd); break;
    // An unknown second key is swallowed, so it does not end up in the text.
    default: return true;
  }
  Update();
  return true;
}

// ---- mouse ----

std::size_t TEditor::OffsetAtPoint(TPoint local) const {
  int line = std::max(0, delta.y + std::clamp(local.y, -1, size.y));
  int column = std::max(0, delta.x + std::clamp(local.x, -1, size.x));
  std::size_t start = buffer.LineOffset(static_cast<std::size_t>(line));
  return buffer.OffsetAtColumn(start, static_cast<std::size_t>(column));
}

void TEditor::SelectWordAt(std::size_t offset) {
  // On a separator both loops stop at once, so the selection is empty and the click only places
  // the cursor.
  std::size_t from = offset, to = offset;
  while (from > 0 && IsWordChar(buffer.At(from - 1))) --from;
  while (to < buffer.Length() && IsWordChar(buffer.At(to))) ++to;
  buffer.SetSelection(from, to);
}

// A click places the cursor, a double click selects a word, dragging
// selects and scrolls at the edges.
bool TEditor::HandleMouse(TEvent& event) {
  if ((event.mouse.buttons & mbLeftButton) == 0) return false;
  std::size_t offset = OffsetAtPoint(MakeLocal(event.mouse.where));
  if (event.mouse.doubleClick)
    SelectWordAt(offset);
  else
    buffer.SetCursor(offset);
  Update();
  // Auto events keep arriving while the button is held still, so the text goes on scrolling with
  // the pointer outside the view.
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    // Extending leaves the anchor at the first click, or at the start of the word after a double
    // click.
    buffer.SetCursor(OffsetAtPoint(MakeLocal(event.mouse.where)), true);
    Update();
  }
  return true;
}

// ---- clipboard, undo, search ----

void TEditor::ReportFull(bool succeeded) {
  // Every false from an inserting operation is reported as lack of room, whether the size limit or
  // the memory ran out.
  if (!succeeded) EditorDialog(edOutOfMemory, nullptr);
}

TEditor* TEditor::OtherClipboard() const {
  TEditor* clipboard = Framework().editing.clipboard;
  // The clipboard editor gets null, so it cannot cut to or paste from itself.
  return clipboard != this ? clipboard : nullptr;
}

bool TEditor::ClipCut() {
  TEditor* clipboard = OtherClipboard();
  if (clipboard == nullptr) return false;
  bool cut = buffer.Cut(clipboard->buffer);
  ReportFull(cut);
  // The clipboard is a separate view and is refreshed here; this editor gets its Update from
  // HandleCommand.
  clipboard->Update();
  return cut;
}

bool TEditor::ClipCopy() {
  TEditor* clipboard = OtherClipboard();
  if (clipboard == nullptr) return false;
  bool copied = buffer.Copy(clipboard->buffer);
  ReportFull(copied);
  clipboard->Update();
  return copied;
}

bool TEditor::ClipPaste() {
  TEditor* clipboard = OtherClipboard();
  if (clipboard == nullptr) return false;
  bool pasted = buffer.Paste(clipboard->buffer);
  ReportFull(pasted);
  return pasted;
}

void TEditor::Undo() { buffer.Undo(); }

void TEditor::Find() {
  TFrameworkState::Editing& last = Framework().editing;
  TFindDialogRec record;
  CopyToField(record.find, sizeof record.find, last.findText);
  record.options = last.searchOptions;
  // Cancelling leaves the remembered text and options as they were, since they are copied back
  // only below.
  if (EditorDialog(edFind, &record) == cmCancel) return;
  last.findText = FieldText(record.find);
  last.searchOptions = record.options;
  // Tells a later cmSearchAgain to repeat a plain search instead of a replacement.
  last.searchReplaces = false;
  DoSearchReplace();
}

void TEditor::Replace() {
  TFrameworkState::Editing& last = Framework().editing;
  TReplaceDialogRec record;
  CopyToField(record.find, sizeof record.find, last.findText);
  CopyToField(record.replace, sizeof record.replace, last.replaceText);
  record.options = last.searchOptions;
  if (EditorDialog(edReplace, &record) == cmCancel) return;
  last.findText = FieldText(record.find);
  last.replaceText = FieldText(record.replace);
  last.searchOptions = record.options;
  // From now on cmSearchAgain repeats the replacement, with the same texts and options.
  last.searchReplaces = true;
  DoSearchReplace();
}

// Shows the match and asks; the prompt is told where the cursor is on the
// screen so that it can keep clear of the match.
TReplaceAnswer TEditor::AskReplace() {
  // Centring comes before Update, whose own tracking then finds the cursor visible and leaves the
  // position alone.
  TrackCursor(true);
  Update();
  // Update has just set the view's cursor from the end of the match, so this point is current only
  // after that call.
  TPoint where = MakeGlobal(cursor);
  switch (EditorDialog(edReplacePrompt, &where)) {
    case cmYes: return TReplaceAnswer::Yes;
    case cmNo: return TReplaceAnswer::No;
    // Any answer other than yes or no, such as closing the prompt, stops the whole replacement.
    default: return TReplaceAnswer::Cancel;
  }
}

void TEditor::DoSearchReplace() {
  const TFrameworkState::Editing& last = Framework().editing;
  if (!last.searchReplaces) {
    if (buffer.Find(last.findText, last.searchOptions))
      TrackCursor(true);
    else
      EditorDialog(edSearchFailed, nullptr);
    return;
  }
  TReplaceOutcome outcome =
      buffer.Replace(last.findText, last.replaceText, last.searchOptions, [this] { return AskReplace(); });
  // Running out of room is reported first. A match that was found but refused gives no message,
  // because found is then above 0.
  if (outcome.outOfMemory)
    EditorDialog(edOutOfMemory, nullptr);
  else if (outcome.found == 0)
    EditorDialog(edSearchFailed, nullptr);
  TrackCursor(true);
}

// ---- stored form ----

namespace {

enum : std::uint8_t { kStoredOverwrite = 0x01, kStoredCanUndo = 0x02 };

}  // namespace

// Writes the settings and positions but not the text. Load must read the same fields in the same
// order.
void TEditor::Store(TStream& out) const {
  TView::Store(out);
  StorePeer(out, hScrollBar);
  StorePeer(out, vScrollBar);
  StorePeer(out, indicator);
  std::uint8_t settings = (buffer.overwrite ? kStoredOverwrite : 0) |
                          (buffer.canUndo ? kStoredCanUndo : 0);
  out.WriteByte(settings);
  // The anchor goes out before the cursor, so the direction of the selection survives as well.
  out.WriteLong(static_cast<std::uint32_t>(buffer.Anchor()));
  out.WriteLong(static_cast<std::uint32_t>(buffer.Cursor()));
  out.WriteLong(static_cast<std::uint32_t>(delta.x));
  out.WriteLong(static_cast<std::uint32_t>(delta.y));
}

void TEditor::Load(TStream& in) {
  TView::Load(in);
  LoadPeer(in, hScrollBar);
  LoadPeer(in, vScrollBar);
  LoadPeer(in, indicator);
  std::uint8_t settings = in.ReadByte();
  buffer.overwrite = (settings & kStoredOverwrite) != 0;
  buffer.canUndo = (settings & kStoredCanUndo) != 0;
  buffer.autoIndent = false;
  // Only remembered here, because the buffer would clamp the offsets to whatever text it holds at
  // this moment. PeersLoaded applies them.
  storedPosition.anchor = in.ReadLong();
  storedPosition.cursor = in.ReadLong();
  // Kept within an int; PeersLoaded scrolls no further than the text and
  // the cursor allow.
  std::uint32_t column = std::min<std::uint32_t>(in.ReadLong(), TEditBuffer::MaxBufferSize);
  // A stored value above 65520 is cut to that, so the conversion to int below cannot turn
  // negative.
  std::uint32_t line = std::min<std::uint32_t>(in.ReadLong(), TEditBuffer::MaxBufferSize);
  storedPosition.delta = TPoint{static_cast<int>(column), static_cast<int>(line)};
}

void TEditor::PeersLoaded() {
  // The buffer clamps both offsets to its text, so positions stored for a longer text end up at
  // its end.
  buffer.SetSelection(storedPosition.anchor, storedPosition.cursor);
  ScrollTo(storedPosition.delta.x, storedPosition.delta.y);
  // Comes last, so the stored scroll position holds unless the cursor would be out of view.
  Update();
}
