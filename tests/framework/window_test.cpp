// Windows and their frames: moving and resizing by mouse and by keys,
// zooming, the close box, selection by number, the commands a selected
// window enables and the frame's looks.
#include "framework/core/window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app_fixture.h"
#include "framework/core/frame.h"
#include "framework/terminal/key_codes.h"

namespace {

// One window at desktop (10,5)-(40,15), that is screen (10,6)-(40,16).
struct WindowFixture : AppFixture {
  WindowFixture() { window = AddWindow(TRect(10, 5, 40, 15), "W", 1); }
  TWindow* window;
};

TEST(WindowMouse, DraggingTheTitleBarMovesTheWindowWithinTheDesktop) {
  struct Case {
    TPoint to;
    TRect bounds;
  };
  const Case cases[] = {
      {{25, 8}, TRect(15, 7, 45, 17)},
      {{20, 0}, TRect(10, 0, 40, 10)},   // not above the desktop's top
      {{90, 6}, TRect(79, 5, 109, 15)},  // one column stays inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
    WindowFixture f;
    f.Drag(20, 6, c.to.x, c.to.y);
    EXPECT_EQ(f.window->GetBounds(), c.bounds);
    EXPECT_FALSE(f.window->GetState(sfDragging));
  }
}

TEST(WindowMouse, DraggingTheLowerRightCornerResizesWithinTheLimits) {
  struct Case {
    TPoint to;
    TPoint size;
  };
  const Case cases[] = {
      {{49, 19}, {40, 14}},
      {{12, 8}, {16, 6}},     // the smallest window
      {{200, 100}, {80, 23}}, // the desktop's size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
    WindowFixture f;
    f.Drag(39, 15, c.to.x, c.to.y);
    EXPECT_EQ(f.window->origin, (TPoint{10, 5}));
    EXPECT_EQ(f.window->size, c.size);
  }
}

// Keeps the screen's row 6 each time the program waits for input.
class TRowWatcher : public MemoryTerminal {
 public:
  TRowWatcher() : MemoryTerminal(80, 25) {}
  bool ReadInput(TTerminalInput& input, int timeoutMs) override {
    rows.push_back(Cp866ToUtf8(RowText(6).substr(0, 42)));
    return MemoryTerminal::ReadInput(input, timeoutMs);
  }
  std::vector<std::string> rows;
};

TEST(WindowMouse, TheMoveIsShownWhileDraggingInTheDraggingLook) {
  TRowWatcher terminal;
  AppFixture f(terminal);
  TWindow* window = f.AddWindow(TRect(10, 5, 40, 15), "W", 1);
  f.Drag(20, 6, 22, 6);
  EXPECT_EQ(window->origin, (TPoint{12, 5}));
  // Before the release came the window was drawn at its new place, with
  // single lines and without its boxes.
  const std::string dragged = "░░░░░░░░░░░░┌──────────── W ───────1─────┐";
  EXPECT_NE(std::find(terminal.rows.begin(), terminal.rows.end(), dragged), terminal.rows.end());
  EXPECT_EQ(terminal.rows.back(), "░░░░░░░░░░░░╔═[■]════════ W ═══════1═[↑]═╗");
}

TEST(WindowMouse, CloseBoxClosesWhenReleasedOverIt) {
  WindowFixture f;
  f.Drag(13, 6, 20, 6);  // slid off the box: nothing happens
  EXPECT_TRUE(TProgram::DeskTop()->Holds(f.window));
  f.terminal.PushClick(13, 6);
  f.Pump();
  EXPECT_EQ(TProgram::DeskTop()->Subviews().size(), 1u);  // only the background
}

TEST(WindowMouse, FirstClickOnABackWindowOnlySelectsIt) {
  WindowFixture f;
  TWindow* front = f.AddWindow(TRect(50, 5, 75, 15), "F", 2);
  f.terminal.PushClick(13, 6);  // the back window's close box position
  f.Pump();
  EXPECT_TRUE(TProgram::DeskTop()->Holds(f.window));
  EXPECT_EQ(TProgram::DeskTop()->current, f.window);
  EXPECT_EQ(TProgram::DeskTop()->First(), f.window);
  EXPECT_FALSE(front->GetState(sfActive));
}

TEST(WindowMouse, ZoomBoxAndDoubleClickToggleZoom) {
  WindowFixture f;
  f.terminal.PushClick(36, 6);  // zoom box: 5..3 columns from the right edge
  f.Pump();
  EXPECT_EQ(f.window->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(f.Text(75, 1, 3), "[↕]");
  f.terminal.PushClick(40, 1);  // double click on the title bar
  f.terminal.PushClick(40, 1);
  f.Pump();
  EXPECT_EQ(f.window->GetBounds(), TRect(10, 5, 40, 15));
  EXPECT_EQ(f.Text(35, 6, 3), "[↑]");
}

TEST(WindowKeys, ResizeCommandMovesWithArrowsAndGrowsWithShiftArrows) {
  WindowFixture f;
  f.app.PutEvent(TEvent::Message(evCommand, cmResize));
  f.terminal.PushKey(kbRight);
  f.terminal.PushKey(kbRight);
  f.terminal.PushKey(kbDown);
  f.terminal.PushKey(kbRight, kbLeftShift);
  f.terminal.PushKey(kbUp, kbRightShift);
  f.terminal.PushKey(kbEnter);
  f.Pump();
  EXPECT_EQ(f.window->GetBounds(), TRect(12, 6, 43, 15));
}

TEST(WindowKeys, EscapeRestoresTheBoundsBeforeTheResize) {
  WindowFixture f;
  f.app.PutEvent(TEvent::Message(evCommand, cmResize));
  f.terminal.PushKey(kbLeft);
  f.terminal.PushKey(kbDown, kbLeftShift);
  f.terminal.PushKey(kbEsc);
  f.terminal.PushKey('x');  // after the drag: not part of it
  f.Pump();
  EXPECT_EQ(f.window->GetBounds(), TRect(10, 5, 40, 15));
}

TEST(WindowKeys, WindowWithoutGrowOnlyMoves) {
  WindowFixture f;
  f.window->flags = wfMove;
  f.app.PutEvent(TEvent::Message(evCommand, cmResize));
  f.terminal.PushKey(kbRight, kbLeftShift);  // no growing
  f.terminal.PushKey(kbLeft);
  f.terminal.PushKey(kbEnter);
  f.Pump();
  EXPECT_EQ(f.window->GetBounds(), TRect(9, 5, 39, 15));
}

TEST(WindowSelection, AltDigitSelectsTheWindowWithThatNumber) {
  WindowFixture f;  // window 1
  TWindow* two = f.AddWindow(TRect(0, 0, 20, 8), "Two", 2);
  TEvent alt1 = TEvent::Key(kbAlt1);
  f.app.HandleEvent(alt1);
  EXPECT_EQ(alt1.what, evNothing);
  EXPECT_EQ(TProgram::DeskTop()->current, f.window);
  EXPECT_EQ(TProgram::DeskTop()->First(), f.window);
  EXPECT_FALSE(two->GetState(sfActive));
  TEvent alt3 = TEvent::Key(kbAlt3);  // no such window: the key stays
  f.app.HandleEvent(alt3);
  EXPECT_EQ(alt3.what, evKeyDown);
}

TEST(WindowCommands, TheSelectedWindowEnablesItsCommands) {
  AppFixture f;
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  TWindow* window = f.AddWindow(TRect(0, 0, 20, 8), "");
  for (std::uint16_t command : {cmClose, cmZoom, cmResize, cmNext, cmPrev}) {
    EXPECT_TRUE(TView::CommandEnabled(command)) << command;
  }
  window->Close();
  f.Pump();
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));
  auto* fixed = new TWindow(TRect(0, 0, 20, 8), "", wnNoNumber);
  fixed->flags = wfMove;
  TProgram::DeskTop()->Insert(fixed);
  EXPECT_TRUE(fixed->GetState(sfSelected));
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmResize));
}

TEST(WindowFrame, NumberAndPalettesShowInTheFrame) {
  AppFixture f;
  TWindow* cyan = f.AddWindow(TRect(0, 0, 30, 6), "Cyan", 3);
  cyan->palette = wpCyanWindow;
  // Number three columns left of the zoom box; title centred.
  EXPECT_EQ(f.Text(0, 1, 30), "╔═[■]═══════ Cyan ═════3═[↑]═╗");
  EXPECT_EQ(f.Attr(0, 1), 0x3F);   // cyan window, active frame
  EXPECT_EQ(f.Attr(5, 3), 0x3F);   // the interior takes the frame colour
  EXPECT_EQ(f.Text(28, 6, 2), "─┘");  // the resize corner
  EXPECT_EQ(f.Attr(28, 6), 0x3A);     // in the icon colour
  cyan->palette = wpGrayWindow;
  cyan->SetState(sfActive, false);
  EXPECT_EQ(f.Text(0, 1, 30), "┌─────────── Cyan ─────3─────┐");
  EXPECT_EQ(f.Attr(0, 1), 0x70);   // grey window, passive frame
}

}  // namespace
