// The colour dialog: the standard item lists, editing entries by keys and
// mouse, Cancel against OK, eight or sixteen backgrounds, and the
// remembered selections with their stream form. The 62 x 22 dialog is
// centred in the 80 x 23 desktop, so its origin is screen (9, 1).
#include "framework/core/framework_state.h"
#include "framework/dialogs/color_dialog.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "framework/core/app_palettes.h"
#include "framework/terminal/key_codes.h"

namespace {

// Foreground grid at dialog (44, 3), background grid at (44, 9), the
// sample at (44, 15); cells three wide, four to a row.
constexpr int kForegroundX = 9 + 44;
constexpr int kForegroundY = 1 + 3;
constexpr int kSampleX = 9 + 44;
constexpr int kSampleY = 1 + 15;

std::vector<TColorGroup> StandardGroups() {
  return {{"Desktop", DesktopColorItems()},
          {"Menus", MenuColorItems()},
          {"Dialogs", DialogColorItems(dpGrayDialog)},
          {"Editor", WindowColorItems(wpBlueWindow)}};
}

void ForgetIndexes() {
  TMemoryStream none(std::string(1, '\0'));
  LoadIndexes(none);
}

std::string StoredIndexes() {
  TMemoryStream out;
  StoreIndexes(out);
  return out.Bytes();
}

// Each test's program starts in colour with nothing remembered.
class ColorDialogTest : public testing::Test {
 protected:
  DialogFixture fx;
  TPalette palette{StandardAppPalette(apColor)};
};

TEST(ColorItems, StandardListsNameTheirPaletteEntries) {
  struct Case {
    const char* name;
    std::vector<TColorItem> items;
    std::size_t count;
    const char* first;
    int firstEntry;
    const char* last;
    int lastEntry;
  } cases[] = {
      {"desktop", DesktopColorItems(), 1, "Color", 1, "Color", 1},
      {"menus", MenuColorItems(), 6, "Normal", 2, "Shortcut selected", 7},
      {"grey dialog", DialogColorItems(dpGrayDialog), 31, "Frame passive", 32,
       "Cluster disabled", 62},
      {"blue dialog", DialogColorItems(dpBlueDialog), 31, "Frame passive", 64,
       "Cluster disabled", 94},
      {"blue window", WindowColorItems(wpBlueWindow), 6, "Frame passive", 8, "Normal text", 13},
      {"grey window", WindowColorItems(wpGrayWindow), 6, "Frame passive", 24, "Normal text", 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.items.size(), c.count);
    EXPECT_EQ(c.items.front().name, c.first);
    EXPECT_EQ(c.items.front().index, c.firstEntry);
    EXPECT_EQ(c.items.back().name, c.last);
    EXPECT_EQ(c.items.back().index, c.lastEntry);
  }
  std::vector<std::string> window;
  for (const TColorItem& item : WindowColorItems(wpBlueWindow)) window.push_back(item.name);
  EXPECT_EQ(window, (std::vector<std::string>{"Frame passive", "Frame active", "Frame icons",
                                              "Scroll bar page", "Scroll bar icons",
                                              "Normal text"}));
  // Dialog items follow the 32 dialog entries in order: the list viewer's
  // "List focused" is the 27th.
  EXPECT_EQ(DialogColorItems(dpGrayDialog)[26].name, "List focused");
  EXPECT_EQ(DialogColorItems(dpGrayDialog)[26].index, 58);
}

// Menus, Disabled (entry 3, 0x78): foreground 8 -> 9, background 7 -> 8.
TEST_F(ColorDialogTest, KeysEditTheCopyAndOnlyOKWritesItBack) {
  struct Case {
    std::uint16_t endKey;
    std::uint16_t result;
    std::uint8_t entry3;
  } cases[] = {{kbEnter, cmOK, 0x89}, {kbEsc, cmCancel, 0x78}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endKey);
    ForgetIndexes();  // the first run's selections would move the second
    TPalette edited(StandardAppPalette(apColor));
    for (std::uint16_t key : {kbDown, kbAltI, kbDown, kbAltF, kbRight, kbAltB, kbRight})
      fx.terminal.PushKey(key);
    TColorDialog* dialog = new TColorDialog(TPalette(), StandardGroups());
    fx.Then([&] {
      EXPECT_EQ(dialog->EditedPalette()[3], 0x89);
      EXPECT_EQ(edited[3], 0x78);  // the caller's palette waits for OK
      EXPECT_EQ(fx.Text(kSampleX, kSampleY, 14), "Text Text Text");
      EXPECT_EQ(fx.Attr(kSampleX, kSampleY), 0x89);
      fx.terminal.PushKey(c.endKey);
    });
    EXPECT_EQ(fx.app.ExecuteDialog(dialog, &edited), c.result);
    EXPECT_EQ(edited[3], c.entry3);
    std::string others = edited.Entries();
    others[2] = '\x78';
    EXPECT_EQ(others, palette.Entries());  // no other entry moved
  }
}

TEST_F(ColorDialogTest, ClickingAColourChoosesItAndMarksIt) {
  auto* dialog = new TColorDialog(palette, StandardGroups());
  TProgram::DeskTop()->Insert(dialog);
  fx.terminal.PushClick(kForegroundX + 1, kForegroundY + 3);  // colour 12: row 3, column 0
  fx.Pump();
  EXPECT_EQ(dialog->EditedPalette()[1], 0x7C);  // desktop 0x71, foreground now 12
  EXPECT_EQ(dialog->foreground->color, 12);
  EXPECT_EQ(fx.Text(kForegroundX, kForegroundY + 3, 3), "█◘█");
  EXPECT_EQ(fx.Attr(kForegroundX + 1, kForegroundY + 3), 0x0C);
  // Black is a black cell, not one that looks like light grey.
  EXPECT_EQ(fx.Text(kForegroundX, kForegroundY, 6), "   ███");
  EXPECT_EQ(fx.Attr(kForegroundX, kForegroundY) & 0xF0, 0x00);
  EXPECT_EQ(fx.Attr(kForegroundX + 3, kForegroundY), 0x01);
  EXPECT_EQ(fx.Attr(kSampleX, kSampleY), 0x7C);
}

// Going right from the last background wraps to black. With eight the
// entry's top bit is not the grid's to change.
TEST_F(ColorDialogTest, TheColourPaletteOffersSixteenBackgroundsTheOthersEight) {
  struct Case {
    int appPalette;
    int count;
    std::uint8_t after;
  } cases[] = {{apColor, 16, 0x01}, {apBlackWhite, 8, 0x81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appPalette);
    Framework().appPalette = c.appPalette;
    TPalette start(palette);
    start[1] = 0xF1;
    auto* dialog = new TColorDialog(start, StandardGroups());
    EXPECT_EQ(dialog->background->count, c.count);
    EXPECT_EQ(dialog->background->color, 0xF % c.count);
    TProgram::DeskTop()->Insert(dialog);
    fx.terminal.PushKey(kbAltB);
    fx.terminal.PushKey(kbRight);
    fx.Pump();
    EXPECT_EQ(dialog->EditedPalette()[1], c.after);
    TView::Destroy(dialog);
  }
}

TEST_F(ColorDialogTest, AnEmptyPaletteEditsNothingUntilTheRecordComes) {
  auto* dialog = new TColorDialog(TPalette(), StandardGroups());
  TProgram::DeskTop()->Insert(dialog);
  fx.terminal.PushKey(kbAltF);
  fx.terminal.PushKey(kbRight);
  fx.Pump();
  EXPECT_EQ(dialog->EditedPalette().Size(), 0);
  dialog->SetData(&palette);  // the grids now show the desktop entry, 0x71
  EXPECT_EQ(dialog->foreground->color, 1);
  EXPECT_EQ(dialog->background->color, 7);
  EXPECT_EQ(fx.Attr(kSampleX, kSampleY), 0x71);
}

TEST_F(ColorDialogTest, TheNextDialogStartsAtTheLastSelections) {
  EXPECT_EQ(StoredIndexes(), std::string(1, '\0'));  // none before a dialog ran
  // Dialogs, then its fourth item.
  for (std::uint16_t key : {kbDown, kbDown, kbAltI, kbDown, kbDown, kbDown, kbEsc})
    fx.terminal.PushKey(key);
  fx.Run(new TColorDialog(palette, StandardGroups()));
  EXPECT_EQ(StoredIndexes(), std::string("\x05\x02\x00\x00\x03\x00", 6));

  auto* again = new TColorDialog(palette, StandardGroups());
  EXPECT_EQ(again->groupList->focused, 2);
  EXPECT_EQ(again->itemList->focused, 3);
  EXPECT_EQ(again->foreground->color, palette[35] & 0x0F);  // grey dialog + 3
  delete again;

  // Remembered for four groups: a dialog of two starts at the top.
  auto* other = new TColorDialog(palette, {{"A", MenuColorItems()}, {"B", MenuColorItems()}});
  EXPECT_EQ(other->GroupIndex(), 0);
  EXPECT_EQ(other->itemList->focused, 0);
  delete other;
}

TEST_F(ColorDialogTest, LoadedIndexesPlaceTheDialogAndBadCountsAreRejected) {
  TMemoryStream in(std::string("\x05\x03\x00\x01\x02\x04", 6));
  LoadIndexes(in);
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(StoredIndexes(), in.Bytes());
  auto* dialog = new TColorDialog(palette, StandardGroups());
  EXPECT_EQ(dialog->GroupIndex(), 3);
  EXPECT_EQ(dialog->itemList->focused, 4);  // Editor, "Scroll bar icons": entry 12
  EXPECT_EQ(dialog->foreground->color, palette[12] & 0x0F);
  delete dialog;

  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"count larger than the room", std::string(1, '\x41') + std::string(0x41, '\0')},
      {"largest count", std::string(1, '\xFF') + std::string(0xFF, '\0')},
      {"count past the end", std::string("\x05\x01\x02", 3)},
      {"nothing at all", std::string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream bad(c.bytes);
    LoadIndexes(bad);
    EXPECT_EQ(bad.status, stReadError);
    EXPECT_EQ(StoredIndexes(), in.Bytes());  // the selections before stay
  }
}

}  // namespace
