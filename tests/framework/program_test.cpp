// The program object: painting in painter's order with shadows, sending
// only changes, the cursor, screen modes and resizes, palettes, the event
// source (mouse, paste) and the modal helpers.
#include "framework/core/program.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "framework/core/app_palettes.h"
#include "framework/core/mouse_settings.h"
#include "framework/terminal/key_codes.h"
#include "base/heap_limit.h"
#include "view_colours.h"

namespace {

TEST(ProgramPaint, EmptyDesktopIsTheBackgroundBetweenTopAndBottomLines) {
  AppFixture f;
  EXPECT_EQ(f.Row(0), std::string(80, ' '));  // no menu bar in the base program
  EXPECT_EQ(f.Text(0, 1, 3), "░░░");
  EXPECT_EQ(f.Attr(0, 1), 0x71);  // application entry 1
  EXPECT_EQ(f.Text(79, 23, 1), "░");
  EXPECT_EQ(f.Row(24), std::string(80, ' '));
}

TEST(ProgramPaint, FrontWindowCoversTheOneBehindAndBothCastShadows) {
  AppFixture f;
  // Desktop row 0 is screen row 1.
  f.AddWindow(TRect(0, 0, 20, 6), "Back");
  f.AddWindow(TRect(10, 2, 30, 8), "Front");
  // The back window's top line is single (passive), its right part hidden
  // from row 3 on by the front window's double (active) frame.
  EXPECT_EQ(f.Text(0, 1, 20), "┌────── Back ──────┐");
  EXPECT_EQ(f.Text(10, 3, 20), "╔═[■]═ Front ══[↑]═╗");
  EXPECT_EQ(f.Text(0, 3, 10), "│         ");
  EXPECT_EQ(f.Attr(0, 1), 0x17);   // blue window, passive frame
  EXPECT_EQ(f.Attr(10, 3), 0x1F);  // active frame
  EXPECT_EQ(f.Attr(13, 3), 0x1A);  // the close box symbol: frame icons
  // Shadows: two columns right, one row below, offset by one row and two
  // columns, over whatever lies behind; characters stay.
  EXPECT_EQ(f.Attr(20, 2), 0x08);  // back window's shadow, right of row 1
  EXPECT_EQ(f.Attr(20, 1), 0x71);  // not beside its top row
  EXPECT_EQ(f.Attr(30, 4), 0x08);
  EXPECT_EQ(f.Attr(31, 9), 0x08);
  EXPECT_EQ(f.Attr(12, 9), 0x08);
  EXPECT_EQ(f.Attr(11, 9), 0x71);
  EXPECT_EQ(f.Text(30, 4, 2), "░░");
}

// A terminal that records every cell write, to see what is resent.
class CountingTerminal : public MemoryTerminal {
 public:
  using MemoryTerminal::MemoryTerminal;
  void WriteCells(int x, int y, const TScreenCell* cells, int count) override {
    written += count;
    MemoryTerminal::WriteCells(x, y, cells, count);
  }
  int written = 0;
};

TEST(ProgramPaint, OnlyChangedCellsAreSent) {
  CountingTerminal terminal(80, 25);
  TApplication app(terminal);
  app.InitViews();
  app.UpdateScreen();
  EXPECT_EQ(terminal.written, 80 * 25);
  terminal.written = 0;
  auto* window = new TWindow(TRect(0, 0, 20, 5), "", wnNoNumber);
  TProgram::DeskTop()->Insert(window);
  app.UpdateScreen();
  // The window (20 x 5) and its shadow (2 x 5 right, 18 x 1 below).
  EXPECT_EQ(terminal.written, 20 * 5 + 2 * 5 + 18);
  terminal.written = 0;
  app.UpdateScreen();
  EXPECT_EQ(terminal.written, 0);
}

// A view that shows the cursor at a given place.
class TCursorView : public TView {
 public:
  explicit TCursorView(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable;
    ShowCursor();
  }
};

TEST(ProgramPaint, CursorFollowsTheFocusedViewAndHidesWhenCovered) {
  AppFixture f;
  TWindow* window = f.AddWindow(TRect(0, 0, 20, 8), "");
  auto* view = new TCursorView(TRect(1, 1, 19, 7));
  window->Insert(view);
  view->SetCursor(3, 2);
  f.app.UpdateScreen();
  EXPECT_TRUE(f.terminal.CursorVisible());
  EXPECT_EQ(f.terminal.CursorX(), 4);  // window x 0 + view x 1 + 3
  EXPECT_EQ(f.terminal.CursorY(), 4);  // desktop y 1 + 1 + 2
  TWindow* other = f.AddWindow(TRect(2, 2, 30, 10), "");
  f.app.UpdateScreen();
  EXPECT_FALSE(f.terminal.CursorVisible());  // other window is focused now
  other->MoveTo(40, 2);
  window->Select();
  f.app.UpdateScreen();
  EXPECT_TRUE(f.terminal.CursorVisible());
}

TEST(ProgramPaint, BlockCursorShowsOverwriteModeInPlace) {
  AppFixture f;
  TWindow* window = f.AddWindow(TRect(0, 0, 20, 8), "");
  auto* view = new TCursorView(TRect(1, 1, 19, 7));
  window->Insert(view);
  f.app.UpdateScreen();
  EXPECT_FALSE(f.terminal.CursorBlock());
  view->BlockCursor();  // same place: only the shape changes
  f.app.UpdateScreen();
  EXPECT_TRUE(f.terminal.CursorBlock());
  view->NormalCursor();
  f.app.UpdateScreen();
  EXPECT_FALSE(f.terminal.CursorBlock());
}

TEST(ProgramScreen, ModesSetTheNumberOfLines) {
  struct Case {
    int terminalRows;
    std::uint16_t mode;
    int lines;
  };
  const Case cases[] = {
      {50, smCO80, 25}, {50, smCO80 | smFont8x8, 50}, {20, smCO80, 20}, {20, smCO80 | smFont8x8, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.terminalRows << " rows, mode " << c.mode);
    AppFixture f(100, c.terminalRows);
    f.app.SetScreenMode(c.mode);
    EXPECT_EQ(f.app.size.y, c.lines);
    EXPECT_EQ(f.app.size.x, 100);
    EXPECT_EQ(TProgram::DeskTop()->size.y, c.lines - 2);
  }
}

TEST(ProgramScreen, StartsInTheFontModeOnlyOnTallTerminals) {
  AppFixture tall(80, 50);
  EXPECT_EQ(tall.app.ScreenMode(), smCO80 | smFont8x8);
  EXPECT_EQ(tall.app.size.y, 50);
  AppFixture normal(80, 25);
  EXPECT_EQ(normal.app.ScreenMode(), smCO80);
}

// The height follows the terminal: growing past 25 lines takes the full
// height as a start on a tall terminal does; Toggle video's choice of 25
// lines holds while the terminal stays tall.
TEST(ProgramScreen, GrowingPastTwentyFiveLinesTakesTheFullHeight) {
  struct Step {
    const char* what;
    int columns, rows;  // a resize to this, or 0 x 0: flip the font bit
    int lines;
  };
  const Step steps[] = {
      {"start", 80, 24, 24},        {"past 25", 100, 40, 40},     {"toggle", 0, 0, 25},
      {"taller still", 100, 45, 25}, {"toggle back", 0, 0, 45},    {"down to 25", 80, 25, 25},
      {"up again", 80, 30, 30},     {"small", 40, 12, 12},        {"tall again", 90, 50, 50},
  };
  AppFixture f(80, 24);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.columns == 0) {
      f.app.SetScreenMode(static_cast<std::uint16_t>(f.app.ScreenMode() ^ smFont8x8));
    } else if (step.columns != f.terminal.Columns() || step.rows != f.terminal.Rows()) {
      f.terminal.Resize(step.columns, step.rows);
    }
    f.Pump();
    EXPECT_EQ(f.app.size.y, step.lines);
    EXPECT_EQ(TProgram::DeskTop()->size.y, step.lines - 2);
  }
}

TEST(ProgramScreen, RowsBelowTheNormalModeAreBlank) {
  AppFixture f(80, 30);
  f.app.SetScreenMode(smCO80);
  EXPECT_EQ(f.Text(0, 23, 1), "░");
  EXPECT_EQ(f.Row(29), std::string(80, ' '));
}

TEST(ProgramScreen, TerminalResizeKeepsWindowsInsideTheNewDesktop) {
  AppFixture f(80, 25);
  TWindow* window = f.AddWindow(TRect(40, 10, 80, 23), "W");
  f.terminal.Resize(40, 25);
  f.Pump();
  EXPECT_EQ(f.app.size.x, 40);
  EXPECT_EQ(TProgram::DeskTop()->size.x, 40);
  ASSERT_TRUE(TProgram::DeskTop()->Holds(window));
  // Relative growth halves the x coordinates: 40..80 becomes 20..40.
  EXPECT_EQ(window->GetBounds(), TRect(20, 10, 40, 23));
}

TEST(ProgramScreen, TinyTerminalAndBackRestoresTheLayout) {
  AppFixture f(80, 25);
  TWindow* window = f.AddWindow(TRect(10, 5, 50, 20), "W");
  // Below one window's room (16 x 6) between the top and bottom lines the
  // program keeps that smallest layout and the terminal shows part of it.
  struct Step {
    int columns, rows;
    TPoint size;
  };
  const Step steps[] = {{1, 1, {16, 8}}, {5, 2, {16, 8}}, {30, 12, {30, 12}}, {80, 25, {80, 25}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.columns << "x" << step.rows);
    f.terminal.Resize(step.columns, step.rows);
    f.Pump();
    EXPECT_EQ(f.app.size, step.size);
    EXPECT_EQ(TProgram::DeskTop()->GetBounds(), TRect(0, 1, step.size.x, step.size.y - 1));
  }
  ASSERT_TRUE(TProgram::DeskTop()->Holds(window));
  TRect inside = window->GetBounds();
  inside.Intersect(TProgram::DeskTop()->GetExtent());
  EXPECT_EQ(inside, window->GetBounds());
  EXPECT_EQ(f.Row(24), std::string(80, ' '));  // the bottom line stays clear
}

// What each kind of view paints in, in each screen mode; black and white
// and monochrome keep every one of the 135 entries visible (none is 0).
TEST(ProgramPalette, EveryKindOfViewPaintsInTheColoursOfTheMode) {
  AppFixture f;
  ASSERT_EQ(f.app.GetPalette().Size(), 135);
  const ViewColours colour = ColoursOf(f.app);
  EXPECT_EQ(colour.desktop, "\x71");
  EXPECT_EQ(colour.menuBar, "\x70\x78\x74\x20\x28\x24");
  EXPECT_EQ(colour.blueWindow, "\x17\x1F\x1A\x31\x31\x1E\x71\x1F");
  EXPECT_EQ(colour.helpWindow, "\x37\x3F\x3A\x13\x13\x30\x3E\x1E");
  for (std::uint16_t mode : {smBW80, smMono}) {
    SCOPED_TRACE(mode);
    f.app.SetScreenMode(mode);
    EXPECT_EQ(ColoursOf(f.app).helpWindow, "\x07\x0F\x07\x70\x70\x07\x0F\x70");
    const TPalette& palette = f.app.GetPalette();
    ASSERT_EQ(palette.Size(), 135);
    for (int index = 1; index <= palette.Size(); ++index) EXPECT_NE(palette[index], 0) << index;
  }
  f.app.SetScreenMode(smCO80);
}

TEST(ProgramPalette, WritingThePaletteRecoloursTheScreen) {
  AppFixture f;
  f.app.GetPalette()[1] = 0x1E;
  f.app.RedrawAll();
  EXPECT_EQ(f.Attr(5, 5), 0x1E);
  f.app.SetScreenMode(smBW80);
  EXPECT_EQ(Framework().appPalette, apBlackWhite);
  EXPECT_EQ(f.Attr(5, 5), 0x07);
  f.app.SetScreenMode(smCO80);
}

TEST(ProgramPalette, TerminalWithoutColoursStartsBlackAndWhite) {
  MemoryTerminal terminal(80, 25);
  terminal.SetHasColors(false);
  TApplication app(terminal);
  EXPECT_EQ(app.ScreenMode(), smBW80);
  EXPECT_EQ(Framework().appPalette, apBlackWhite);
  app.SetScreenMode(smCO80);
}

// A view that records the mouse events it gets.
class TMouseLog : public TView {
 public:
  explicit TMouseLog(const TRect& bounds) : TView(bounds) {
    eventMask = evMouse;
  }
  void HandleEvent(TEvent& event) override {
    events.push_back(event);
    ClearEvent(event);
  }
  std::vector<TEvent> events;
};

TEST(ProgramEvents, DoubleClickNeedsTheSamePlaceAndTheDelay) {
  AppFixture f;
  auto* log = new TMouseLog(TRect(0, 0, 80, 23));
  TProgram::DeskTop()->Insert(log);
  f.terminal.PushClick(5, 5);
  f.terminal.PushClick(5, 5);      // double
  f.terminal.PushClick(5, 5);      // a third press starts again
  f.terminal.PushClick(6, 5);      // another place
  f.Pump();
  f.terminal.AdvanceClock(Framework().mouse.doubleDelay * kMillisecondsPerTick + 200);
  f.terminal.PushClick(6, 5);      // too late
  f.Pump();
  std::vector<bool> doubles;
  for (const TEvent& event : log->events) {
    if (event.what == evMouseDown) doubles.push_back(event.mouse.doubleClick);
  }
  EXPECT_EQ(doubles, (std::vector<bool>{false, true, false, false, false}));
}

TEST(ProgramEvents, ReverseSwapsLeftAndRight) {
  AppFixture f;
  auto* log = new TMouseLog(TRect(0, 0, 80, 23));
  TProgram::DeskTop()->Insert(log);
  Framework().mouse.reverse = true;
  f.terminal.PushClick(5, 5, mbLeftButton);
  f.terminal.PushClick(6, 5, mbRightButton | mbMiddleButton);
  f.Pump();
  Framework().mouse.reverse = false;
  ASSERT_EQ(log->events.size(), 4u);
  EXPECT_EQ(log->events[0].mouse.buttons, mbRightButton);
  EXPECT_EQ(log->events[2].mouse.buttons, mbLeftButton | mbMiddleButton);
}

TEST(ProgramEvents, HeldButtonRepeatsAsAutoEvents) {
  AppFixture f;
  f.terminal.PushMouse(TMouseAction::Down, 5, 5, mbLeftButton);
  TEvent event;
  f.app.GetEvent(event);
  EXPECT_EQ(event.what, evMouseDown);
  // The first repeat comes after the auto-repeat delay, the next one tick later.
  f.app.GetEvent(event);
  EXPECT_EQ(event.what, evMouseAuto);
  EXPECT_EQ(f.terminal.NowMilliseconds(), Framework().mouse.repeatDelay * kMillisecondsPerTick);
  f.app.GetEvent(event);
  EXPECT_EQ(event.what, evMouseAuto);
  EXPECT_EQ(f.terminal.NowMilliseconds(), (Framework().mouse.repeatDelay + 1) * kMillisecondsPerTick);
  EXPECT_EQ(event.mouse.where, (TPoint{5, 5}));
  EXPECT_EQ(event.mouse.buttons, mbLeftButton);
  f.terminal.PushMouse(TMouseAction::Up, 5, 5, 0);
  f.app.GetEvent(event);
  EXPECT_EQ(event.what, evMouseUp);
  f.app.GetEvent(event);
  EXPECT_EQ(event.what, evNothing);
}

// A view that takes pastes as one piece, or only keys.
class TPasteLog : public TView {
 public:
  TPasteLog(const TRect& bounds, bool takesPastes) : TView(bounds), takesPastes_(takesPastes) {
    options |= ofSelectable;
  }
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand && event.message.command == cmPasteText && takesPastes_) {
      pastes.push_back(*static_cast<std::string*>(event.message.infoPtr));
      ClearEvent(event);
    } else if (event.what == evKeyDown) {
      keys.push_back(event.keyDown.keyCode);
      ClearEvent(event);
    }
  }
  std::vector<std::string> pastes;
  std::vector<std::uint16_t> keys;

 private:
  bool takesPastes_;
};

TEST(ProgramEvents, PasteGoesToTheFocusedViewInOnePieceOrAsKeys) {
  {
    AppFixture f;
    auto* view = new TPasteLog(TRect(0, 0, 10, 5), true);
    TProgram::DeskTop()->Insert(view);
    f.terminal.PushPaste("ab\rc");
    f.Pump();
    EXPECT_EQ(view->pastes, std::vector<std::string>{"ab\rc"});
    EXPECT_TRUE(view->keys.empty());
  }
  {
    AppFixture f;
    auto* view = new TPasteLog(TRect(0, 0, 10, 5), false);
    TProgram::DeskTop()->Insert(view);
    f.terminal.PushPaste("ab\rc");
    f.Pump();
    EXPECT_EQ(view->keys, (std::vector<std::uint16_t>{'a', 'b', kbEnter, 'c'}));
  }
}

TEST(ProgramEvents, IdleBroadcastsACommandSetChangeOnce) {
  AppFixture f;
  struct TListener : TView {
    TListener() : TView(TRect(0, 0, 1, 1)) { eventMask = evBroadcast; }
    void HandleEvent(TEvent& event) override {
      if (event.message.command == cmCommandSetChanged) ++count;
    }
    int count = 0;
  };
  auto* listener = new TListener;
  TProgram::DeskTop()->Insert(listener);
  TView::DisableCommand(cmSave);
  f.Pump();
  f.Pump();
  EXPECT_EQ(listener->count, 1);
  TView::DisableCommand(cmSave);  // no change, no broadcast
  f.Pump();
  EXPECT_EQ(listener->count, 1);
}

TEST(ProgramRun, QuitEndsTheEventLoop) {
  AppFixture f;
  f.terminal.PushKey('x');
  f.app.PutEvent(TEvent::Message(evCommand, cmQuit));
  f.app.Run();
  EXPECT_EQ(f.terminal.PendingInputs(), 1u);  // the queued command came first
}

// A dialog-like window with one number of data.
class TNumberDialog : public TWindow {
 public:
  explicit TNumberDialog(bool valid = true)
      : TWindow(TRect(0, 0, 20, 6), "N", wnNoNumber), valid_(valid) {}
  void HandleEvent(TEvent& event) override {
    TWindow::HandleEvent(event);
    if (event.what != evKeyDown) return;
    char c = static_cast<char>(event.keyDown.charCode);
    if (c == '+') ++number;
    if (c == 'o') EndModal(cmOK);
    if (c == 'c') EndModal(cmCancel);
    ClearEvent(event);
  }
  bool Valid(std::uint16_t command) override { return command != cmValid || valid_; }
  std::size_t DataSize() override { return sizeof(int); }
  void GetData(void* record) override { *static_cast<int*>(record) = number; }
  void SetData(const void* record) override { number = *static_cast<const int*>(record); }
  int number = 0;

 private:
  bool valid_;
};

TEST(ProgramDialogs, ExecuteDialogWritesDataBackUnlessCancelled) {
  struct Case {
    const char* keys;
    std::uint16_t result;
    int data;
  };
  const Case cases[] = {{"++o", cmOK, 7}, {"++c", cmCancel, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    AppFixture f;
    f.terminal.PushText(c.keys);
    int data = 5;
    EXPECT_EQ(f.app.ExecuteDialog(new TNumberDialog, &data), c.result);
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(TProgram::DeskTop()->Subviews().size(), 1u);  // only the background
  }
}

TEST(ProgramDialogs, InvalidViewIsDisposedAndTheDialogNotRun) {
  AppFixture f;
  int data = 5;
  EXPECT_EQ(f.app.ExecuteDialog(new TNumberDialog(false), &data), cmCancel);
  EXPECT_EQ(data, 5);
}

TEST(ProgramDialogs, LowMemoryCallsOutOfMemory) {
  struct TCountingApp : TApplication {
    using TApplication::TApplication;
    void OutOfMemory() override { ++count; }
    int count = 0;
  };
  MemoryTerminal terminal(80, 25);
  TCountingApp app(terminal);
  app.InitViews();
  std::size_t saved = MaxHeapSize;
  MaxHeapSize = HeapBytesInUse();  // nothing left
  TView* view = app.ValidView(new TWindow(TRect(0, 0, 20, 6), "", wnNoNumber));
  MaxHeapSize = saved;
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(app.count, 1);
  TView* valid = app.ValidView(new TWindow(TRect(0, 0, 20, 6), "", wnNoNumber));
  EXPECT_NE(valid, nullptr);
  delete valid;  // never inserted, so nobody else owns it
}

TEST(ProgramDialogs, InsertWindowAsksTheCurrentWindowToLetGo) {
  AppFixture f;
  struct TClinging : TWindow {
    TClinging() : TWindow(TRect(0, 0, 20, 6), "", wnNoNumber) { options |= ofValidate; }
    bool Valid(std::uint16_t command) override { return command != cmReleasedFocus; }
  };
  TWindow* plain = new TWindow(TRect(0, 0, 20, 6), "", wnNoNumber);
  EXPECT_EQ(f.app.InsertWindow(plain), plain);
  TProgram::DeskTop()->Insert(new TClinging);
  EXPECT_EQ(f.app.InsertWindow(new TWindow(TRect(0, 0, 20, 6), "", wnNoNumber)), nullptr);
  EXPECT_EQ(TProgram::DeskTop()->Subviews().size(), 3u);  // background, plain, clinging
}

}  // namespace
