// Dialogs: focus order, the keys that end them, shortcuts, clicks, the
// default button, record layout, moving and palettes. Most cases use a
// Find-like dialog 38 x 12 centred on the 80 x 23 desktop, so its origin is
// screen (21, 6).
#include "framework/dialogs/dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "dialog_fixture.h"
#include "framework/controls/button.h"
#include "framework/controls/check_boxes.h"
#include "framework/controls/history.h"
#include "framework/controls/input_line.h"
#include "framework/controls/label.h"
#include "framework/controls/static_text.h"
#include "framework/terminal/key_codes.h"

namespace {

// Drives dialogs with scripted keys and clicks and checks the focus, the ending command, the
// screen and the data record. MakeFindDialog builds the dialog most tests share. A test either
// inserts it on the desktop and pumps input, which leaves it open for inspection, or runs it
// modally to get the command that ended it. The record structs give the layout that the dialogs'
// data must match byte for byte.
struct FindRecord {
  char find[81];
  std::uint16_t options;
};

// The two texts take 162 bytes, an even number, so here the options word follows at once and the
// struct is 164 bytes long.
struct ReplaceRecord {
  char find[81];
  char replace[81];
  std::uint16_t options;
};

// These pointers own nothing: the controls belong to the dialog. DialogFixture::Run deletes the
// dialog, so none of them may be used after it.
struct FindDialog {
  TDialog* dialog;
  TInputLine* input;
  TLabel* label;
  TCheckBoxes* boxes;
  TButton* ok;
  TButton* cancel;
};

// The order of the Insert calls is the Tab order and also the order of the fields in the record,
// so moving a control changes both. The input line is made first because the label and the history
// button need it as their link.
FindDialog MakeFindDialog() {
  FindDialog f{};
  f.dialog = new TDialog(TRect(0, 0, 38, 12), "Find");
  // Only the size of the rectangle counts here: centring puts the dialog at column (80 - 38) / 2 =
  // 21 and desktop row (23 - 12) / 2 = 5, which is screen row 6.
  f.dialog->options |= ofCentered;
  f.input = new TInputLine(TRect(3, 3, 32, 4), 80);
  f.dialog->Insert(f.input);
  f.label = new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", f.input);
  f.dialog->Insert(f.label);
  f.dialog->Insert(new THistory(TRect(32, 3, 35, 4), f.input, 10));
  f.boxes = new TCheckBoxes(TRect(3, 5, 35, 7), {"~C~ase sensitive", "~W~hole words only"});
  f.dialog->Insert(f.boxes);
  f.ok = new TButton(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault);
  f.dialog->Insert(f.ok);
  f.cancel = new TButton(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal);
  f.dialog->Insert(f.cancel);
  // Leaves the input line as the current control, which the key scripts below take as their
  // starting point.
  f.dialog->SelectNext(false);
  return f;
}

TEST(DialogFocus, StartsOnTheFirstControlAndTabFollowsInsertionOrder) {
  DialogFixture fx;
  FindDialog f = MakeFindDialog();
  TProgram::DeskTop()->Insert(f.dialog);
  EXPECT_EQ(f.dialog->current, f.input);
  // Labels and history buttons are passed over; both ends wrap around.
  struct Step {
    std::uint16_t key;
    TView* focused;
  } steps[] = {{kbTab, f.boxes},       {kbTab, f.ok},          {kbTab, f.cancel},
               {kbTab, f.input},       {kbShiftTab, f.cancel}, {kbShiftTab, f.ok}};
  for (const Step& step : steps) {
    fx.terminal.PushKey(step.key);
    fx.Pump();
    EXPECT_EQ(f.dialog->current, step.focused);
    EXPECT_TRUE(step.focused->GetState(sfFocused));
  }
}

TEST(DialogEnd, KeysEndTheModalRunWithTheCommandOfTheButtonTheyPress) {
  // Three Tabs from the input line pass the boxes and OK and reach Cancel; a fourth returns to the
  // line. A plain k counts as a shortcut only when the focused control has no use for it: the
  // check boxes let it pass, but the line takes it as text, so the dialog stays open and the
  // fixture ends the run with cmTimedOut.
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::uint16_t result;
  } cases[] = {
      {"Esc cancels", {kbEsc}, cmCancel},
      {"Enter in the line presses the default", {kbEnter}, cmOK},
      {"a focused button takes Enter over", {kbTab, kbTab, kbTab, kbEnter}, cmCancel},
      {"Enter goes back to the default", {kbTab, kbTab, kbTab, kbTab, kbEnter}, cmOK},
      {"Space presses the focused button", {kbTab, kbTab, kbTab, ' '}, cmCancel},
      {"Alt+shortcut from the input line", {kbAltK}, cmOK},
      {"plain shortcut the focused control lets pass", {kbTab, 'k'}, cmOK},
      {"plain shortcut typed into the line", {'k'}, cmTimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new application for each case, so focus and leftover input cannot carry over to the next.
    DialogFixture fx;
    FindDialog f = MakeFindDialog();
    for (std::uint16_t key : c.keys) fx.terminal.PushKey(key);
    EXPECT_EQ(fx.Run(f.dialog), c.result);
  }
}

TEST(DialogShortcuts, LabelsFocusTheirLinkAndClusterShortcutsPressTheItem) {
  DialogFixture fx;
  FindDialog f = MakeFindDialog();
  TProgram::DeskTop()->Insert(f.dialog);
  // One key does two things: it moves the focus to the boxes and toggles the second one, which is
  // bit 1 of the value.
  fx.terminal.PushKey(kbAltW);
  fx.Pump();
  EXPECT_EQ(f.dialog->current, f.boxes);
  EXPECT_EQ(f.boxes->value, 0b10);
  fx.terminal.PushKey('c');  // the focused cluster takes its own plain letters
  fx.Pump();
  EXPECT_EQ(f.boxes->value, 0b11);
  fx.terminal.PushKey(kbAltT);
  fx.Pump();
  EXPECT_EQ(f.dialog->current, f.input);
  fx.terminal.PushKey('c');  // the line takes letters: typed, no box changes
  fx.Pump();
  EXPECT_EQ(f.input->data, "c");
  EXPECT_EQ(f.boxes->value, 0b11);
}

TEST(DialogMouse, AClickFocusesAControlAndAClickOnALabelFocusesItsLink) {
  DialogFixture fx;
  FindDialog f = MakeFindDialog();
  TProgram::DeskTop()->Insert(f.dialog);
  // Less the origin (21, 6) this is (29, 9), inside Cancel's rectangle. The dialog is not modal,
  // so pressing Cancel does not end it and the later clicks still find it.
  fx.terminal.PushClick(50, 15);  // on Cancel
  fx.Pump();
  EXPECT_EQ(f.dialog->current, f.cancel);
  fx.terminal.PushClick(26, 12);  // the second check box
  fx.Pump();
  EXPECT_EQ(f.dialog->current, f.boxes);
  EXPECT_EQ(f.boxes->value, 0b10);
  fx.terminal.PushClick(25, 8);  // the label
  fx.Pump();
  EXPECT_EQ(f.dialog->current, f.input);
}

TEST(DialogDefaultButton, LooksDefaultUntilAnotherButtonHasTheFocus) {
  DialogFixture fx;
  FindDialog f = MakeFindDialog();
  TProgram::DeskTop()->Insert(f.dialog);
  // OK's title starts 3 columns into its face (9 wide, "OK" centred) at
  // screen (35, 15), so O is at 38 and K at 39; Cancel's C is at 48.
  // Grey dialog: button normal 0x20, default 0x2B, focused 0x2F,
  // shortcut 0x2E.
  EXPECT_EQ(fx.Text(35, 15, 10), "   OK    ▄");
  EXPECT_EQ(fx.Attr(38, 15), 0x2B);
  EXPECT_EQ(fx.Attr(39, 15), 0x2E);
  EXPECT_EQ(fx.Attr(48, 15), 0x20);
  fx.terminal.PushKey(kbShiftTab);  // Cancel
  fx.Pump();
  // OK loses its default look while Cancel has the focus, since Enter would now press Cancel.
  EXPECT_EQ(fx.Attr(38, 15), 0x20);
  EXPECT_EQ(fx.Attr(48, 15), 0x2F);
  fx.terminal.PushKey(kbTab);  // the input line again
  fx.Pump();
  EXPECT_EQ(fx.Attr(38, 15), 0x2B);
  EXPECT_EQ(fx.Attr(48, 15), 0x20);
}

TEST(DialogDefaultButton, ADisabledCommandDisablesItsButtonUntilItIsEnabled) {
  DialogFixture fx;
  TView::DisableCommand(cmOK);
  FindDialog f = MakeFindDialog();
  // Neither key may press the disabled button. If one did, the run would end with cmOK before the
  // steps below, and their checks would be skipped.
  fx.terminal.PushKey(kbEnter);
  fx.terminal.PushKey(kbAltK);
  fx.Then([&] {
    EXPECT_EQ(fx.Attr(38, 15), 0x78);  // button disabled
    TView::EnableCommand(cmOK);
  });
  // A separate step, because it runs on a later pass of the modal loop, after the button has had a
  // chance to take up the change. Checking the colour in the step that enables the command would
  // be too early.
  fx.Then([&] {
    EXPECT_EQ(fx.Attr(38, 15), 0x2B);
    fx.terminal.PushKey(kbEnter);
  });
  EXPECT_EQ(fx.Run(f.dialog), cmOK);
}

TEST(DialogData, RecordFieldsLieWhereACppStructPutsThem) {
  DialogFixture fx;
  FindDialog f = MakeFindDialog();
  // The text takes 81 bytes; the options word is aligned, at 82.
  EXPECT_EQ(offsetof(FindRecord, options), 82u);
  // 82 bytes up to the options word plus 2 for the word make 84, so the label, the history button
  // and the push buttons add nothing to the record.
  EXPECT_EQ(f.dialog->DataSize(), sizeof(FindRecord));
  FindRecord record{};
  std::strcpy(record.find, "old");
  record.options = 0b10;
  // The line opens with its text selected, so typing replaces it.
  fx.terminal.PushText("new");
  // The second box is already set from the record, so toggling the first turns 0b10 into 0b11.
  fx.terminal.PushKey(kbAltC);
  fx.terminal.PushKey(kbEnter);
  EXPECT_EQ(fx.app.ExecuteDialog(f.dialog, &record), cmOK);
  EXPECT_STREQ(record.find, "new");
  EXPECT_EQ(record.options, 0b11);
}

TEST(DialogData, TwoLinesAndBoxesRoundTripThroughTheirFields) {
  DialogFixture fx;
  auto* dialog = new TDialog(TRect(0, 0, 40, 16), "Replace");
  auto* find = new TInputLine(TRect(3, 3, 34, 4), 80);
  dialog->Insert(find);
  dialog->Insert(new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", find));
  auto* replace = new TInputLine(TRect(3, 6, 34, 7), 80);
  dialog->Insert(replace);
  auto* boxes = new TCheckBoxes(TRect(3, 8, 37, 12), {"~C~ase", "~W~hole", "~P~rompt", "~R~eplace all"});
  dialog->Insert(boxes);
  dialog->Insert(new TButton(TRect(17, 13, 27, 15), "O~K~", cmOK, bfDefault));
  EXPECT_EQ(dialog->DataSize(), sizeof(ReplaceRecord));
  ReplaceRecord in{};
  std::strcpy(in.find, "from");
  std::strcpy(in.replace, "to");
  in.options = 0b1010;
  dialog->SetData(&in);
  EXPECT_EQ(find->data, "from");
  EXPECT_EQ(replace->data, "to");
  EXPECT_EQ(boxes->value, 0b1010);
  ReplaceRecord out;
  // Filled with a byte that is not zero, so the comparisons over 81 bytes pass only if GetData
  // writes the whole of each text field, not just the characters and one NUL.
  std::memset(&out, 0x55, sizeof(out));
  dialog->GetData(&out);
  EXPECT_EQ(std::memcmp(out.find, in.find, sizeof(in.find)), 0);  // NUL padded
  EXPECT_EQ(std::memcmp(out.replace, in.replace, sizeof(in.replace)), 0);
  EXPECT_EQ(out.options, 0b1010);
  // The dialog was never inserted anywhere, so the test has to delete it.
  delete dialog;
}

TEST(DialogFrame, DraggingTheTopLineMovesTheDialog) {
  DialogFixture fx;
  FindDialog f = MakeFindDialog();
  TProgram::DeskTop()->Insert(f.dialog);
  fx.terminal.PushMouse(TMouseAction::Down, 30, 6, mbLeftButton);
  fx.terminal.PushMouse(TMouseAction::Move, 35, 8, mbLeftButton);
  fx.terminal.PushMouse(TMouseAction::Up, 35, 8, 0);
  fx.Pump();
  // The mouse moves by (5, 2), and so does the origin. It is counted from the desktop, not the
  // screen: row 5 becomes 7, where the screen shows 6 and then 8.
  EXPECT_EQ(f.dialog->origin, (TPoint{26, 7}));
  EXPECT_EQ(f.dialog->size, (TPoint{38, 12}));
}

TEST(DialogPalette, EachDialogPaletteColoursFrameAndText) {
  struct Case {
    short palette;
    std::uint8_t frame;
    std::uint8_t text;
  } cases[] = {{dpGrayDialog, 0x7F, 0x70}, {dpBlueDialog, 0x1F, 0x1E}, {dpCyanDialog, 0x3F, 0x3E}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.palette);
    DialogFixture fx;
    auto* dialog = new TDialog(TRect(0, 0, 20, 5), "");
    // Set before the dialog is inserted, so its first painting already uses these colours.
    dialog->palette = c.palette;
    dialog->Insert(new TStaticText(TRect(1, 1, 19, 2), "Hi"));
    TProgram::DeskTop()->Insert(dialog);
    // This dialog is not centred, so its corner is at the desktop's own, one row below the top of
    // the screen; the text at (1, 1) therefore shows at (1, 2).
    EXPECT_EQ(fx.Attr(0, 1), c.frame);  // active frame
    EXPECT_EQ(fx.Attr(1, 2), c.text);
  }
}

}  // namespace
