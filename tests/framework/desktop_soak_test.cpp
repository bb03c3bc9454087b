// Random use of the desktop's windows (clicks, drags, window commands, keyboard
// moves, new and closed windows) with the focus and layout rules checked
// after every step; the sanitizer build catches any use after free.
#include <gtest/gtest.h>

#include <random>

#include "app_fixture.h"
#include "framework/core/scroll_bar.h"
#include "framework/terminal/key_codes.h"

namespace {

// Drives the application with random input from a fixed seed, so a given build replays the same
// run and a failing step can be reached again. The test opens four windows, then each step queues
// one kind of input, pumps it and checks the rules against the desktop's state. The checks are
// fatal assertions, which leave only CheckRules itself, so the loop must look for a failure before
// it goes on.
struct SoakFixture : AppFixture {
  std::mt19937 random{20261222};

  // Both ends are included, so an index into an array of eight is Pick(0, 7).
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  void OpenWindow() {
    int x = Pick(0, 60);
    int y = Pick(0, 15);
    auto* window = new TWindow(TRect(x, y, x + Pick(16, 40), y + Pick(6, 12)), "Soak", static_cast<short>(Pick(0, 9)));
    window->options |= ofTileable;
    window->StandardScrollBar(sbVertical | sbHandleKeyboard)->SetParams(0, 0, Pick(0, 50), 5, 1);
    TProgram::DeskTop()->Insert(window);
  }

  void RandomMouse() {
    int x = Pick(0, 79);
    int y = Pick(0, 24);
    terminal.PushMouse(TMouseAction::Down, x, y, mbLeftButton);
    for (int moves = Pick(0, 3); moves > 0; --moves) {
      terminal.PushMouse(TMouseAction::Move, Pick(0, 79), Pick(0, 24), mbLeftButton);
    }
    // The release is queued along with the press, so a loop that tracks the held button finds its
    // end among these events.
    terminal.PushMouse(TMouseAction::Up, Pick(0, 79), Pick(0, 24), 0);
  }

  void RandomKeyboardDrag() {
    const std::uint16_t keys[] = {kbLeft, kbRight, kbUp, kbDown, kbHome, kbEnd, kbPgUp, kbPgDn};
    for (int steps = Pick(0, 6); steps > 0; --steps) {
      terminal.PushKey(keys[Pick(0, 7)], Pick(0, 1) ? kbLeftShift : 0);
    }
    // Enter or Esc ends the run of moves, and the keys are queued before cmResize is put, so a
    // drag started by the command has an ending to read.
    terminal.PushKey(Pick(0, 1) ? kbEnter : kbEsc);
    app.PutEvent(TEvent::Message(evCommand, cmResize));
  }

  void RandomStep() {
    const std::uint16_t commands[] = {cmNext, cmPrev, cmZoom, cmClose, cmTile, cmCascade};
    switch (Pick(0, 5)) {
      case 0:
        // The background counts as a subview, so at most eight windows are open; at that point the
        // step asks for a close instead.
        if (TProgram::DeskTop()->Subviews().size() < 9) {
          OpenWindow();
        } else {
          app.PutEvent(TEvent::Message(evCommand, cmClose));
        }
        break;
      case 1:
      case 2: RandomMouse(); break;
      case 3: RandomKeyboardDrag(); break;
      case 4: app.PutEvent(TEvent::Message(evCommand, commands[Pick(0, 5)])); break;
      default: {
        // The Alt+digit codes differ in the high byte: a pick of 2 adds 0x200 to kbAlt1 and gives
        // Alt+3.
        std::uint16_t altDigit = static_cast<std::uint16_t>(kbAlt1 + (Pick(0, 8) << 8));
        terminal.PushKey(Pick(0, 1) ? std::uint16_t{kbDown} : altDigit);
        break;
      }
    }
    Pump();
  }

  void CheckRules() {
    TDesktop* desktop = TProgram::DeskTop();
    ASSERT_EQ(desktop->Last(), desktop->background);
    TView* current = desktop->current;
    if (current != nullptr) {
      ASSERT_TRUE(desktop->Holds(current));
      ASSERT_TRUE(current->GetState(sfVisible | sfSelected | sfFocused));
      ASSERT_EQ(current, desktop->First());  // windows select to the front
    }
    int active = 0;
    for (TView* view : desktop->Subviews()) {
      if (view == desktop->background) continue;
      if (view->GetState(sfActive)) ++active;
      ASSERT_EQ(view->GetState(sfActive), view == current);
      // At least one column and one row stay on the desktop.
      TRect bounds = view->GetBounds();
      ASSERT_LT(bounds.a.x, desktop->size.x);
      ASSERT_GT(bounds.b.x, 0);
      // The top is stricter than the other sides: a window may hang off the left, right or bottom,
      // but its top line may not rise above the desktop.
      ASSERT_GE(bounds.a.y, 0);
      ASSERT_LT(bounds.a.y, desktop->size.y);
      ASSERT_GE(view->size.x, TWindow::minWinSize.x);
      ASSERT_GE(view->size.y, TWindow::minWinSize.y);
    }
    ASSERT_LE(active, 1);
    ASSERT_EQ(TView::CommandEnabled(cmClose), current != nullptr);
  }
};

TEST(DesktopSoak, RandomUseKeepsFocusAndLayoutRules) {
  SoakFixture f;
  for (int i = 0; i < 4; ++i) f.OpenWindow();
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    f.RandomStep();
    f.CheckRules();
    if (testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
