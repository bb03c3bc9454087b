// The file dialog on a scratch directory: listing order and columns,
// wildcards typed into the name line, entering directories, choosing a
// file by name or from the list, long names, bad directories and the
// information pane.
#include "framework/dialogs/file_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directory_fixture.h"
#include "framework/controls/button.h"
#include "framework/controls/history.h"
#include "framework/terminal/key_codes.h"

namespace {

using Names = std::vector<std::string>;

class FileDialogTest : public DirectoryFixture {
 protected:
  /// The dialog of "Open a file", made as the program makes it.
  static TFileDialog* NewDialog(std::uint16_t options = fdOpenButton | fdHelpButton) {
    return new TFileDialog("*.*", "Open a file", "~N~ame", options, 100);
  }

  /// Runs `dialog` on `name` as the program does; `name` gets the result.
  std::uint16_t Run(TFileDialog* dialog, std::string& name) {
    return ui.app.ExecuteDialog(dialog, &name);
  }

  static Names Listed(TFileDialog* dialog) {
    Names names;
    for (int i = 0; i < dialog->fileList->range; ++i) names.push_back(dialog->fileList->GetText(i, 255));
    return names;
  }

  static Names Files(TFileDialog* dialog) {
    Names names;
    for (const TFileEntry& entry : dialog->fileList->Entries()) {
      if (!entry.directory) names.push_back(entry.name);
    }
    return names;
  }

  /// Clicks entry `item` of the list (first column).
  void ClickEntry(TFileDialog* dialog, int item, bool twice = false) {
    TRect list = dialog->fileList->GetGlobalBounds();
    ui.terminal.PushClick(list.a.x + 2, list.a.y + item);
    if (twice) ui.terminal.PushClick(list.a.x + 2, list.a.y + item);
  }

  bool ScreenShows(const std::string& text) {
    for (int y = 0; y < 25; ++y) {
      if (ui.Text(0, y, 80).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(FileDialogTest, ListsDirectoriesFirstThenFilesIgnoringCaseInTwoColumns) {
  MakeDirectory("Zoo");
  WriteFile(".hidden", "");
  for (const char* name : {"d1.txt", "d2.txt", "d3.txt", "d4.txt", "d5.txt"}) WriteFile(name, "");
  std::string name = "*.*";
  TFileDialog* dialog = NewDialog();
  ui.Then([&] {
    EXPECT_EQ(Listed(dialog), (Names{"../", "sub/", "Zoo/", "a.sch", "B.SCH", "c.txt", "d1.txt",
                                     "d2.txt", "d3.txt", "d4.txt", "d5.txt"}));
    // Eight rows a column; the second column starts 31 / 2 + 1 cells on.
    TRect list = dialog->fileList->GetGlobalBounds();
    EXPECT_EQ(ui.Text(list.a.x + 1, list.a.y, 3), "../");
    EXPECT_EQ(ui.Text(list.a.x + 1, list.a.y + 7, 6), "d2.txt");
    EXPECT_EQ(ui.Text(list.a.x + 17, list.a.y, 6), "d3.txt");
    EXPECT_EQ(ui.Text(list.a.x + 17, list.a.y + 2, 6), "d5.txt");
    EXPECT_EQ(ui.Text(list.a.x + 17, list.a.y + 3, 6), "      ");
    ui.terminal.PushKey(kbEsc);
  });
  EXPECT_EQ(Run(dialog, name), cmCancel);
}

// The name line starts with the data; a wildcard there chooses the files
// listed, whatever the dialog was made with. Typing another one and Enter
// lists again and keeps the dialog open. Letter case never matters.
TEST_F(FileDialogTest, WildcardsInTheNameLineChooseTheFilesListed) {
  struct Case {
    const char* typed;
    Names files;
  };
  const Case cases[] = {
      {"*.sch", {"a.sch", "B.SCH"}},
      {"?.TXT", {"c.txt"}},
      {"b*", {"B.SCH"}},
      {"*.*", {"a.sch", "B.SCH", "c.txt"}},
      {"sub/*.SCH", {"inner.sch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string name = "*.SCH";
    TFileDialog* dialog = NewDialog();
    ui.Then([&] {
      EXPECT_EQ(Files(dialog), (Names{"a.sch", "B.SCH"}));
      EXPECT_EQ(dialog->fileName->data, "*.SCH");
      ui.terminal.PushText(c.typed);
      ui.terminal.PushKey(kbEnter);
    });
    ui.Then([&] {
      EXPECT_EQ(Files(dialog), c.files);
      EXPECT_EQ(dialog->fileName->data, NamePart(c.typed));
      ui.terminal.PushKey(kbEsc);
    });
    EXPECT_EQ(Run(dialog, name), cmCancel);
  }
}

TEST_F(FileDialogTest, EntersDirectoriesByNameAndFromTheList) {
  std::string name = "*.SCH";
  TFileDialog* dialog = NewDialog();
  ui.Then([&] { ui.terminal.PushText("sub\r"); });
  ui.Then([&] {
    EXPECT_EQ(dialog->directory, PathOf("sub"));
    EXPECT_EQ(Listed(dialog), (Names{"../", "inner.sch"}));
    EXPECT_EQ(dialog->fileName->data, "*.SCH");
    ui.terminal.PushText("..\r");
  });
  ui.Then([&] {
    EXPECT_EQ(dialog->directory, dir);
    // Focusing "sub/" in the list puts it into the name line with the
    // wildcard; Enter on it lists that directory.
    ClickEntry(dialog, 1);
  });
  ui.Then([&] {
    EXPECT_EQ(dialog->fileName->data, "sub/*.SCH");
    ui.terminal.PushKey(kbEnter);
  });
  ui.Then([&] {
    EXPECT_EQ(dialog->directory, PathOf("sub"));
    EXPECT_TRUE(ScreenShows(PathOf("sub/*.SCH")));
    ui.terminal.PushKey(kbEsc);
  });
  EXPECT_EQ(Run(dialog, name), cmCancel);
}

TEST_F(FileDialogTest, ChoosingANameReturnsItsFullPath) {
  struct Case {
    const char* typed;
    std::uint16_t buttons;
    std::uint16_t result;
    std::string path;
  };
  const Case cases[] = {
      {"a.sch", fdOpenButton, cmFileOpen, PathOf("a.sch")},
      {"sub/inner.sch", fdOpenButton, cmFileOpen, PathOf("sub/inner.sch")},
      {"sub/../c.txt", fdOpenButton, cmFileOpen, PathOf("c.txt")},
      {"new.sch", fdOpenButton, cmFileOpen, PathOf("new.sch")},  // need not exist
      {"  a.sch ", fdOkButton, cmOK, PathOf("a.sch")},
      {"a.sch", fdReplaceButton, cmFileReplace, PathOf("a.sch")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ClearHistory();
    std::string name = "*.SCH";
    TFileDialog* dialog = NewDialog(c.buttons);
    ui.Then([&] {
      ui.terminal.PushText(c.typed);
      ui.terminal.PushKey(kbEnter);
    });
    EXPECT_EQ(Run(dialog, name), c.result);
    EXPECT_EQ(name, c.path);
    EXPECT_EQ(HistoryStr(100, 0), c.typed);
  }
}

// Letters typed in the list look for the first entry that begins with
// them, without regard to case; one that nothing continues is dropped.
TEST_F(FileDialogTest, TypingInTheListMovesToTheFirstEntryBeginningSo) {
  WriteFile("bb.sch", "");
  std::string name = "*.SCH";
  TFileDialog* dialog = NewDialog();  // "../", "sub/", "a.sch", "B.SCH", "bb.sch"
  ui.Then([&] {
    ClickEntry(dialog, 0);
    ui.terminal.PushText("b");
  });
  ui.Then([&] {
    EXPECT_EQ(dialog->fileList->focused, 3);
    EXPECT_EQ(dialog->fileName->data, "B.SCH");
    ui.terminal.PushText("bx");
  });
  ui.Then([&] {
    EXPECT_EQ(dialog->fileList->focused, 4);
    ui.terminal.PushKey(kbBack);
    ui.terminal.PushKey(kbBack);
    ui.terminal.PushText("s");
  });
  ui.Then([&] {
    EXPECT_EQ(dialog->fileList->focused, 1);
    ui.terminal.PushKey(kbEsc);
  });
  EXPECT_EQ(Run(dialog, name), cmCancel);
}

// Buttons top to bottom in a fixed order, the first that chooses a file
// being the default; all of them stay above the information pane.
TEST_F(FileDialogTest, OptionsChooseTheButtons) {
  struct Case {
    std::uint16_t options;
    Names titles;  // the default one marked with '*'
  };
  const Case cases[] = {
      {fdOpenButton | fdHelpButton, {"*~O~pen", "Cancel", "Help"}},
      {fdOkButton, {"*O~K~", "Cancel"}},
      {fdReplaceButton | fdClearButton, {"*~R~eplace", "~C~lear", "Cancel"}},
      {fdOpenButton | fdOkButton | fdReplaceButton | fdClearButton | fdHelpButton,
       {"*~O~pen", "O~K~", "~R~eplace", "~C~lear", "Cancel", "Help"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titles.front());
    TFileDialog* dialog = NewDialog(c.options);
    Names titles;
    int lastRow = 0;
    const std::vector<TView*>& views = dialog->Subviews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {  // inserted first first
      auto* button = dynamic_cast<TButton*>(*view);
      if (button == nullptr) continue;
      EXPECT_GT(button->origin.y, lastRow);
      lastRow = button->origin.y;
      titles.push_back((button->AmDefault() ? "*" : "") + button->title);
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_LE(lastRow + 2, 16);
    delete dialog;
  }
}

// The Help button asks for help without closing the dialog.
TEST_F(FileDialogTest, HelpButtonSendsCmHelp) {
  struct TWatchedDialog : TFileDialog {
    using TFileDialog::TFileDialog;
    void HandleEvent(TEvent& event) override {
      if (event.what == evCommand && event.message.command == cmHelp) ++helps;
      TFileDialog::HandleEvent(event);
    }
    int helps = 0;
  };
  auto* dialog = new TWatchedDialog("*.*", "Open a file", "~N~ame", fdOpenButton | fdHelpButton, 100);
  ui.Then([&] {
    for (TView* view : dialog->Subviews()) {
      auto* button = dynamic_cast<TButton*>(view);
      if (button != nullptr && button->title == "Help") {
        ui.terminal.PushClick(button->GetGlobalBounds().a.x + 2, button->GetGlobalBounds().a.y);
      }
    }
  });
  ui.Then([&] {
    EXPECT_EQ(dialog->helps, 1);
    ui.terminal.PushKey(kbEsc);
  });
  std::string name = "*.SCH";
  EXPECT_EQ(Run(dialog, name), cmCancel);
}

TEST_F(FileDialogTest, DoubleClickOnAFileChoosesIt) {
  std::string name = "*.SCH";
  TFileDialog* dialog = NewDialog();
  ui.Then([&] { ClickEntry(dialog, 2, true); });  // "../", "sub/", "a.sch"
  EXPECT_EQ(Run(dialog, name), cmFileOpen);
  EXPECT_EQ(name, PathOf("a.sch"));
}

TEST_F(FileDialogTest, LongPathsComeBackWhole) {
  std::string relative =
      "a_directory_with_a_rather_long_name/another_directory_with_a_long_name/"
      "and_a_file_with_a_long_name.sch";
  MakeDirectory("a_directory_with_a_rather_long_name/another_directory_with_a_long_name");
  std::string name = "*.SCH";
  ui.Then([&] { ui.terminal.PushText(relative + "\r"); });
  EXPECT_EQ(Run(NewDialog(), name), cmFileOpen);
  EXPECT_GT(name.size(), 79u);
  EXPECT_EQ(name, PathOf(relative));

  // A long name passed in is shown and returned as it is.
  ui.Then([&] { ui.terminal.PushKey(kbEnter); });
  EXPECT_EQ(Run(NewDialog(), name), cmFileOpen);
  EXPECT_EQ(name, PathOf(relative));
}

TEST_F(FileDialogTest, BadDirectoriesAreReportedAndTheDialogStays) {
  for (const char* typed : {"nodir/x.sch", "nodir/*.sch", "c.txt/"}) {
    SCOPED_TRACE(typed);
    std::string name = "*.SCH";
    TFileDialog* dialog = NewDialog();
    ui.Then([&] { ui.terminal.PushText(std::string(typed) + "\r"); });
    ui.Then([&] {
      EXPECT_TRUE(ScreenShows("Invalid directory."));
      ui.terminal.PushKey(kbEnter);  // closes the message
    });
    ui.Then([&] {
      EXPECT_FALSE(ScreenShows("Invalid directory."));
      EXPECT_EQ(dialog->directory, dir);
      ui.terminal.PushKey(kbEsc);
    });
    EXPECT_EQ(Run(dialog, name), cmCancel);
  }
}

// The pane: the directory with the wildcard, then the focused entry with
// its size (or "Directory") and time. In 47 columns the date ends one
// column before the edge (27-45), the size ends two columns before it.
TEST_F(FileDialogTest, InfoPaneShowsTheFocusedEntry) {
  std::string name = "*.SCH";
  TFileDialog* dialog = NewDialog();
  ui.Then([&] { ClickEntry(dialog, 2); });
  ui.Then([&] {
    TRect pane = dialog->fileList->GetGlobalBounds();
    pane = TRect(pane.a.x - 2, pane.a.y + 10, pane.a.x + 45, pane.a.y + 12);
    EXPECT_EQ(ui.Text(pane.a.x, pane.a.y, 47), " " + PathOf("*.SCH") +
                                                   std::string(46 - PathOf("*.SCH").size(), ' '));
    EXPECT_EQ(ui.Text(pane.a.x, pane.a.y + 1, 47),
              " a.sch" + std::string(18, ' ') + "5  Mar 05, 2024  09:07 ");
    ClickEntry(dialog, 1);
  });
  ui.Then([&] {
    TRect list = dialog->fileList->GetGlobalBounds();
    EXPECT_EQ(ui.Text(list.a.x - 2, list.a.y + 11, 25), " sub" + std::string(12, ' ') + "Directory");
    ui.terminal.PushKey(kbEsc);
  });
  EXPECT_EQ(Run(dialog, name), cmCancel);
}

}  // namespace
