// List viewers: focus movement and scrolling by keys, the scroll bar in
// step, clicks, double clicks and Enter selecting, and columns. The list
// is 20 x 4 in a window at the screen's top left, its first row at
// screen (1, 2).
#include "framework/controls/list_viewer.h"

#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "framework/core/scroll_bar.h"
#include "framework/terminal/key_codes.h"

namespace {

class TWordList : public TListViewer {
 public:
  TWordList(const TRect& bounds, int columns, TScrollBar* vBar, int count)
      : TListViewer(bounds, columns, nullptr, vBar) {
    for (int i = 0; i < count; ++i) words.push_back("item " + std::to_string(i));
    SetRange(count);
  }
  std::string GetText(int item, int maxLen) override {
    return words[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(maxLen));
  }
  std::vector<std::string> words;
};

// Remembers which item the list reported as selected.
class TListDialog : public TDialog {
 public:
  using TDialog::TDialog;
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
      selected = event.message.infoInt;
    }
    TDialog::HandleEvent(event);
  }
  int selected = -1;
};

struct ListFixture : DialogFixture {
  explicit ListFixture(int count, int columns = 1) {
    dialog = new TListDialog(TRect(0, 0, 24, 6), "");
    bar = new TScrollBar(TRect(21, 1, 22, 5));
    dialog->Insert(bar);
    list = new TWordList(TRect(1, 1, 21, 5), columns, bar, count);
    dialog->Insert(list);
    TProgram::DeskTop()->Insert(dialog);
  }
  void Press(const std::vector<std::uint16_t>& keys) {
    for (std::uint16_t key : keys) terminal.PushKey(key);
    Pump();
  }
  TListDialog* dialog;
  TScrollBar* bar;
  TWordList* list;
};

TEST(ListViewerKeys, TheFocusMovesAndTheListScrollsToKeepItInView) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    int focused;
    int top;
  } cases[] = {
      {"Down", {kbDown, kbDown}, 2, 0},
      {"Up stops at the first", {kbUp}, 0, 0},
      {"past the last row scrolls one", {kbDown, kbDown, kbDown, kbDown}, 4, 1},
      {"PgDn moves a page", {kbPgDn}, 4, 1},
      {"End goes to the last row shown", {kbEnd}, 3, 0},
      {"Ctrl+PgDn to the last item", {kbCtrlPgDn}, 9, 6},
      {"Down stops at the last", {kbCtrlPgDn, kbDown}, 9, 6},
      {"back up scrolls back", {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFixture f(10);
    f.Press(c.keys);
    EXPECT_EQ(f.list->focused, c.focused);
    EXPECT_EQ(f.list->topItem, c.top);
    EXPECT_EQ(f.bar->value, c.focused);
  }
}

TEST(ListViewerDraw, RowsShowTheItemsFromTheTopWithTheFocusedOneLit) {
  ListFixture f(10);
  f.Press({kbCtrlPgDn});
  EXPECT_EQ(f.Text(1, 2, 8), " item 6 ");
  EXPECT_EQ(f.Text(1, 5, 8), " item 9 ");
  // Grey dialog: list normal 0x30, focused 0x2F.
  EXPECT_EQ(f.Attr(1, 2), 0x30);
  EXPECT_EQ(f.Attr(1, 5), 0x2F);
}

TEST(ListViewerSelect, AClickFocusesADoubleClickOrEnterSelects) {
  ListFixture f(10);
  f.terminal.PushClick(5, 4);  // row 2
  f.Pump();
  EXPECT_EQ(f.list->focused, 2);
  EXPECT_EQ(f.dialog->selected, -1);
  f.terminal.PushClick(5, 3);
  f.terminal.PushClick(5, 3);
  f.Pump();
  EXPECT_EQ(f.dialog->selected, 1);
  f.Press({kbDown, kbDown, kbEnter});
  EXPECT_EQ(f.dialog->selected, 3);
  f.terminal.PushClick(21, 4);  // the scroll bar's page area below the thumb
  f.Pump();
  EXPECT_GT(f.list->focused, 3);
}

TEST(ListViewerColumns, ItemsRunDownEachColumnWithADividerBetween) {
  // Two columns of 20 / 2 + 1 = 11 cells; the second starts at item 4.
  ListFixture f(6, 2);
  EXPECT_EQ(f.Text(1, 2, 20), " item 0   │ item 4  ");
  EXPECT_EQ(f.Text(1, 4, 20), " item 2   │         ");
  f.Press({kbRight});
  EXPECT_EQ(f.list->focused, 4);
}

TEST(ListViewerColumns, AnItemTooLongForItsColumnEndsInACutMark) {
  // Nine cells of text in the first column, eight in the narrower last
  // one: "exactly_9" fits, one more is cut.
  ListFixture f(5, 2);
  f.list->words = {"exactly_9", "ten_chars!", "x", "y", "longer than the whole list"};
  f.list->DrawView();
  f.app.UpdateScreen();
  EXPECT_EQ(f.Text(1, 2, 20), " exactly_9│ longer ►");  // "longer t", cut
  EXPECT_EQ(f.Text(1, 3, 10), " ten_char►");
}

}  // namespace
