// Labels: lit while their link has the focus, and a click hands the focus
// to the link.
#include "framework/controls/label.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "framework/controls/input_line.h"
#include "framework/terminal/key_codes.h"

namespace {

TEST(Label, LightsUpWhileItsLinkIsFocused) {
  DialogFixture fx;
  auto* dialog = new TDialog(TRect(0, 0, 30, 8), "");
  auto* first = new TInputLine(TRect(2, 2, 20, 3), 10);
  dialog->Insert(first);
  auto* second = new TInputLine(TRect(2, 5, 20, 6), 10);
  dialog->Insert(second);
  dialog->Insert(new TLabel(TRect(1, 4, 12, 5), "~S~econd", second));
  dialog->SelectNext(false);
  TProgram::DeskTop()->Insert(dialog);
  // The label's text starts one column in: screen (2, 5). Grey dialog:
  // label 0x70, lit 0x7F, shortcut 0x7E.
  EXPECT_EQ(fx.Text(2, 5, 6), "Second");
  EXPECT_EQ(fx.Attr(2, 5), 0x7E);
  EXPECT_EQ(fx.Attr(3, 5), 0x70);
  fx.terminal.PushKey(kbTab);
  fx.Pump();
  ASSERT_EQ(dialog->current, second);
  EXPECT_EQ(fx.Attr(2, 5), 0x7E);
  EXPECT_EQ(fx.Attr(3, 5), 0x7F);
  fx.terminal.PushKey(kbTab);
  fx.Pump();
  EXPECT_EQ(fx.Attr(3, 5), 0x70);
  fx.terminal.PushClick(5, 5);
  fx.Pump();
  EXPECT_EQ(dialog->current, second);
}

}  // namespace
