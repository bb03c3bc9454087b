// The editors' messages and questions, the Find and Replace dialogs and
// where the replace prompt goes.
#include "environment/scheme_editor_dialog.h"

#include <cstring>

#include "environment_fixture.h"
#include "framework/controls/history.h"
#include "framework/controls/input_line.h"
#include "framework/dialogs/message_box.h"
#include "base/heap_limit.h"

namespace {

class SchemeEditorDialogTest : public EnvironmentTest {
 protected:
  void StartOnFile() { Start({WriteFile("A.SCH", kHalfAdder)}); }

  struct Cell {
    int x;
    int y;
    const char* text;
  };
  void ExpectCells(const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) {
      std::string text = cell.text;
      std::string row = Row(cell.y);
      // Rows are UTF-8: find the text at its column by counting characters.
      std::size_t at = 0;
      for (int column = 0; column < cell.x && at < row.size(); ++column) {
        do ++at;
        while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80);
      }
      EXPECT_EQ(row.substr(at, text.size()), text) << "at (" << cell.x << "," << cell.y << ")\n" << Screen();
    }
  }
};

TEST_F(SchemeEditorDialogTest, MessagesAndQuestionsAreWordedAndAnswered) {
  struct Case {
    int kind;
    const char* name;  // the file name argument, if any
    const char* title;
    const char* text;
    std::uint16_t key;
    std::uint16_t answer;
  } cases[] = {
      {edOutOfMemory, nullptr, "Error", "Not enough memory for this operation.", kbEnter, cmOK},
      {edReadError, "/d/A.SCH", "Error", "Error reading file /d/A.SCH.", kbEnter, cmOK},
      {edWriteError, "/d/A.SCH", "Error", "Error writing file /d/A.SCH.", kbEnter, cmOK},
      {edCreateError, "/d/A.SCH", "Error", "Error creating file /d/A.SCH.", kbEnter, cmOK},
      {edSaveModify, "/d/A.SCH", "Information", "/d/A.SCH has been modified. Save?", 'n', cmNo},
      {edSaveUntitled, nullptr, "Information", "Save untitled file?", 'y', cmYes},
      {edSaveUntitled, nullptr, "Information", "Save untitled file?", kbEsc, cmCancel},
      {edChangedOnDisk, "/d/A.SCH", "Confirm", "/d/A.SCH has been changed on disk. Overwrite it?", 'n', cmNo},
      {edOverwrite, "/d/A.SCH", "Confirm", "/d/A.SCH already exists. Overwrite it?", 'y', cmYes},
      {edSearchFailed, nullptr, "Error", "Search string not found.", kbEnter, cmOK},
  };
  StartOnFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string name = c.name != nullptr ? c.name : "";
    terminal.Then([&] {
      EXPECT_EQ(TopTitle(), c.title);
      EXPECT_EQ(TopMessage(), c.text);
      terminal.PushKey(c.key);
    });
    EXPECT_EQ(SchemeEditorDialog(c.kind, c.name != nullptr ? &name : nullptr), c.answer);
  }
}

// A save written in place that failed keeps the usual first line and says
// on a second why it was written in place and what became of the file; the
// box grows to show all of it.
TEST_F(SchemeEditorDialogTest, AFailedInPlaceSaveSaysWhatBecameOfTheFile) {
  struct Case {
    TInPlaceOutcome outcome;
    bool hardLinks;
    const char* note;
    const char* lastWord;  // the note's last word, which the box must show
  } cases[] = {
      {TInPlaceOutcome::Restored, false,
       "Its directory is not writable, so it was written in place; that failed, and its old contents were restored.",
       "restored."},
      {TInPlaceOutcome::NotRestored, true,
       "It has other hard links, so it was written in place; that failed, and its old contents could not be restored.",
       "restored."},
      {TInPlaceOutcome::Unchanged, false,
       "Its directory is not writable and it could not be written in place: it is unchanged.", "unchanged."},
      {TInPlaceOutcome::Unfinished, false,
       "Its directory is not writable, so it was written in place; the new text is in it, but its mode could not be "
       "restored.",
       "restored."},
  };
  StartOnFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    TInPlaceWriteError error{"/d/A.SCH", {c.outcome, c.hardLinks}};
    terminal.Then([&] {
      EXPECT_EQ(TopTitle(), "Error");
      EXPECT_EQ(TopMessage(), std::string("Error writing file /d/A.SCH.\r") + c.note);
      EXPECT_NE(Screen().find("Error writing file /d/A.SCH."), std::string::npos) << Screen();
      EXPECT_NE(Screen().find(c.lastWord), std::string::npos) << Screen();
      terminal.PushKey(kbEnter);
    });
    EXPECT_EQ(SchemeEditorDialog(edWriteInPlaceError, &error), cmOK);
  }
}

// The desktop is rows 1 to 23 of the screen, 80 wide: the box starts as
// (20,1)-(60,8); its lower edge, row 8, is screen row 9, so the limit row
// is 10. At or above it the box moves down by 23 - 8 - 2 = 13 rows.
TEST_F(SchemeEditorDialogTest, ReplacePromptKeepsTheCursorRowInView) {
  struct Case {
    int cursorRow;
    TRect bounds;  // desktop coordinates
  } cases[] = {
      {1, TRect(20, 14, 60, 21)},
      {10, TRect(20, 14, 60, 21)},
      {11, TRect(20, 1, 60, 8)},
      {23, TRect(20, 1, 60, 8)},
  };
  StartOnFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursorRow);
    TPoint cursor{5, c.cursorRow};
    terminal.Then([&] {
      EXPECT_EQ(TopWindow()->GetBounds(), c.bounds);
      EXPECT_EQ(TopTitle(), "Information");
      EXPECT_EQ(TopMessage(), "Replace this occurence?");
      terminal.PushKey('y');
    });
    EXPECT_EQ(SchemeEditorDialog(edReplacePrompt, &cursor), cmYes);
  }
}

// Centred on the 80 x 23 desktop: Find (38 x 12) at screen column 21, row
// 6; Replace (40 x 16) at column 20, row 4. A label's text starts one
// column into it, a check box's "[" one column into its cluster, and a
// button's title is centred on its face, the button's width less its
// shadow column.
TEST_F(SchemeEditorDialogTest, FindAndReplaceDialogLayouts) {
  TFindDialogRec find;
  TReplaceDialogRec replace;
  struct Case {
    int kind;
    void* record;
    int titleRow;
    const char* title;
    std::vector<Cell> cells;
    TRect firstLine;  // the focused input line, in the dialog's coordinates
  } cases[] = {
      {edFind, &find, 6, " Find ",
       {{21, 6, "╔"}, {21, 17, "╚"}, {24, 8, "Text to find"}, {53, 9, "▐↓▌"},
        {25, 11, "[ ] Case sensitive"}, {25, 12, "[ ] Whole words only"},
        {38, 15, "OK"}, {48, 15, "Cancel"}},
       TRect(3, 3, 32, 4)},
      {edReplace, &replace, 4, " Replace ",
       {{20, 4, "╔"}, {20, 19, "╚"}, {23, 6, "Text to find"}, {54, 7, "▐↓▌"},
        {23, 9, "New text"}, {54, 10, "▐↓▌"}, {24, 12, "[ ] Case sensitive"},
        {24, 13, "[ ] Whole words only"}, {24, 14, "[ ] Prompt on replace"},
        {24, 15, "[ ] Replace all"}, {40, 17, "OK"}, {49, 17, "Cancel"}},
       TRect(3, 3, 34, 4)},
  };
  StartOnFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    terminal.Then([&] {
      ExpectCells(c.cells);
      EXPECT_NE(Row(c.titleRow).find(c.title), std::string::npos);
      auto* line = dynamic_cast<TInputLine*>(TopWindow()->current);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->GetBounds(), c.firstLine);
      terminal.PushKey(kbEsc);
    });
    EXPECT_EQ(SchemeEditorDialog(c.kind, c.record), cmCancel);
  }
}

// The dialogs' fields meet the records field by field: texts first, then
// the options word, check boxes top to bottom as bits 0, 1, 2, 3.
TEST_F(SchemeEditorDialogTest, RecordsPassThroughTheDialogs) {
  StartOnFile();
  TFindDialogRec find;
  std::strcpy(find.find, "OLD");
  find.options = efWholeWordsOnly;
  terminal.Then([&] {
    EXPECT_NE(Row(9).find("OLD"), std::string::npos) << Screen();
    EXPECT_NE(Row(12).find("[X] Whole words only"), std::string::npos) << Screen();
    terminal.PushText("NEW");
    terminal.PushKey(kbAltC);
    terminal.PushKey(kbEnter);
  });
  EXPECT_EQ(SchemeEditorDialog(edFind, &find), cmOK);
  EXPECT_STREQ(find.find, "NEW");
  EXPECT_EQ(find.options, efCaseSensitive | efWholeWordsOnly);

  TReplaceDialogRec replace;
  std::strcpy(replace.find, "A");
  terminal.Then([&] {
    terminal.PushKey(kbTab);
    terminal.PushText("B");
    terminal.PushKey(kbAltR);
    terminal.PushKey(kbAltP);
    terminal.PushKey(kbEnter);
  });
  EXPECT_EQ(SchemeEditorDialog(edReplace, &replace), cmOK);
  EXPECT_STREQ(replace.find, "A");
  EXPECT_STREQ(replace.replace, "B");
  EXPECT_EQ(replace.options, efPromptOnReplace | efReplaceAll);
}

TEST_F(SchemeEditorDialogTest, DialogThatCannotBeMadeAnswersCancel) {
  StartOnFile();
  TFindDialogRec find;
  std::size_t savedLimit = MaxHeapSize;
  MaxHeapSize = HeapBytesInUse() + kSafetyPoolSize / 2;
  terminal.Then([&] {
    EXPECT_EQ(TopMessage(), "Not enough memory available to complete operation.");
    terminal.PushKey(kbEnter);
  });
  EXPECT_EQ(SchemeEditorDialog(edFind, &find), cmCancel);
  MaxHeapSize = savedLimit;
  EXPECT_TRUE(terminal.StepsDone());
}

TEST_F(SchemeEditorDialogTest, TextFoundIsOfferedByTheReplaceHistory) {
  StartOnFile();
  Command(cmFind);
  terminal.Then([&] {
    terminal.PushText("AND");
    terminal.PushKey(kbEnter);
  });
  Pump();
  EXPECT_EQ(FrontWindow()->editor->Buffer().SelectedText(), "AND");

  Command(cmReplace);
  terminal.Then([&] {
    // Down in the first line opens its history list.
    terminal.PushKey(kbDown);
  });
  terminal.Then([&] {
    auto* list = dynamic_cast<THistoryWindow*>(TopWindow());
    ASSERT_NE(list, nullptr) << Screen();
    EXPECT_EQ(list->GetSelection(), "AND");
    terminal.PushKey(kbEsc);
    terminal.PushKey(kbEsc);
  });
  Pump();
  EXPECT_TRUE(terminal.StepsDone());
}

TEST_F(SchemeEditorDialogTest, ClosingAModifiedFileAsksWithItsFullPath) {
  std::string path = WriteFile("A.SCH", kHalfAdder);
  Start({path});
  terminal.PushText("X");
  terminal.PushKey(kbAltF3);
  terminal.Then([&] {
    EXPECT_EQ(TopTitle(), "Information");
    EXPECT_EQ(TopMessage(), path + " has been modified. Save?");
    terminal.PushText("n");
  });
  Pump();
  EXPECT_TRUE(VisibleWindows().empty());
  EXPECT_EQ(ReadFile(path), kHalfAdder);
}

TEST_F(SchemeEditorDialogTest, ClosingAModifiedUntitledWindowAsksThenSavesAs) {
  terminal.PushKey(kbEnter);  // the About box
  Start({});
  terminal.PushText("X");
  terminal.PushKey(kbAltF3);
  terminal.Then([&] {
    EXPECT_EQ(TopMessage(), "Save untitled file?");
    terminal.PushText("y");
  });
  terminal.Then([&] {
    EXPECT_EQ(TopTitle(), "Save file as");
    terminal.PushText("SAVED.SCH\r");
  });
  Pump();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_TRUE(VisibleWindows().empty());
  EXPECT_EQ(ReadFile(PathOf("SAVED.SCH")), "X");
}

}  // namespace
