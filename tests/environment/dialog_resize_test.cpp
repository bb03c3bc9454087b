// Dialogs and menus left open while the terminal shrinks and grows again:
// each keeps its own size and place, is shown clipped from its top-left
// corner while it does not fit, and once the terminal is back at 80 x 25
// the screen is the one from before the shrink, cell for cell.
#include "environment/help_command.h"
#include "environment_fixture.h"
#include "framework/help/help_file.h"
#include "framework/terminal/key_codes.h"

namespace {

struct Size {
  int columns, rows;
};

// A help file in the current directory with a topic for the editor.
void WriteHelpFile() {
  THelpFileWriter writer;
  THelpTopic topic;
  topic.lines = {"The editor", "", "Some help on editing."};
  ASSERT_TRUE(writer.AddTopic(0, topic));
  TDosStream out(kHelpFileName, stCreate);
  ASSERT_TRUE(writer.WriteTo(out));
}

class DialogResizeTest : public EnvironmentTest {
 protected:
  /// Every cell but the clock's and the free-memory figure's, which change
  /// on their own.
  std::vector<TScreenCell> Picture() const {
    std::vector<TScreenCell> cells;
    for (int y = 0; y < terminal.Rows(); ++y)
      for (int x = 0; x < terminal.Columns(); ++x) {
        const bool gadget = (y == 0 && x >= 71) || (y == terminal.Rows() - 1 && x >= 70 && x < 79);
        cells.push_back(gadget ? TScreenCell{} : terminal.Cell(x, y));
      }
    return cells;
  }
};

TEST_F(DialogResizeTest, ShrinkingAndGrowingBackLeavesTheOpenViewAsItWas) {
  struct Opening {
    const char* name;
    std::vector<std::uint16_t> keys;
    int closingEscapes;
  };
  const Opening openings[] = {
      {"Open a file", {kbF3}, 1},
      {"Colors", {kbAltO, 'c'}, 1},
      {"Find", {kbAltS, 'f'}, 1},
      {"File menu", {kbAltF}, 2},
      {"Options menu", {kbAltO}, 2},
      {"Help window", {kbF1}, 1},
  };
  const std::vector<std::vector<Size>> shrinks = {
      {{79, 24}}, {{80, 23}}, {{60, 20}}, {{40, 12}}, {{20, 6}}, {{1, 1}},
      {{79, 24}, {70, 20}, {60, 16}, {50, 12}, {40, 10}, {30, 8}, {20, 6}},
      {{20, 6}, {79, 24}, {1, 1}, {45, 25}, {80, 10}},
  };
  for (const Opening& opening : openings) {
    for (const std::vector<Size>& shrink : shrinks) {
      SCOPED_TRACE(testing::Message() << opening.name << ", first to " << shrink[0].columns << "x"
                                      << shrink[0].rows << ", " << shrink.size() << " sizes");
      WriteHelpFile();
      Start({WriteFile("HALF.SCH", kHalfAdder)});
      for (std::uint16_t key : opening.keys) terminal.PushKey(key);
      std::vector<TScreenCell> before;
      terminal.Then([&] { before = Picture(); });
      // One size a step: the program sees each before the next comes.
      for (const Size& size : shrink) terminal.Then([&, size] { terminal.Resize(size.columns, size.rows); });
      terminal.Then([&] { terminal.Resize(80, 25); });
      terminal.Then([&] {
        EXPECT_TRUE(Picture() == before) << Screen();
        for (int n = 0; n < opening.closingEscapes; ++n) terminal.PushKey(kbEsc);
      });
      Pump();
      EXPECT_TRUE(terminal.StepsDone());
      EXPECT_EQ(TopWindow(), nullptr) << "the opened view closed";
      app.reset();
    }
  }
}

// While it does not fit, a dialog is clipped, not squeezed: its top-left
// corner stays on screen and its controls keep their places in it.
TEST_F(DialogResizeTest, ADialogThatDoesNotFitIsClippedFromItsTopLeftCorner) {
  Start({WriteFile("HALF.SCH", kHalfAdder)});
  terminal.PushKey(kbF3);
  TPoint size;
  terminal.Then([&] {
    size = TopWindow()->size;
    terminal.Resize(30, 10);
  });
  terminal.Then([&] {
    TWindow* dialog = TopWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size, size);
    EXPECT_EQ(dialog->origin, (TPoint{0, 0}));
    EXPECT_EQ(Row(1).rfind("╔═[", 0), 0u) << Screen();  // its frame's corner and close box
    terminal.PushKey(kbEsc);
  });
  Pump();
  EXPECT_TRUE(terminal.StepsDone());
}

TEST_F(DialogResizeTest, ADialogOpenedOnATooSmallScreenShowsItsTopLeftCorner) {
  terminal.Resize(30, 10);
  Start({WriteFile("HALF.SCH", kHalfAdder)});
  terminal.PushKey(kbF3);
  terminal.Then([&] {
    ASSERT_NE(TopWindow(), nullptr);
    EXPECT_EQ(TopWindow()->origin, (TPoint{0, 0}));  // centring would put it at (-9, -5)
    EXPECT_EQ(Row(1).rfind("╔═[", 0), 0u) << Screen();
    terminal.PushKey(kbEsc);
  });
  Pump();
  EXPECT_TRUE(terminal.StepsDone());
}

}  // namespace
