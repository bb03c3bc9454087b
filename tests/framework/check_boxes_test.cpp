// Check boxes and radio buttons: their picture and colours, keys, clicks,
// columns, disabled items and the 16-bit record field. The cluster sits in
// a dialog at the screen's top left, its first cell at screen (2, 3).
#include "framework/controls/check_boxes.h"

#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "framework/controls/input_line.h"
#include "framework/terminal/key_codes.h"

namespace {

// Puts the given cluster in a dialog together with an input line, so that tests can also look at
// the cluster while the focus is elsewhere.
struct ClusterFixture : DialogFixture {
  explicit ClusterFixture(TCluster* aCluster) : cluster(aCluster) {
    dialog = new TDialog(TRect(0, 0, 50, 10), "");
    dialog->Insert(cluster);
    line = new TInputLine(TRect(2, 7, 20, 8), 10);
    dialog->Insert(line);
    // Moves the focus to the cluster, which was inserted first; the key tests rely on starting
    // there.
    dialog->SelectNext(false);
    TProgram::DeskTop()->Insert(dialog);
  }
  // Queues all the keys before handling any, then paints, so the screen can be checked right after
  // the call.
  void Press(const std::vector<std::uint16_t>& keys) {
    for (std::uint16_t key : keys) terminal.PushKey(key);
    Pump();
  }
  TCluster* cluster;
  TDialog* dialog;
  TInputLine* line;
};

// Three rows for three items give a single column; the items stand for bits 0, 1 and 2 from the
// top.
TCheckBoxes* ThreeBoxes() {
  return new TCheckBoxes(TRect(2, 2, 30, 5), {"~C~ase sensitive", "~W~hole words only", "~P~rompt"});
}

TEST(CheckBoxesDraw, BoxesShowTheirBitsAndTheCurrentItemIsLit) {
  ClusterFixture f(ThreeBoxes());
  std::uint16_t value = 0b101;
  f.cluster->SetData(&value);
  EXPECT_EQ(f.Text(2, 3, 20), " [X] Case sensitive ");
  EXPECT_EQ(f.Text(2, 4, 23), " [ ] Whole words only  ");
  EXPECT_EQ(f.Text(2, 5, 13), " [X] Prompt  ");
  // Grey dialog: cluster 0x30, current item 0x3F, shortcuts 0x3E.
  EXPECT_EQ(f.Attr(3, 3), 0x3F);
  // Column 7 holds the "C": a blank, the three cells of the box and another blank come before it
  // from column 2. The shortcut letter keeps its colour whether or not its item is lit.
  EXPECT_EQ(f.Attr(7, 3), 0x3E);
  EXPECT_EQ(f.Attr(8, 3), 0x3F);
  EXPECT_EQ(f.Attr(8, 4), 0x30);
  EXPECT_EQ(f.Attr(7, 4), 0x3E);
  EXPECT_EQ(f.terminal.CursorX(), 4);  // on the marker
  EXPECT_EQ(f.terminal.CursorY(), 3);
  f.Press({kbShiftTab});  // the line: no item is lit
  EXPECT_EQ(f.Attr(8, 3), 0x30);
}

TEST(CheckBoxesKeys, SpaceTogglesTheCurrentBoxAndArrowsMoveAroundTheList) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::uint16_t value;
    int sel;
  } cases[] = {
      {"Space toggles bit 0", {' '}, 0b001, 0},
      {"twice clears it", {' ', ' '}, 0b000, 0},
      {"Down then Space: bit 1", {kbDown, ' '}, 0b010, 1},
      {"Up wraps to the last box", {kbUp, ' '}, 0b100, 2},
      {"Down wraps to the first", {kbDown, kbDown, kbDown}, 0, 0},
      {"a shortcut moves and toggles", {'p'}, 0b100, 2},
      {"Alt+shortcut too", {kbAltW}, 0b010, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new cluster, with value 0 and item 0 current.
    ClusterFixture f(ThreeBoxes());
    f.Press(c.keys);
    EXPECT_EQ(f.cluster->value, c.value);
    EXPECT_EQ(f.cluster->sel, c.sel);
  }
}

TEST(CheckBoxesMouse, AClickTogglesTheBoxUnderItOnRelease) {
  ClusterFixture f(ThreeBoxes());
  // Moves the focus to the line first, so the click has to bring it back to the cluster as well as
  // toggle the box.
  f.Press({kbShiftTab});
  f.terminal.PushClick(10, 5);  // on "Prompt", from the line
  f.Pump();
  EXPECT_EQ(f.dialog->current, f.cluster);
  EXPECT_EQ(f.cluster->value, 0b100);
  // The button goes down on the first item and up on the second; neither bit may change.
  f.terminal.PushMouse(TMouseAction::Down, 10, 3, mbLeftButton);  // slid off: no toggle
  f.terminal.PushMouse(TMouseAction::Move, 10, 4, mbLeftButton);
  f.terminal.PushMouse(TMouseAction::Up, 10, 4, 0);
  f.Pump();
  EXPECT_EQ(f.cluster->value, 0b100);
}

TEST(CheckBoxesColumns, ItemsFillTheRowsThenTheNextColumn) {
  // Two rows: the first column is "Alpha"/"Be" (5 + 6 = 11 wide).
  ClusterFixture f(new TCheckBoxes(TRect(2, 2, 30, 4), {"~A~lpha", "~B~e", "~G~amma", "~D~elta"}));
  EXPECT_EQ(f.Text(2, 3, 22), " [ ] Alpha  [ ] Gamma ");
  EXPECT_EQ(f.Text(2, 4, 22), " [ ] Be     [ ] Delta ");
  // Right moves one column, which is two items with two rows: from item 0 to item 2, whose bit is
  // 0b0100.
  f.Press({kbRight, ' '});
  EXPECT_EQ(f.cluster->value, 0b0100);
  // The second column starts at 2 + 11 = 13 and its text at 18, so column 19 is inside the word.
  // Item 3 adds 0b1000 to the 0b0100 already set.
  f.terminal.PushClick(2 + 11 + 6, 4);  // "Delta"
  f.Pump();
  EXPECT_EQ(f.cluster->value, 0b1100);
}

TEST(CheckBoxesState, DisabledItemsAreSkippedAndTheirShortcutsIgnored) {
  ClusterFixture f(ThreeBoxes());
  // The first argument is a mask of items, not an index: 0b010 disables the second box only.
  f.cluster->SetButtonState(0b010, false);
  f.Press({kbDown, ' ', kbAltW});
  EXPECT_EQ(f.cluster->sel, 2);
  EXPECT_EQ(f.cluster->value, 0b100);
  EXPECT_EQ(f.Attr(8, 4), 0x38);  // cluster disabled
}

TEST(RadioButtons, TheValueIsTheIndexOfTheChosenButton) {
  ClusterFixture f(new TRadioButtons(TRect(2, 2, 20, 5), {"~O~ne", "~T~wo", "T~h~ree"}));
  EXPECT_EQ(f.Text(2, 3, 9), " (•) One ");
  // Moving is enough to choose a radio button; no Space is needed.
  f.Press({kbDown});
  EXPECT_EQ(f.cluster->value, 1);
  EXPECT_EQ(f.Text(2, 3, 9), " ( ) One ");
  EXPECT_EQ(f.Text(2, 4, 9), " (•) Two ");
  f.Press({'h'});
  EXPECT_EQ(f.cluster->value, 2);
  std::uint16_t value = 0;
  // Setting the value also moves the current item to the chosen button.
  f.cluster->SetData(&value);
  EXPECT_EQ(f.cluster->sel, 0);
  // Filled with another number so that the check fails unless GetData really writes the field.
  value = 7;
  f.cluster->GetData(&value);
  EXPECT_EQ(value, 0);
}

}  // namespace
