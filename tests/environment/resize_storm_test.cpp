// Hundreds of terminal size changes, down to 20 x 6 and below, while a
// dialog, a menu or the run screen is open: nothing breaks, and once the
// size settles the screen is whole and the program answers keys.
#include "environment_fixture.h"

namespace {

class ResizeStormTest : public EnvironmentTest {
 protected:
  /// Three hundred sizes, from 1 x 1 to 200 x 70, the smallest layouts often.
  void QueueStorm() {
    for (int step = 0; step < 300; ++step) {
      int columns = step % 5 == 0 ? 20 : 1 + (step * 37) % 200;
      int rows = step % 5 == 0 ? 6 : 1 + (step * 11) % 70;
      terminal.Resize(columns, rows);
    }
    terminal.Resize(20, 6);
    terminal.Resize(80, 25);
  }
  void ExpectWholeScreen() {
    EXPECT_EQ(Row(0).rfind("  File  Edit  Search  Windows  Options  Help", 0), 0u) << Screen();
    EXPECT_EQ(Row(24).rfind(" F1 Help", 0), 0u) << Screen();
    EXPECT_TRUE(ScreenHas("(A B) OR (T)")) << Screen();
  }
};

TEST_F(ResizeStormTest, WithADialogAMenuAndTheRunScreenOpen) {
  struct Case {
    const char* name;
    std::uint16_t openingKey;
    int closingEscapes;
  };
  const Case cases[] = {
      {"Open dialog", kbF3, 1},
      {"File menu", kbAltF, 2},
      {"run screen", kbCtrlF9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start({WriteFile("HALF.SCH", kHalfAdder)});
    terminal.PushKey(c.openingKey);
    // The storm comes once the opened view waits for input.
    terminal.Then([&] {
      QueueStorm();
      for (int n = 0; n < c.closingEscapes; ++n) terminal.PushKey(kbEsc);
    });
    Pump();
    EXPECT_TRUE(terminal.StepsDone());
    EXPECT_EQ(TopWindow(), nullptr) << "the opened view closed";
    ExpectWholeScreen();
    // Still answering: a typed line lands in the editor.
    terminal.PushText("typed");
    Pump();
    EXPECT_TRUE(ScreenHas("typedSCHEME")) << Screen();
    app.reset();
  }
}

}  // namespace
