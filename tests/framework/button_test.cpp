// Buttons: the face and shadow picture, title placement, the pressed look
// and pressing by mouse (only when released on the face) and broadcasting.
// The button sits in a dialog at the screen's top left, its first cell at
// screen (2, 3).
#include "framework/controls/button.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "framework/controls/input_line.h"
#include "framework/terminal/key_codes.h"

namespace {

// Takes what the dialog is told: commands and broadcasts from buttons.
class TButtonDialog : public TDialog {
 public:
  using TDialog::TDialog;
  void HandleEvent(TEvent& event) override {
    if ((event.what & (evCommand | evBroadcast)) != 0 && event.message.command == 100) {
      heard = event.what;
    }
    TDialog::HandleEvent(event);
  }
  std::uint16_t heard = evNothing;
};

struct ButtonFixture : DialogFixture {
  explicit ButtonFixture(std::string_view title, std::uint8_t flags = bfNormal, int width = 10) {
    dialog = new TButtonDialog(TRect(0, 0, 30, 8), "");
    dialog->Insert(new TInputLine(TRect(2, 6, 20, 7), 10));
    button = new TButton(TRect(2, 2, 2 + width, 4), title, 100, flags);
    dialog->Insert(button);
    dialog->SelectNext(false);  // the line has the focus
    TProgram::DeskTop()->Insert(dialog);
  }
  TButtonDialog* dialog;
  TButton* button;
};

TEST(ButtonDraw, TheTitleSitsOnAFaceWithAShadowRightAndBelow) {
  struct Case {
    const char* title;
    std::uint8_t flags;
    const char* face;
  } cases[] = {
      // The face is 9 wide; a title is centred with (9 - length) / 2 to its left.
      {"O~K~", bfNormal, "   OK    ▄"},
      {"Cancel", bfNormal, " Cancel  ▄"},
      {"~H~elp", bfLeftJust, " Help    ▄"},
      {"Much too long", bfNormal, "Much too ▄"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ButtonFixture f(c.title, c.flags);
    EXPECT_EQ(f.Text(2, 3, 10), c.face);
    EXPECT_EQ(f.Text(2, 4, 10), " ▀▀▀▀▀▀▀▀▀");
    EXPECT_EQ(f.Attr(2, 3), 0x20);   // button normal
    EXPECT_EQ(f.Attr(11, 3), 0x70);  // shadow
    EXPECT_EQ(f.Attr(2, 4), 0x70);
  }
}

TEST(ButtonDraw, AThreeRowButtonHasItsTitleOnTheFirstRowAndAFullBlockBelow) {
  ButtonFixture f("O~K~", bfNormal, 10);
  f.button->GrowTo(10, 3);
  EXPECT_EQ(f.Text(2, 3, 10), "   OK    ▄");
  EXPECT_EQ(f.Text(2, 4, 10), "         █");
  EXPECT_EQ(f.Text(2, 5, 10), " ▀▀▀▀▀▀▀▀▀");
}

TEST(ButtonMouse, ItShowsPressedWhileHeldAndPressesOnReleaseOverTheFace) {
  ButtonFixture f("O~K~");
  f.terminal.PushMouse(TMouseAction::Down, 4, 3, mbLeftButton);
  f.terminal.PushMouse(TMouseAction::Move, 4, 3, mbLeftButton);
  f.terminal.PushMouse(TMouseAction::Move, 2, 6, mbLeftButton);  // slid off
  f.terminal.PushMouse(TMouseAction::Up, 2, 6, 0);
  f.Pump();
  EXPECT_EQ(f.dialog->heard, evNothing);
  f.terminal.PushClick(10, 3);
  f.Pump();
  EXPECT_EQ(f.dialog->heard, evCommand);
  f.dialog->heard = evNothing;
  f.terminal.PushClick(11, 3);  // the shadow is not the face
  f.Pump();
  EXPECT_EQ(f.dialog->heard, evNothing);
}

TEST(ButtonMouse, ThePressedFaceMovesOntoItsShadow) {
  ButtonFixture f("O~K~");
  TProgram::DeskTop()->Remove(f.dialog);
  f.terminal.PushMouse(TMouseAction::Down, 4, 3, mbLeftButton);
  f.Then([&] {
    EXPECT_EQ(f.Text(2, 3, 10), "    OK    ");
    EXPECT_EQ(f.Text(2, 4, 10), "          ");
    EXPECT_EQ(f.Attr(2, 3), 0x70);  // the shadow's place, left of the face
    EXPECT_EQ(f.Attr(3, 3), 0x2F);  // the focused face
    f.terminal.PushMouse(TMouseAction::Up, 4, 3, 0);
  });
  f.Then([&] {
    EXPECT_EQ(f.Text(2, 3, 10), "   OK    ▄");
    EXPECT_EQ(f.dialog->heard, evCommand);
  });
  EXPECT_EQ(f.Run(f.dialog), cmTimedOut);
}

TEST(ButtonPress, BroadcastButtonsTellTheirOwnerInsteadOfQueuingACommand) {
  ButtonFixture f("~G~o", bfBroadcast);
  f.terminal.PushKey(kbAltG);
  f.Pump();
  EXPECT_EQ(f.dialog->heard, evBroadcast);
}

}  // namespace
