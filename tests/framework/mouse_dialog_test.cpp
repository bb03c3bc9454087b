// The mouse options dialog: its check box is the record's bool, its slider
// moves the double-click interval at once, and Cancel puts the old interval back. The
// 34 x 12 dialog is centred in the 80 x 23 desktop at screen (23, 6).
#include "framework/core/framework_state.h"
#include "framework/dialogs/mouse_dialog.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "framework/core/mouse_settings.h"
#include "framework/core/scroll_bar.h"
#include "framework/terminal/key_codes.h"

namespace {

// The slider lies at dialog (3, 4), 28 wide: its right arrow is at screen
// (23 + 3 + 27, 10).
constexpr int kRightArrowX = 53;
constexpr int kSliderY = 10;

// Each test's program starts with the default mouse settings.
class MouseDialogTest : public testing::Test {
 protected:
  DialogFixture fx;
};

TEST_F(MouseDialogTest, ShowsItsTextsAroundTheSlider) {
  auto* dialog = new TMouseDialog;
  TProgram::DeskTop()->Insert(dialog);
  fx.Pump();
  EXPECT_NE(fx.Text(23, 6, 34).find(" Mouse options "), std::string::npos);
  EXPECT_EQ(fx.Text(26, 8, 18), "Mouse double click");
  EXPECT_EQ(fx.Text(26, 9, 27), "Fast       Medium      Slow");
  EXPECT_EQ(fx.Text(26, 12, 27), " [ ] Reverse mouse buttons ");
  EXPECT_EQ(dialog->current, dialog->delayBar);  // arrows move the slider first
  EXPECT_EQ(dialog->delayBar->value, 8);
}

TEST_F(MouseDialogTest, TheCheckBoxIsMouseReverse) {
  struct Case {
    bool before;
    std::vector<std::uint16_t> keys;
    std::uint16_t result;
    bool after;
  } cases[] = {
      {false, {kbAltR, kbEnter}, cmOK, true},
      {true, {kbTab, ' ', kbEnter}, cmOK, false},
      {false, {kbAltR, kbEsc}, cmCancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.keys.size());
    Framework().mouse.reverse = c.before;
    for (std::uint16_t key : c.keys) fx.terminal.PushKey(key);
    EXPECT_EQ(fx.app.ExecuteDialog(new TMouseDialog, &Framework().mouse.reverse), c.result);
    EXPECT_EQ(Framework().mouse.reverse, c.after);
  }
}

TEST_F(MouseDialogTest, TheSliderSetsDoubleDelayAsItMovesAndCancelRestoresIt) {
  struct Case {
    std::uint16_t endKey;
    std::uint16_t result;
    int after;
  } cases[] = {{kbEnter, cmOK, 11}, {kbEsc, cmCancel, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endKey);
    Framework().mouse.doubleDelay = 8;
    fx.terminal.PushKey(kbRight);
    fx.terminal.PushKey(kbRight);
    fx.Then([&] {
      EXPECT_EQ(Framework().mouse.doubleDelay, 10);
      fx.terminal.PushClick(kRightArrowX, kSliderY);
    });
    fx.Then([&] {
      EXPECT_EQ(Framework().mouse.doubleDelay, 11);
      fx.terminal.PushKey(c.endKey);
    });
    bool reverse = false;
    EXPECT_EQ(fx.app.ExecuteDialog(new TMouseDialog, &reverse), c.result);
    EXPECT_EQ(Framework().mouse.doubleDelay, c.after);
  }
}

TEST_F(MouseDialogTest, TheSliderStopsAtItsEnds) {
  Framework().mouse.doubleDelay = 50;  // outside the slider: shown at Slow
  auto* dialog = new TMouseDialog;
  EXPECT_EQ(dialog->delayBar->value, kMaxDoubleDelay);
  TProgram::DeskTop()->Insert(dialog);
  fx.terminal.PushKey(kbHome);
  fx.terminal.PushKey(kbLeft);
  fx.Pump();
  EXPECT_EQ(Framework().mouse.doubleDelay, kMinDoubleDelay);
}

}  // namespace
