// The program object: event source (queued events, terminal input, mouse
// double clicks and auto-repeat, pastes), painting the screen image into
// the terminal, screen modes and the modal dialog helpers.
#include "framework/core/program.h"

#include <algorithm>

#include "framework/core/app_palettes.h"
#include "framework/core/desktop.h"
#include "framework/core/key_mapping.h"
#include "framework/core/mouse_settings.h"
#include "framework/core/window.h"
#include "base/heap_limit.h"
#include "framework/terminal/key_codes.h"

namespace {

// How long GetEvent waits for input before it reports evNothing and idles.
constexpr int kIdleWaitMs = 100;
// Decides when a terminal counts as tall, and caps the views' height in modes without smFont8x8.
constexpr int kNormalLines = 25;

// Colour or black and white as the terminal allows, all its lines when it
// has more than the normal 25.
std::uint16_t StartingMode(const Terminal& terminal) {
  // A colour terminal of 50 lines gives smCO80 | smFont8x8. Without that bit SetScreenMode would
  // use only the first 25 lines.
  std::uint16_t kind = terminal.HasColors() ? smCO80 : smBW80;
  return terminal.Rows() > kNormalLines ? static_cast<std::uint16_t>(kind | smFont8x8) : kind;
}

// The commands that only a selected window enables.
TCommandSet InitialCommands() {
  TCommandSet commands = TCommandSet::All();
  for (std::uint16_t command : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) {
    commands.Disable(command);
  }
  return commands;
}

std::uint8_t SwapButtons(std::uint8_t buttons) {
  // Buttons other than left and right pass through unchanged. Left alone becomes right alone, and
  // both together stay both.
  std::uint8_t others = buttons & static_cast<std::uint8_t>(~(mbLeftButton | mbRightButton));
  std::uint8_t left = (buttons & mbLeftButton) ? mbRightButton : 0;
  std::uint8_t right = (buttons & mbRightButton) ? mbLeftButton : 0;
  return static_cast<std::uint8_t>(others | left | right);
}

}  // namespace

TProgram::TProgram(Terminal& terminal)
    : TGroup(TRect(0, 0, terminal.Columns(), terminal.Rows())), terminal_(terminal) {
  // Set first, so that code run by the rest of the constructor can already find the application.
  frameworkState.views.application = this;
  // Assigned directly, not through SetState. With sfModal set, EndModal ends this object's own
  // loop, which is what Run executes.
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  frameworkState.commands.enabled = InitialCommands();
  for (int which : {apColor, apBlackWhite, apMonochrome}) {
    palettes_[which].Assign(StandardAppPalette(which));
  }
  // Comes last because it sets the bounds, palette choice and shadow size from the mode and
  // requests the first full paint.
  SetScreenMode(StartingMode(terminal));
}

TProgram::~TProgram() {
  // Views waiting for deletion go while the framework state still describes the live program.
  DeletePending();
  // The views go with the group; nothing may reach them through the state.
  frameworkState.views = {};
}

namespace {

const TFrameworkState::Views* CurrentViews() {
  // Without a framework state the static accessors return nullptr, so they may be called before
  // one exists or after it is gone.
  const TFrameworkState* current = TFrameworkState::CurrentOrNull();
  return current != nullptr ? &current->views : nullptr;
}

}  // namespace

TProgram* TProgram::Application() { return CurrentViews() != nullptr ? CurrentViews()->application : nullptr; }
TDesktop* TProgram::DeskTop() { return CurrentViews() != nullptr ? CurrentViews()->deskTop : nullptr; }
TView* TProgram::MenuBar() { return CurrentViews() != nullptr ? CurrentViews()->menuBar : nullptr; }
TView* TProgram::StatusLine() { return CurrentViews() != nullptr ? CurrentViews()->statusLine : nullptr; }

void TProgram::InitViews() {
  TFrameworkState::Views& views = frameworkState.views;
  TRect extent = GetExtent();
  views.deskTop = InitDeskTop(extent);
  // Each Insert goes to the front, so the desktop ends up at the back with the status line and
  // then the menu bar before it. An Init function may return nullptr to leave its part out.
  if (views.deskTop != nullptr) Insert(views.deskTop);
  views.statusLine = InitStatusLine(extent);
  if (views.statusLine != nullptr) Insert(views.statusLine);
  views.menuBar = InitMenuBar(extent);
  if (views.menuBar != nullptr) Insert(views.menuBar);
}

TDesktop* TProgram::InitDeskTop(TRect bounds) {
  // Leaves one row at the top and one at the bottom: (0,0)-(80,25) becomes (0,1)-(80,24).
  bounds.a.y += 1;
  bounds.b.y -= 1;
  return new TDesktop(bounds);
}

TView* TProgram::InitMenuBar(TRect) { return nullptr; }

TView* TProgram::InitStatusLine(TRect) { return nullptr; }

// ---- Events ----

void TProgram::GetEvent(TEvent& event) {
  // Views given to DeleteLater are freed here, at the next fetch, not inside the call that gave
  // them up.
  DeletePending();
  // Queued events go before new input, and the screen is not updated until the queue is empty, so
  // a long run of typed text is not painted key by key.
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else {
    UpdateScreen();
    ReadTerminalEvent(event);
  }
  if (event.what == evNothing) {
    Idle();
    return;
  }
  // The status line sees the event before whichever modal view asked for it, and may change or
  // clear it.
  RouteToStatusLine(event);
}

void TProgram::RouteToStatusLine(TEvent& event) {
  TView* statusLine = frameworkState.views.statusLine;
  if (statusLine == nullptr) return;
  bool onStatusLine = false;
  if (event.what == evMouseDown) {
    TPoint where = event.mouse.where;
    // A press counts only if the status line is the frontmost visible view there; a view lying
    // over it keeps the click.
    onStatusLine = FirstThat([&](TView* view) {
                     return (view->state & sfVisible) != 0 && view->MouseInView(where);
                   }) == statusLine;
  }
  if (event.what == evKeyDown || onStatusLine) statusLine->HandleEvent(event);
}

void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

void TProgram::ReadTerminalEvent(TEvent& event) {
  event = TEvent{};
  std::uint64_t now = terminal_.NowMilliseconds();
  int wait = kIdleWaitMs;
  // With a button held, the wait lasts only until the next auto-repeat: due at 1440 and now 1400
  // gives 40 ms, and 0 when overdue.
  if (heldButtons_ != 0) wait = nextAuto_ > now ? static_cast<int>(nextAuto_ - now) : 0;
  TTerminalInput input;
  if (!terminal_.ReadInput(input, wait)) {
    // A timeout gives an auto-repeat if one is due; otherwise the event stays evNothing and
    // GetEvent idles.
    MakeAutoEvent(event);
    return;
  }
  switch (input.kind) {
    case TTerminalInput::Kind::Key: event = TEvent::Key(input.keyCode, input.shiftState); break;
    case TTerminalInput::Kind::Mouse: TranslateMouse(input, event); break;
    case TTerminalInput::Kind::Paste:
      // The event carries only a pointer, so the text is kept in a member that outlives this call.
      // The next paste replaces it.
      pasteText_ = input.text;
      event = TEvent::Message(evCommand, cmPasteText, &pasteText_);
      break;
    // No event results; the layout is changed here and GetEvent goes on to idle.
    case TTerminalInput::Kind::Resize: SetScreenMode(ModeAfterResize()); break;
    case TTerminalInput::Kind::None: break;
  }
}

// A terminal that grows past the normal 25 lines is used in full, as at
// start; otherwise the mode stays as it was (Toggle video's choice).
std::uint16_t TProgram::ModeAfterResize() const {
  // The screen image still has the old size here, as SetScreenMode resizes it later. Going from 25
  // to 50 lines adds the bit, while 50 to 60 leaves the mode alone.
  const bool wasTall = screen_.Extent().b.y > kNormalLines;
  if (terminal_.Rows() > kNormalLines && !wasTall) return static_cast<std::uint16_t>(screenMode_ | smFont8x8);
  return screenMode_;
}

void TProgram::TranslateMouse(const TTerminalInput& input, TEvent& event) {
  std::uint8_t buttons = frameworkState.mouse.reverse ? SwapButtons(input.buttons) : input.buttons;
  event.mouse.where = TPoint{input.x, input.y};
  event.mouse.buttons = buttons;
  // Remembered for auto-repeat events, which have no input of their own to take a position from.
  lastWhere_ = event.mouse.where;
  switch (input.action) {
    case TMouseAction::Down:
      event.what = evMouseDown;
      NotePress(event);
      break;
    case TMouseAction::Up:
      event.what = evMouseUp;
      // Any release stops the auto-repeat, whichever button it was.
      heldButtons_ = 0;
      break;
    case TMouseAction::Move: event.what = evMouseMove; break;
    case TMouseAction::WheelUp:
    case TMouseAction::WheelDown:
      event.what = evMouseWheel;
      event.mouse.wheel = input.action == TMouseAction::WheelUp ? mwUp : mwDown;
      break;
  }
}

void TProgram::NotePress(TEvent& event) {
  std::uint64_t now = terminal_.NowMilliseconds();
  std::uint64_t limit = static_cast<std::uint64_t>(frameworkState.mouse.doubleDelay) * kMillisecondsPerTick;
  // A double click needs the same buttons in the same cell within the limit; a delay of 8 ticks
  // allows 8 * 55 = 440 ms.
  event.mouse.doubleClick = haveLastPress_ && event.mouse.buttons == lastPressButtons_ &&
                            event.mouse.where == lastPressWhere_ && now - lastPressTime_ <= limit;
  // A third press starts a new pair rather than making another double.
  haveLastPress_ = !event.mouse.doubleClick;
  lastPressButtons_ = event.mouse.buttons;
  lastPressWhere_ = event.mouse.where;
  lastPressTime_ = now;
  heldButtons_ = event.mouse.buttons;
  // The first repeat waits for repeatDelay; MakeAutoEvent then spaces the following ones one tick
  // apart.
  nextAuto_ = now + static_cast<std::uint64_t>(frameworkState.mouse.repeatDelay) * kMillisecondsPerTick;
}

bool TProgram::MakeAutoEvent(TEvent& event) {
  if (heldButtons_ == 0) return false;
  std::uint64_t now = terminal_.NowMilliseconds();
  if (now < nextAuto_) return false;
  event.what = evMouseAuto;
  event.mouse.where = lastWhere_;
  event.mouse.buttons = heldButtons_;
  // Counted from now, not from the missed due time, so a slow handler is not followed by a burst
  // of overdue repeats.
  nextAuto_ = now + kMillisecondsPerTick;
  return true;
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    char digit = GetAltChar(event.keyDown.keyCode);
    // Alt+3 broadcasts window number 3. If no view answers, the key is not cleared and takes the
    // normal way through the group.
    if (digit >= '1' && digit <= '9' &&
        Message(frameworkState.views.deskTop, evBroadcast, cmSelectWindowNum, nullptr, digit - '0') != nullptr) {
      ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Tested after the group has had the command, so a view can take cmQuit for itself and keep the
  // program running.
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::EventError(TEvent& event) {
  // A paste that no view took as a whole is typed in as single keys instead.
  if (event.what == evCommand && event.message.command == cmPasteText) {
    TypeText(*static_cast<std::string*>(event.message.infoPtr));
  }
}

void TProgram::TypeText(const std::string& text) {
  for (char c : text) {
    if (c == '\n') continue;  // CR already ends the line
    // The cast keeps bytes above 0x7F from being sign-extended: 0xE9 becomes key code 0x00E9, not
    // 0xFFE9.
    std::uint16_t code = static_cast<std::uint8_t>(c);
    if (c == '\r') code = kbEnter;
    if (c == '\t') code = kbTab;
    // Keys are only queued here, behind events already waiting, and are handled by later GetEvent
    // calls.
    PutEvent(TEvent::Key(code));
  }
}

void TProgram::Idle() {
  if (TView* statusLine = frameworkState.views.statusLine; statusLine != nullptr) {
    std::uint16_t context = GetHelpCtx();
    // The status line is redrawn only when the help context differs from the last idle call.
    if (context != lastHelpCtx_) statusLine->DrawView();
    lastHelpCtx_ = context;
  }
  if (frameworkState.commands.changed) {
    // Cleared before the broadcast, so a command change made by a receiver is kept and announced
    // at the next idle.
    frameworkState.commands.changed = false;
    Message(this, evBroadcast, cmCommandSetChanged);
  }
}

void TProgram::OutOfMemory() {}

TPalette& TProgram::GetPalette() {
  // Clamping keeps a stray value from indexing outside the palettes. The result is a reference, so
  // edits through it change the stored palette.
  return palettes_[std::clamp(frameworkState.appPalette, static_cast<int>(apColor), static_cast<int>(apMonochrome))];
}

// ---- Running views ----

void TProgram::Run() { Execute(); }

TView* TProgram::ValidView(TView* view) {
  if (view == nullptr) return nullptr;
  // Takes charge of the view: if memory is low or the view finds itself invalid it is destroyed,
  // and nullptr tells the caller not to touch it again.
  if (LowMemory()) {
    Destroy(view);
    OutOfMemory();
    return nullptr;
  }
  if (!view->Valid(cmValid)) {
    Destroy(view);
    return nullptr;
  }
  return view;
}

TView* TProgram::InsertWindow(TView* window) {
  window = ValidView(window);
  TDesktop* deskTop = frameworkState.views.deskTop;
  if (window == nullptr || deskTop == nullptr) return window;
  // Asked before inserting, because the present window may refuse to let go of the focus. The new
  // window is then destroyed and nullptr returned.
  if (!CanMoveFocus()) {
    Destroy(window);
    return nullptr;
  }
  deskTop->Insert(window);
  return window;
}

bool TProgram::CanMoveFocus() {
  TDesktop* deskTop = frameworkState.views.deskTop;
  return deskTop == nullptr || deskTop->Valid(cmReleasedFocus);
}

std::uint16_t TProgram::ExecuteDialog(TView* dialog, void* data) {
  dialog = ValidView(dialog);
  if (dialog == nullptr) return cmCancel;
  // Filled in before the run. The data is copied back only if the result is not cmCancel, so
  // cancelling leaves the caller's record as it was.
  if (data != nullptr) dialog->SetData(data);
  TDesktop* deskTop = frameworkState.views.deskTop;
  TGroup* host = deskTop != nullptr ? static_cast<TGroup*>(deskTop) : this;
  std::uint16_t result = host->ExecView(dialog);
  if (result != cmCancel && data != nullptr) dialog->GetData(data);
  // The dialog is destroyed on this path as well as when ValidView refuses it, so the caller must
  // not use the pointer after the call.
  Destroy(dialog);
  return result;
}

void TProgram::DeleteLater(TView* view) { doomed_.push_back(view); }

void TProgram::DeletePending() {
  // A destructor may call DeleteLater itself. Swapping the list out keeps the inner loop intact,
  // and the outer loop picks up what was added.
  while (!doomed_.empty()) {
    std::vector<TView*> views;
    views.swap(doomed_);
    for (TView* view : views) delete view;
  }
}

// ---- Screen ----

void TProgram::SetScreenMode(std::uint16_t mode) {
  screenMode_ = mode;
  // The low byte is the kind of display and the rest holds flags such as smFont8x8, so the
  // comparisons below must leave the flags out.
  std::uint16_t kind = mode & 0x00FF;
  frameworkState.appPalette = kind == smMono ? apMonochrome : kind == smBW80 ? apBlackWhite : apColor;
  frameworkState.paint.shadowSize = kind == smMono ? TPoint{0, 0} : TPoint{2, 1};
  int columns = std::max(terminal_.Columns(), 1);
  int lines = std::max(terminal_.Rows(), 1);
  // The image takes the terminal's full size even when the views get less: 50 lines without
  // smFont8x8 still make a 50-line image, with the views in the first 25.
  screen_.Resize(columns, lines);
  if ((mode & smFont8x8) == 0) lines = std::min(lines, kNormalLines);
  // Below the room of one window between menu bar and status line the
  // layout would lose the views' places; such a terminal shows the top
  // left part of that smallest screen instead.
  columns = std::max(columns, TWindow::minWinSize.x);
  // The extra two lines are the menu bar and the status line.
  lines = std::max(lines, TWindow::minWinSize.y + 2);
  ChangeBounds(TRect(0, 0, columns, lines));
  RedrawAll();
}

void TProgram::RedrawAll() {
  screen_.ForgetShown();
  // Makes UpdateCursor send the cursor's state again even if it has not changed.
  cursorKnown_ = false;
  frameworkState.paint.repaintRequested = true;
}

void TProgram::UpdateScreen() {
  if (frameworkState.paint.repaintRequested) Paint();
  bool cellsChanged = screen_.SendChanges(terminal_);
  // A separate statement, not joined by ||, so the cursor is updated even when cells have changed
  // too.
  bool cursorChanged = UpdateCursor();
  if (cellsChanged || cursorChanged) terminal_.Flush();
}

void TProgram::Paint() {
  TFrameworkState::Paint& paint = frameworkState.paint;
  // Cleared before drawing, so a repaint requested during Draw is not lost but done at the next
  // update.
  paint.repaintRequested = false;
  screen_.Fill(TScreenCell{});
  // Set only while Draw runs; without a target DrawShadow returns at once.
  paint.target = &screen_;
  Draw();
  paint.target = nullptr;
}

namespace {

// The focused view at the end of the chain of current views.
TView* FocusedLeaf(TGroup* root) {
  TView* view = root;
  while (TGroup* group = dynamic_cast<TGroup*>(view)) {
    // A group without a current view is itself the end of the chain, so the result can be the
    // root, for which UpdateCursor shows no cursor.
    if (group->current == nullptr) break;
    view = group->current;
  }
  return view;
}

// True when no view in front of `view` or of one of its owners covers `at`.
bool Uncovered(const TView* view, TPoint at) {
  // The owners must be checked too: nothing may cover a field inside its window while another
  // window covers both.
  for (; view->owner != nullptr; view = view->owner) {
    for (TView* other = view->PrevView(); other != nullptr; other = other->PrevView()) {
      if ((other->state & sfVisible) && other->GetGlobalBounds().Contains(at)) return false;
    }
  }
  return true;
}

}  // namespace

bool TProgram::UpdateCursor() {
  TView* leaf = FocusedLeaf(this);
  TPoint at = leaf->MakeGlobal(leaf->cursor);
  // The cursor needs a focused view that wants it, and a cell that is inside the clip and the
  // screen and not covered by another view.
  bool show = leaf != this && (leaf->state & (sfCursorVis | sfFocused)) == (sfCursorVis | sfFocused) &&
              leaf->ClipRect().Contains(at) && screen_.Extent().Contains(at) && Uncovered(leaf, at);
  bool block = show && (leaf->state & sfCursorIns) != 0;
  // The position counts only while the cursor is shown, so moves of a hidden one send nothing.
  // Returning false spares UpdateScreen a flush.
  if (cursorKnown_ && show == cursorShown_ && block == cursorBlock_ && (!show || at == cursorAt_)) return false;
  if (show) terminal_.SetCursor(at.x, at.y);
  terminal_.ShowCursor(show);
  terminal_.SetBlockCursor(block);
  cursorShown_ = show;
  cursorBlock_ = block;
  cursorAt_ = at;
  cursorKnown_ = true;
  return true;
}
