// The change-directory dialog on a scratch directory: the tree, moving in
// it with Chdir and Revert, OK changing the working directory, a bad name,
// and the help context the program gives it.
#include "framework/core/framework_state.h"
#include "framework/dialogs/chdir_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directory_fixture.h"
#include "framework/controls/button.h"
#include "framework/dialogs/file_names.h"
#include "framework/controls/input_line.h"
#include "framework/terminal/key_codes.h"

namespace {

using Names = std::vector<std::string>;

constexpr const char* kLast = "\xC0\xC4";    // └─
constexpr const char* kMiddle = "\xC3\xC4";  // ├─

class ChDirDialogTest : public DirectoryFixture {
 protected:
  static TChDirDialog* NewDialog() { return new TChDirDialog(cdHelpButton, 101); }

  static Names Tree(TChDirDialog* dialog) {
    Names texts;
    for (int i = 0; i < dialog->dirList->range; ++i) texts.push_back(dialog->dirList->GetText(i, 255));
    return texts;
  }

  /// "/" and the components of `path`, each two columns deeper.
  static Names PathTree(const std::string& path) {
    Names texts{"/"};
    std::size_t start = 1;
    while (start < path.size()) {
      std::size_t slash = std::min(path.find('/', start), path.size());
      texts.push_back(std::string(2 * (texts.size() - 1), ' ') + kLast +
                      path.substr(start, slash - start));
      start = slash + 1;
    }
    return texts;
  }

  void ClickTree(TChDirDialog* dialog, int item) {
    TRect tree = dialog->dirList->GetGlobalBounds();
    ui.terminal.PushClick(tree.a.x + 1, tree.a.y + item);
  }

  void ClickButton(TChDirDialog* dialog, const std::string& title) {
    for (TView* view : dialog->Subviews()) {
      auto* button = dynamic_cast<TButton*>(view);
      if (button == nullptr || button->title != title) continue;
      TRect bounds = button->GetGlobalBounds();
      ui.terminal.PushClick(bounds.a.x + 2, bounds.a.y);
    }
  }

  std::uint16_t Run(TChDirDialog* dialog) { return ui.app.ExecuteDialog(dialog, nullptr); }
};

TEST_F(ChDirDialogTest, TreeShowsThePathThenTheSubdirectories) {
  MakeDirectory("alpha");
  TChDirDialog* dialog = NewDialog();
  Names expected = PathTree(dir);
  int current = static_cast<int>(expected.size()) - 1;
  std::string below(2 * static_cast<std::size_t>(current), ' ');
  expected.push_back(below + kMiddle + "alpha");
  expected.push_back(below + kLast + "sub");
  EXPECT_EQ(Tree(dialog), expected);
  EXPECT_EQ(dialog->dirList->focused, current);
  EXPECT_EQ(dialog->dirInput->data, dir);
  delete dialog;
}

// Choosing in the tree and Chdir move what the dialog shows; the working
// directory stays until OK, and Revert returns to where the dialog began.
TEST_F(ChDirDialogTest, ChdirAndRevertChangeOnlyTheDialog) {
  TChDirDialog* dialog = NewDialog();
  int sub = static_cast<int>(PathTree(dir).size());  // the first subdirectory
  ui.Then([&] { ClickTree(dialog, sub); });
  ui.Then([&] {
    EXPECT_EQ(dialog->dirInput->data, PathOf("sub"));  // the name line follows the tree
    ui.terminal.PushKey(kbEnter);
  });
  ui.Then([&] {
    EXPECT_EQ(Tree(dialog), PathTree(PathOf("sub")));
    EXPECT_EQ(CurrentDirectory(), dir);
    ClickButton(dialog, "~R~evert");
  });
  ui.Then([&] {
    EXPECT_EQ(Tree(dialog).size(), PathTree(dir).size() + 1);
    EXPECT_EQ(dialog->dirInput->data, dir);
    dialog->dirInput->Focus();
    ui.terminal.PushText("..");
    ClickButton(dialog, "~C~hdir");
  });
  ui.Then([&] {
    EXPECT_EQ(dialog->dirInput->data, DirectoryPart(dir));
    ui.terminal.PushKey(kbEsc);
  });
  EXPECT_EQ(Run(dialog), cmCancel);
  EXPECT_EQ(CurrentDirectory(), dir);
}

TEST_F(ChDirDialogTest, OkChangesTheWorkingDirectory) {
  ui.Then([&] { ui.terminal.PushText("sub\r"); });
  EXPECT_EQ(Run(NewDialog()), cmOK);
  EXPECT_EQ(CurrentDirectory(), PathOf("sub"));
}

TEST_F(ChDirDialogTest, ABadNameIsReportedAndNothingChanges) {
  for (const char* typed : {"nodir", "../nodir", "../a.sch"}) {
    SCOPED_TRACE(typed);
    TChDirDialog* dialog = NewDialog();
    ui.Then([&] { ui.terminal.PushText(std::string(typed) + "\r"); });
    ui.Then([&] {
      EXPECT_NE(dynamic_cast<TDialog*>(Framework().views.topView), dialog);  // the message box
      ui.terminal.PushKey(kbEnter);
    });
    ui.Then([&] {
      EXPECT_EQ(Framework().views.topView, dialog);
      ui.terminal.PushKey(kbEsc);
    });
    EXPECT_EQ(Run(dialog), cmCancel);
    EXPECT_EQ(CurrentDirectory(), dir);
  }
}

// F1 asks the application for the focused chain's context; the controls
// have none, so the dialog's own must come through.
TEST_F(ChDirDialogTest, TheDialogsHelpContextReachesTheApplication) {
  TChDirDialog* dialog = NewDialog();
  dialog->helpCtx = 23;
  ui.Then([&] {
    EXPECT_EQ(ui.app.GetHelpCtx(), 23);
    ClickTree(dialog, 0);
  });
  ui.Then([&] {
    EXPECT_EQ(ui.app.GetHelpCtx(), 23);
    ui.terminal.PushKey(kbEsc);
  });
  EXPECT_EQ(Run(dialog), cmCancel);
}

}  // namespace
