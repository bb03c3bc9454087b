// The Options menu's Mouse and Colors commands in the running application:
// the colour groups offered, Cancel against OK on the application palette
// with the screen redrawn at once, and the mouse dialog on the reversed-buttons setting.
#include "environment/options.h"

#include <gtest/gtest.h>

#include "framework/core/app_palettes.h"
#include "framework/core/framework_state.h"
#include "framework/core/mouse_settings.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/mouse_dialog.h"
#include "framework/terminal/key_codes.h"
#include "scheme_app_session.h"

namespace {

class OptionsTest : public testing::Test {
 protected:
  // Each test's application starts at the first colour group.
  void SetUp() override {
    f.Start();
    f.Pump();
  }

  /// Opens Options and chooses the item with hot key `letter`.
  void ChooseOption(char letter) {
    f.terminal.PushKey(kbAltO);
    f.terminal.PushKey(static_cast<std::uint16_t>(letter));
  }

  SchemeAppSession f;
};

TEST_F(OptionsTest, ColorsOffersTheFourGroupsInOrderWithTheirItems) {
  ChooseOption('c');
  f.terminal.Then([&] {
    auto* dialog = dynamic_cast<TColorDialog*>(Framework().views.topView);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(f.Shows(" Colors "));
    struct Group {
      const char* name;
      int items;
      const char* first;
      int firstEntry;
    } groups[] = {{"Desktop", 1, "Color", 1},
                  {"Menus", 6, "Normal", 2},
                  {"Dialogs", 31, "Frame passive", 32},
                  {"Editor", 6, "Frame passive", 8}};
    ASSERT_EQ(dialog->groupList->range, 4);
    for (int g = 0; g < 4; ++g) {
      SCOPED_TRACE(groups[g].name);
      EXPECT_EQ(dialog->groupList->GetText(g, 20), groups[g].name);
      dialog->groupList->FocusGroup(g);
      EXPECT_EQ(dialog->itemList->range, groups[g].items);
      EXPECT_EQ(dialog->itemList->GetText(0, 30), groups[g].first);
      EXPECT_EQ(dialog->EditedEntry(), groups[g].firstEntry);
    }
    std::vector<std::string> editor;
    for (int i = 0; i < dialog->itemList->range; ++i) editor.push_back(dialog->itemList->GetText(i, 30));
    EXPECT_EQ(editor, (std::vector<std::string>{"Frame passive", "Frame active", "Frame icons",
                                                "Scroll bar page", "Scroll bar icons",
                                                "Normal text"}));
    f.terminal.PushKey(kbEsc);
  });
  f.Pump();
  EXPECT_EQ(Framework().views.topView, nullptr);
}

// Menus, Normal (entry 2, 0x70): background 7 -> 8. The menu bar and the
// status line both draw with that entry.
TEST_F(OptionsTest, ColorsChangesThePaletteOnlyOnOKAndRedrawsEverythingAtOnce) {
  struct Case {
    std::uint16_t endKey;
    std::uint8_t entry2;
  } cases[] = {{kbEsc, 0x70}, {kbEnter, 0x80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endKey);
    TMemoryStream none(std::string(1, '\0'));
    LoadIndexes(none);
    ChooseOption('c');
    for (std::uint16_t key : {kbDown, kbAltB, kbRight}) f.terminal.PushKey(key);
    f.terminal.Then([&] {
      EXPECT_EQ(f.Attr(0, 0), 0x70);  // only the dialog's copy has changed
      f.terminal.PushKey(c.endKey);
    });
    f.terminal.Then([&] {
      EXPECT_EQ(SchemeAppState().palettes[apColor][2], c.entry2);
      EXPECT_EQ(f.Attr(0, 0), c.entry2);    // menu bar
      EXPECT_EQ(f.Attr(40, 24), c.entry2);  // status line, past its items
    });
    f.Pump();
  }
}

TEST_F(OptionsTest, MouseDialogEditsMouseReverseAndCancelKeepsTheDelay) {
  ChooseOption('m');
  f.terminal.Then([&] {
    EXPECT_TRUE(f.Shows(" Mouse options "));
    EXPECT_NE(dynamic_cast<TMouseDialog*>(Framework().views.topView), nullptr);
    f.terminal.PushKey(kbAltR);
    f.terminal.PushKey(kbEnter);
  });
  f.Pump();
  EXPECT_TRUE(Framework().mouse.reverse);

  ChooseOption('m');
  for (std::uint16_t key : {kbAltM, kbRight, kbAltR, kbEsc}) f.terminal.PushKey(key);
  f.Pump();
  EXPECT_TRUE(Framework().mouse.reverse);
  EXPECT_EQ(Framework().mouse.doubleDelay, 8);
}

}  // namespace
