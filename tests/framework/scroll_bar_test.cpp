// Scroll bars: the thumb's place, clicks on arrows and pages (repeating
// while held), dragging the thumb, keys, and the change broadcast.
#include "framework/core/scroll_bar.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "framework/terminal/key_codes.h"

namespace {

// Counts the value changes its window hears of.
class TChangeCounter : public TView {
 public:
  TChangeCounter() : TView(TRect(0, 0, 1, 1)) { eventMask = evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.message.command == cmScrollBarChanged) ++changes;
  }
  int changes = 0;
};

// A window at desktop (0,0)-(30,12) with a vertical bar on its right edge:
// screen column 29, rows 2..11 (ten cells).
struct BarFixture : AppFixture {
  BarFixture() {
    window = AddWindow(TRect(0, 0, 30, 12), "");
    counter = new TChangeCounter;
    window->Insert(counter);
    bar = window->StandardScrollBar(sbVertical | sbHandleKeyboard);
    bar->SetParams(0, 0, 100, 10, 1);
  }
  std::string Column() {
    std::string cells;
    for (int y = 2; y < 12; ++y) cells += Text(29, y, 1);
    return cells;
  }
  TWindow* window;
  TChangeCounter* counter;
  TScrollBar* bar;
};

TEST(ScrollBarDraw, ThumbMovesAlongTheTrackWithTheValue) {
  struct Case {
    int value;
    const char* column;
  };
  // Seven track cells between the arrows' neighbours: position
  // (value * 7 + 50) / 100 + 1.
  const Case cases[] = {
      {0, "▲■▒▒▒▒▒▒▒▼"}, {50, "▲▒▒▒▒■▒▒▒▼"}, {100, "▲▒▒▒▒▒▒▒■▼"}, {-5, "▲■▒▒▒▒▒▒▒▼"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    BarFixture f;
    f.bar->SetValue(c.value);
    EXPECT_EQ(f.Column(), c.column);
  }
  BarFixture f;
  EXPECT_EQ(f.Attr(29, 3), 0x31);  // blue window's scroll bar page entry
  f.bar->SetRange(0, 0);
  EXPECT_EQ(f.Column(), "▲▓▓▓▓▓▓▓▓▼");
}

TEST(ScrollBarMouse, ArrowsAndPagesStepByTheirSteps) {
  struct Case {
    int start;
    int row;
    int value;
  };
  const Case cases[] = {
      {50, 11, 51},  // down arrow
      {50, 2, 49},   // up arrow
      {50, 10, 60},  // page below the thumb
      {50, 3, 40},   // page above it
      {0, 2, 0},     // up arrow at the top: stays
      {95, 10, 100}, // a page past the end stops at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " row " << c.row);
    BarFixture f;
    f.bar->SetValue(c.start);
    f.counter->changes = 0;
    f.terminal.PushClick(29, c.row);
    f.Pump();
    EXPECT_EQ(f.bar->value, c.value);
    EXPECT_EQ(f.counter->changes, c.value == c.start ? 0 : 1);
  }
}

// Releases the held button after `polls` waits for input that came empty.
class TReleasingTerminal : public MemoryTerminal {
 public:
  explicit TReleasingTerminal(int polls) : MemoryTerminal(80, 25), polls_(polls) {}
  bool ReadInput(TTerminalInput& input, int timeoutMs) override {
    if (PendingInputs() == 0 && polls_ >= 0 && polls_-- == 0) PushMouse(TMouseAction::Up, 29, 11, 0);
    return MemoryTerminal::ReadInput(input, timeoutMs);
  }

 private:
  int polls_;
};

TEST(ScrollBarMouse, HeldArrowRepeats) {
  TReleasingTerminal terminal(3);
  AppFixture f(terminal);
  TWindow* window = f.AddWindow(TRect(0, 0, 30, 12), "");
  TScrollBar* bar = window->StandardScrollBar(sbVertical);
  bar->SetParams(0, 0, 100, 10, 1);
  terminal.PushMouse(TMouseAction::Down, 29, 11, mbLeftButton);
  f.Pump();
  // One step for the press and one for each of the three auto-repeats.
  EXPECT_EQ(bar->value, 4);
}

TEST(ScrollBarMouse, DraggingTheThumbSetsTheValueAtTheRelease) {
  struct Case {
    int toRow;
    int value;
  };
  // Thumb position p (1..8) gives ((p - 1) * 100 + 3) / 7.
  const Case cases[] = {{10, 100}, {7, 57}, {2, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toRow);
    BarFixture f;
    f.Drag(29, 3, 29, c.toRow);
    EXPECT_EQ(f.bar->value, c.value);
  }
  BarFixture f;
  f.Drag(29, 3, 5, 7);  // released far off the bar: no change
  EXPECT_EQ(f.bar->value, 0);
  EXPECT_EQ(f.Column(), "▲■▒▒▒▒▒▒▒▼");
}

TEST(ScrollBarKeys, KeyboardBarsFollowTheirKeys) {
  struct Case {
    std::uint16_t key;
    int value;
  };
  const Case cases[] = {
      {kbDown, 51}, {kbUp, 49}, {kbPgDn, 60}, {kbPgUp, 40}, {kbCtrlPgDn, 100}, {kbCtrlPgUp, 0},
      {kbCtrlX, 51},  // the control-key arrow
      {kbLeft, 50},   // not a vertical bar's key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    BarFixture f;
    f.bar->SetValue(50);
    f.terminal.PushKey(c.key);
    f.Pump();
    EXPECT_EQ(f.bar->value, c.value);
  }
}

TEST(ScrollBarKeys, HorizontalBarTakesLeftRightHomeEnd) {
  AppFixture f;
  TWindow* window = f.AddWindow(TRect(0, 0, 30, 12), "");
  TScrollBar* bar = window->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  EXPECT_EQ(bar->GetBounds(), TRect(2, 11, 28, 12));
  bar->SetParams(5, 0, 10, 3, 1);
  f.terminal.PushKey(kbRight);
  f.terminal.PushKey(kbCtrlLeft);
  f.Pump();
  EXPECT_EQ(bar->value, 3);
  f.terminal.PushKey(kbEnd);
  f.Pump();
  EXPECT_EQ(bar->value, 10);
  EXPECT_EQ(f.Text(2, 12, 3), "◄▒▒");
  EXPECT_EQ(f.Text(26, 12, 2), "■►");
}

TEST(ScrollBarMouse, WheelScrollsThreeSteps) {
  BarFixture f;
  f.bar->SetValue(50);
  f.terminal.PushMouse(TMouseAction::WheelDown, 29, 5, 0);
  f.Pump();
  EXPECT_EQ(f.bar->value, 53);
}

}  // namespace
