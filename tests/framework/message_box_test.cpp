// Message boxes: titles by kind, the buttons and their order, what each key
// returns, %s formatting, and placement centred or in a given rectangle.
// The desktop is 80 x 23 from screen row 1, so a default 40 x 9 box lies at
// desktop (20, 7), screen (20, 8); its text starts at screen (23, 10) and
// its buttons are on screen row 14.
#include "framework/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "framework/terminal/key_codes.h"

namespace {

TEST(MessageBoxLook, TheKindGivesTheTitleAndTheFlagsTheCentredButtons) {
  // The title is centred in the top line with a blank either side: at
  // 20 + (40 - length) / 2 - 1. Buttons are 10 wide and 2 apart, centred
  // in the 40 columns: one starts at 20 + 15, two at 20 + 9, three at 20 + 3.
  struct Case {
    std::uint16_t flags;
    const char* title;
    int titleAt;
    int buttonsAt;
    int buttonsWidth;
    std::string buttons;
  } cases[] = {
      {mfError | mfOKButton, " Error ", 36, 35, 10, "   OK    ▄"},
      {mfInformation | mfYesNoCancel, " Information ", 33, 23, 34,
       std::string("   Yes   ▄") + "  " + "   No    ▄" + "  " + " Cancel  ▄"},
      {mfWarning | mfOKCancel, " Warning ", 35, 29, 22,
       std::string("   OK    ▄") + "  " + " Cancel  ▄"},
      {mfConfirmation | mfYesButton | mfNoButton, " Confirm ", 35, 29, 22,
       std::string("   Yes   ▄") + "  " + "   No    ▄"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    DialogFixture fx;
    fx.Then([&] {
      EXPECT_EQ(fx.Text(c.titleAt, 8, static_cast<int>(std::string_view(c.title).size())), c.title);
      EXPECT_EQ(fx.Text(20, 8, 1), "╔");
      EXPECT_EQ(fx.Text(59, 16, 1), "╝");
      EXPECT_EQ(fx.Text(23, 10, 5), "Hello");
      EXPECT_EQ(fx.Text(c.buttonsAt, 14, c.buttonsWidth), c.buttons);
    });
    EXPECT_EQ(MessageBox("Hello", c.flags), cmTimedOut);
  }
}

TEST(MessageBoxResult, KeysReturnTheCommandOfTheButtonTheyPress) {
  struct Case {
    const char* name;
    std::uint16_t flags;
    std::vector<std::uint16_t> keys;
    std::uint16_t result;
  } cases[] = {
      {"Enter presses the first button", mfYesNoCancel, {kbEnter}, cmYes},
      {"Esc cancels", mfYesNoCancel, {kbEsc}, cmCancel},
      {"Esc cancels without a Cancel button", mfOKButton, {kbEsc}, cmCancel},
      {"a plain shortcut", mfYesNoCancel, {'n'}, cmNo},
      {"an Alt shortcut", mfYesNoCancel, {kbAltY}, cmYes},
      {"Tab to the next button", mfYesNoCancel, {kbTab, kbEnter}, cmNo},
      {"Shift+Tab wraps to the last", mfYesNoCancel, {kbShiftTab, ' '}, cmCancel},
      {"OK", mfOKCancel, {'k'}, cmOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogFixture fx;
    for (std::uint16_t key : c.keys) fx.terminal.PushKey(key);
    EXPECT_EQ(MessageBox("Question?", static_cast<std::uint16_t>(mfInformation | c.flags)),
              c.result);
  }
}

TEST(MessageBoxResult, AClickOnAButtonReturnsItsCommand) {
  DialogFixture fx;
  fx.terminal.PushClick(38, 14);  // the middle of three: No
  EXPECT_EQ(MessageBox("Question?", mfInformation | mfYesNoCancel), cmNo);
}

TEST(MessageBoxText, PercentSTakesTheArgumentsInTurn) {
  struct Case {
    const char* format;
    std::vector<std::string_view> args;
    const char* text;
  } cases[] = {
      {"Error reading file %s.", {"/tmp/A.SCH"}, "Error reading file /tmp/A.SCH."},
      {"%s has been modified. Save?", {"B.SCH"}, "B.SCH has been modified. Save?"},
      {"%s and %s", {"one", "two"}, "one and two"},
      {"%s and %s", {"one"}, "one and "},
      {"100%% sure, %d, 50%", {}, "100% sure, %d, 50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    std::string text;
    if (c.args.size() == 2) text = FormatMessageText(c.format, {c.args[0], c.args[1]});
    if (c.args.size() == 1) text = FormatMessageText(c.format, {c.args[0]});
    if (c.args.empty()) text = FormatMessageText(c.format, {});
    EXPECT_EQ(text, c.text);
  }
}

TEST(MessageBoxText, TheFormattingVariantShowsTheTextWrappedAndCentred) {
  DialogFixture fx;
  std::string name = "C:\\SCHEMES\\A_RATHER_LONG_NAME.SCH";
  fx.Then([&] {
    // 35 columns of text: the name does not fit after "Error reading file".
    EXPECT_EQ(fx.Text(23, 10, 35), "Error reading file                 ");
    EXPECT_EQ(fx.Text(23, 11, 35), "C:\\SCHEMES\\A_RATHER_LONG_NAME.SCH. ");
    EXPECT_EQ(fx.Attr(23, 10), 0x70);
    fx.terminal.PushKey(kbEnter);
  });
  EXPECT_EQ(MessageBox(mfError | mfOKButton, "Error reading file %s.", name), cmOK);
  fx.Then([&] {
    EXPECT_EQ(fx.Text(23, 10, 35), std::string(14, ' ') + "Centred" + std::string(14, ' '));
    EXPECT_EQ(fx.Text(23, 11, 35), std::string(35, ' '));
    EXPECT_EQ(fx.Text(23, 12, 6), "second");
  });
  MessageBox("\x03" "Centred\r\rsecond", mfInformation | mfOKButton);
}

// Five rows of text need a box one row taller, 40 x 10 at desktop (20, 6):
// the question at the end is not lost below the buttons.
TEST(MessageBoxText, ALongPathBreaksAtSlashesAndTheBoxGrowsToShowItAll) {
  DialogFixture fx;
  std::string name = "/home/user/a_rather_long_directory_name/and_another_long_one/schemes/full_adder_of_four_bits.sch";
  fx.Then([&] {
    const char* rows[] = {"/home/user/", "a_rather_long_directory_name/", "and_another_long_one/schemes/",
                          "full_adder_of_four_bits.sch has", "been modified. Save?"};
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(fx.Text(23, 9 + k, 35), rows[k] + std::string(35 - std::string_view(rows[k]).size(), ' '));
    }
    EXPECT_EQ(fx.Text(20, 7, 1), "╔");
    EXPECT_EQ(fx.Text(20, 16, 1), "╚");
    EXPECT_EQ(fx.Text(26, 14, 3), "Yes");
    fx.terminal.PushKey(kbEsc);
  });
  EXPECT_EQ(MessageBox(mfInformation | mfYesNoCancel, "%s has been modified. Save?", name), cmCancel);
}

TEST(MessageBoxRectPlacement, TheBoxTakesTheRectangleInDesktopCoordinates) {
  DialogFixture fx;
  // 40 x 7 at desktop (20, 1): screen (20, 2) to (59, 8); buttons on the
  // row above the bottom line but one, 7 - 3 = 4: screen row 6.
  fx.Then([&] {
    EXPECT_EQ(fx.Text(20, 2, 1), "╔");
    EXPECT_EQ(fx.Text(59, 8, 1), "╝");
    EXPECT_EQ(fx.Text(19, 2, 1), "░");
    EXPECT_EQ(fx.Text(33, 2, 13), " Information ");
    EXPECT_EQ(fx.Text(23, 4, 23), "Replace this occurence?");
    EXPECT_EQ(fx.Text(23, 6, 10), "   Yes   ▄");
    fx.terminal.PushKey(kbAltN);
  });
  EXPECT_EQ(MessageBoxRect(TRect(20, 1, 60, 8), "Replace this occurence?",
                           mfInformation | mfYesNoCancel),
            cmNo);
}

}  // namespace
