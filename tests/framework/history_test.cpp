// History lists (order, repeats, the cap) and the history button: opening
// its window by Down or a click, choosing an entry into the input line,
// cancelling, and recording the line's text when the dialog ends with OK.
#include "framework/controls/history.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "framework/controls/button.h"
#include "framework/controls/input_line.h"
#include "framework/streams/stream.h"
#include "framework/terminal/key_codes.h"

namespace {

// Exercises the history lists directly through the add, set, store and load calls, and through a
// dialog fed with queued input. The lists are shared state that outlives a single call, so each
// test clears them before filling them. In the dialog tests, input queued beforehand or by one
// Then step is handled before the next step checks its effect, and Run, called last, drives it
// all. List copies one list, newest entry first, so that a whole list can be compared at once.
std::vector<std::string> List(std::uint8_t id) {
  std::vector<std::string> entries;
  for (int i = 0; i < HistoryCount(id); ++i) entries.push_back(HistoryStr(id, i));
  return entries;
}

TEST(HistoryLists, MostRecentFirstWithoutRepeatsOrEmptyTexts) {
  TFrameworkState state;
  ClearHistory();
  HistoryAdd(10, "one");
  HistoryAdd(10, "two");
  HistoryAdd(11, "other list");
  HistoryAdd(10, "");
  HistoryAdd(10, "three");
  EXPECT_EQ(List(10), (std::vector<std::string>{"three", "two", "one"}));
  HistoryAdd(10, "one");  // a repeat moves to the front
  EXPECT_EQ(List(10), (std::vector<std::string>{"one", "three", "two"}));
  EXPECT_EQ(List(11), (std::vector<std::string>{"other list"}));
  // Three entries have the indexes 0 to 2, so 3 is just past the end; an index outside the list on
  // either side reads as an empty string.
  EXPECT_EQ(HistoryStr(10, 3), "");
  EXPECT_EQ(HistoryStr(10, -1), "");
  EXPECT_EQ(HistoryCount(12), 0);
}

TEST(HistoryLists, AFullListDropsItsOldestEntry) {
  TFrameworkState state;
  ClearHistory();
  // The bound is inclusive, so one text more than the cap is added: "entry 0" is pushed out and
  // "entry 1" becomes the oldest.
  for (int i = 0; i <= maxHistoryEntries; ++i) HistoryAdd(1, "entry " + std::to_string(i));
  ASSERT_EQ(HistoryCount(1), maxHistoryEntries);
  EXPECT_EQ(HistoryStr(1, 0), "entry " + std::to_string(maxHistoryEntries));
  EXPECT_EQ(HistoryStr(1, maxHistoryEntries - 1), "entry 1");
}

TEST(HistoryLists, SetHistoryListKeepsTheRulesOfAdding) {
  TFrameworkState state;
  ClearHistory();
  // The texts are given newest first. The empty one is left out, and the second "new" does not
  // cost the first its place at the front.
  SetHistoryList(5, {"new", "", "old", "new"});
  EXPECT_EQ(List(5), (std::vector<std::string>{"new", "old"}));
  EXPECT_EQ(HistoryLists().count(5), 1u);
}

// A dialog at the desktop's top left with a line (screen (3, 4)) and its
// history button (screen (32, 4)) for list 10: alpha, beta, gamma. The
// history window covers (2, 3)-(33, 11); its entries start at (4, 4).
struct HistoryFixture : DialogFixture {
  // Leaves the input line focused, so that keys queued by a test reach it without a Tab. Dialog
  // row 3 is screen row 4, because the desktop starts one row down.
  HistoryFixture() {
    ClearHistory();
    SetHistoryList(10, {"alpha", "beta", "gamma"});
    dialog = new TDialog(TRect(0, 0, 40, 12), "");
    line = new TInputLine(TRect(3, 3, 32, 4), 80);
    dialog->Insert(line);
    dialog->Insert(new THistory(TRect(32, 3, 35, 4), line, 10));
    dialog->Insert(new TButton(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
    dialog->SelectNext(false);
  }
  TDialog* dialog;
  TInputLine* line;
};

TEST(HistoryWindow, DownOpensTheListAndEnterPutsTheEntryIntoTheLine) {
  HistoryFixture f;
  f.terminal.PushKey(kbDown);
  f.Then([&] {
    EXPECT_EQ(f.Text(4, 4, 5), "alpha");
    EXPECT_EQ(f.Text(4, 5, 4), "beta");
    EXPECT_EQ(f.Attr(4, 4), 0x2F);  // focused entry
    EXPECT_EQ(f.Attr(4, 5), 0x1F);
    EXPECT_EQ(f.Text(32, 4, 1), "▲");  // its scroll bar covers the button's left side
    // The list opens on "alpha", so one Down reaches "beta" before Enter chooses it.
    f.terminal.PushKey(kbDown);
    f.terminal.PushKey(kbEnter);
  });
  f.Then([&] {
    EXPECT_EQ(f.line->data, "beta");
    EXPECT_EQ(f.line->selEnd, 4);  // chosen text is selected
    // The entry "alpha" stood in the same cells as the line's text, which starts one column inside
    // the line, so the trailing space shows that the line has been redrawn.
    EXPECT_EQ(f.Text(4, 4, 5), "beta ");  // the window is gone
    EXPECT_EQ(f.Text(32, 4, 3), "▐↓▌");
    EXPECT_EQ(f.Attr(32, 4), 0x72);  // sides
    EXPECT_EQ(f.Attr(33, 4), 0x20);  // arrow
    // With the history window closed, Enter reaches the dialog and presses its default button,
    // which ends Run with cmOK.
    f.terminal.PushKey(kbEnter);
  });
  EXPECT_EQ(f.Run(f.dialog), cmOK);
  // "beta" was already in the list, so recording it moves it from second place to the front.
  EXPECT_EQ(List(10), (std::vector<std::string>{"beta", "alpha", "gamma"}));
}

TEST(HistoryWindow, ADoubleClickChoosesAndOKRecordsATypedText) {
  HistoryFixture f;
  f.terminal.PushClick(33, 4);
  f.Then([&] {
    // Entries start on row 4, so row 6 is the third, "gamma". Both clicks are queued together to
    // count as a double click.
    f.terminal.PushClick(5, 6);
    f.terminal.PushClick(5, 6);
  });
  f.Then([&] {
    EXPECT_EQ(f.line->data, "gamma");
    // The chosen "gamma" is still selected, so the typed text replaces it instead of being
    // appended.
    f.terminal.PushText("delta");
    f.terminal.PushKey(kbEnter);
  });
  EXPECT_EQ(f.Run(f.dialog), cmOK);
  // "gamma" keeps its last place: choosing an entry does not reorder the list, only the text in
  // the line at OK is recorded.
  EXPECT_EQ(List(10), (std::vector<std::string>{"delta", "alpha", "beta", "gamma"}));
}

TEST(HistoryWindow, EscOrAClickOutsideCancelsAndCancelRecordsNothing) {
  HistoryFixture f;
  // A text that is not in the list, so that recording it on cancel would show in the final
  // comparison.
  f.line->SetText("typed");
  f.terminal.PushKey(kbDown);
  // Goes to the history window opened by the Down before it; the dialog stays open for the steps
  // below.
  f.terminal.PushKey(kbEsc);
  f.Then([&] {
    EXPECT_EQ(f.line->data, "typed");
    f.terminal.PushClick(33, 4);
    f.terminal.PushClick(38, 12);  // outside the window
  });
  f.Then([&] {
    EXPECT_EQ(f.line->data, "typed");
    EXPECT_EQ(f.Text(4, 4, 5), "typed");
    f.terminal.PushKey(kbEsc);
  });
  EXPECT_EQ(f.Run(f.dialog), cmCancel);
  EXPECT_EQ(List(10), (std::vector<std::string>{"alpha", "beta", "gamma"}));
}

TEST(HistoryStore, ListsComeBackInPlaceOfTheOnesThere) {
  TFrameworkState state;
  ClearHistory();
  HistoryAdd(3, "old");
  HistoryAdd(3, "new");
  // 255 letters is the most that the single length byte of a stored entry can express.
  HistoryAdd(200, std::string(255, 'x'));
  TMemoryStream stream;
  StoreHistory(stream);
  ClearHistory();
  HistoryAdd(7, "replaced");
  stream.Seek(0);
  LoadHistory(stream);
  ASSERT_TRUE(stream.Ok());
  // Loading takes exactly the bytes that storing wrote, neither more nor fewer.
  EXPECT_EQ(stream.Remaining(), 0);
  EXPECT_EQ(List(3), (std::vector<std::string>{"new", "old"}));
  EXPECT_EQ(List(200), (std::vector<std::string>{std::string(255, 'x')}));
  EXPECT_EQ(HistoryCount(7), 0);
}

TEST(HistoryStore, WhatPassesTheRoomIsTheOldestOfEveryList) {
  TFrameworkState state;
  ClearHistory();
  // 2 lists of 20 entries of 2 + 250 bytes: 10080 bytes, more than the
  // room of 8192; 32 whole entries fit, the 16 most recent of each list.
  for (std::uint8_t id : {1, 2}) {
    for (int i = 0; i < maxHistoryEntries; ++i) {
      // Counting from 100 keeps the number at three digits, so each text has 247 + 3 = 250 bytes
      // and the newest ends in 119.
      HistoryAdd(id, std::string(247, 'a') + std::to_string(100 + i));
    }
  }
  TMemoryStream stream;
  StoreHistory(stream);
  // The 2 is the byte count ahead of the entries. 32 entries of 252 bytes take 8064; a 33rd would
  // make 8316 and pass the room.
  EXPECT_LE(stream.Bytes().size(), 2 + historyStoreRoom);
  stream.Seek(0);
  LoadHistory(stream);
  ASSERT_TRUE(stream.Ok());
  for (std::uint8_t id : {1, 2}) {
    EXPECT_EQ(HistoryCount(id), 16);
    EXPECT_EQ(HistoryStr(id, 0), std::string(247, 'a') + "119");
    EXPECT_EQ(HistoryStr(id, 15), std::string(247, 'a') + "104");
  }
}

TEST(HistoryStore, DamagedSectionsChangeNothing) {
  TFrameworkState state;
  // Builds a stored section: a 16-bit byte count, low byte first, then the entries, each an id
  // byte, a length byte and the text.
  auto section = [](std::uint16_t count, const std::string& bytes) {
    std::string data;
    data += static_cast<char>(count & 0xFF);
    data += static_cast<char>(count >> 8);
    return data + bytes;
  };
  struct Case {
    const char* name;
    std::string data;
  };
  // In the first case all the promised bytes are present, so only the limit on the count can
  // reject it. In the third, the entry claims 9 letters where 3 are left.
  const Case cases[] = {
      {"count past the room", section(historyStoreRoom + 1, std::string(historyStoreRoom + 1, 0))},
      {"count past the end", section(10, std::string("\x01\x03" "abc"))},
      {"entry past the count", section(5, std::string("\x01\x09" "abc"))},
      {"half an entry", section(1, std::string("\x01"))},
      {"no count at all", std::string("\x01")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearHistory();
    HistoryAdd(1, "kept");
    TMemoryStream stream(c.data);
    LoadHistory(stream);
    EXPECT_EQ(stream.status, stReadError);
    // The old entry survives, so a section has to be found good before it replaces the lists.
    EXPECT_EQ(List(1), (std::vector<std::string>{"kept"}));
  }
}

}  // namespace
