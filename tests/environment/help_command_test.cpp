// Help in the running application: where the help file is found, F1 for
// the help context of the menu item, dialog or desktop in front, the Help
// menu's topics, the missing file, and F1 inside help. Each test works in
// a fresh directory with help files of its own making.
#include "environment/help_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "environment/scheme_commands.h"
#include "framework/core/desktop.h"
#include "framework/help/help_file.h"
#include "framework/help/help_window.h"
#include "framework/terminal/key_codes.h"
#include "help/help_contexts.h"
#include "scheme_app_session.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// The 78 x 20 help window is centred on the 80 x 25 application: its
// viewer's first row is screen row 3 from column 2.
constexpr int kTopicRow = 3;

// A help file whose every topic reads "ORIGIN topic CONTEXT".
void WriteHelpFile(const fs::path& path, const std::string& origin) {
  THelpFileWriter writer;
  for (std::uint16_t context : {13, 23, 24, 25, 1000, 1001, 1002}) {
    THelpTopic topic;
    topic.lines.push_back(origin + " topic " + std::to_string(context));
    ASSERT_TRUE(writer.AddTopic(context, topic));
  }
  TDosStream out(path.string(), stCreate);
  ASSERT_TRUE(writer.WriteTo(out));
}

class HelpTest : public testing::Test {
 protected:
  void SetUp() override {
    // An installed layout: the program in prefix/bin, its data in prefix/share.
    beside = base / "prefix" / "bin";
    data = base / "prefix" / "share" / "quorvex";
    for (const fs::path& dir : {base / "here", beside, data}) fs::create_directories(dir);
    inHere.emplace(base / "here");
    f.Start();
    SchemeAppState().helpProgramDirectory = beside.string();
    f.Pump();
  }
  void TearDown() override { inHere.reset(); }

  THelpWindow* HelpWindowInFront() { return dynamic_cast<THelpWindow*>(Framework().views.topView); }
  std::string TopicLine() { return Cp866ToUtf8(f.terminal.RowText(kTopicRow).substr(2, 40)); }

  /// After the keys so far, F1 must show `context` with `line` on the
  /// application itself; a second F1 changes nothing; Esc closes help.
  void ExpectHelpOnF1(std::uint16_t context, const std::string& line) {
    f.terminal.PushKey(kbF1);
    f.terminal.Then([=, this] {
      THelpWindow* window = HelpWindowInFront();
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->owner, f.app.get());
      EXPECT_EQ(window->viewer->Context(), context);
      EXPECT_EQ(TopicLine().substr(0, line.size()), line);
      EXPECT_TRUE(SchemeAppState().helpActive);
      f.terminal.PushKey(kbF1);
    });
    f.terminal.Then([=, this] {
      EXPECT_EQ(HelpWindowInFront()->viewer->Context(), context);
      int helpWindows = 0;
      for (TView* view : f.app->Subviews()) helpWindows += dynamic_cast<THelpWindow*>(view) != nullptr;
      EXPECT_EQ(helpWindows, 1);
      EXPECT_FALSE(f.Shows("Could not open help file."));
      f.terminal.PushKey(kbEsc);
    });
  }

  ScratchDirectory scratch{"quorvex_help_"};
  const fs::path base = scratch.dir;
  std::optional<WorkingDirectoryChange> inHere;
  fs::path beside;  // the program's directory
  fs::path data;    // its installed data folder
  SchemeAppSession f;
};

TEST_F(HelpTest, TheCurrentDirectoryComesFirstThenBesideTheProgramThenItsShareFolder) {
  struct Case {
    const char* name;
    bool here, hereIsDirectory, hereIsDamaged, beside, data;
    const char* foundIn;  // "" for the bare name, nullptr for none
  } cases[] = {
      {"everywhere", true, false, false, true, true, ""},
      {"beside and data", false, false, false, true, true, "beside"},
      {"data only", false, false, false, false, true, "data"},
      {"a directory of that name", false, true, false, true, false, "beside"},
      {"a damaged file here", false, false, true, true, false, "beside"},
      {"nowhere", false, false, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& dir : {base / "here", beside, data}) fs::remove_all(dir / kHelpFileName);
    if (c.here) WriteHelpFile(base / "here" / kHelpFileName, "here");
    if (c.hereIsDirectory) fs::create_directory(base / "here" / kHelpFileName);
    if (c.hereIsDamaged) std::ofstream(base / "here" / kHelpFileName) << "QVXHELP damaged";
    if (c.beside) WriteHelpFile(beside / kHelpFileName, "beside");
    if (c.data) WriteHelpFile(data / kHelpFileName, "data");
    const std::string found = FindHelpFile();
    if (c.foundIn == nullptr) {
      EXPECT_EQ(found, "");
    } else if (*c.foundIn == 0) {
      EXPECT_EQ(found, kHelpFileName);
    } else {
      const fs::path expected = std::string(c.foundIn) == "beside" ? beside : data;
      EXPECT_TRUE(fs::equivalent(found, expected / kHelpFileName)) << found;
    }
  }
}

TEST_F(HelpTest, F1UsesTheCurrentDirectorysFileOverTheOneBesideTheProgram) {
  WriteHelpFile(base / "here" / kHelpFileName, "here");
  WriteHelpFile(beside / kHelpFileName, "beside");
  f.terminal.PushKey(kbAltO);
  f.terminal.PushKey('c');
  ExpectHelpOnF1(hcColorsDialog, "here topic 25");
  f.terminal.Then([&] { f.terminal.PushKey(kbEsc); });  // the Colors dialog
  f.Pump();
  EXPECT_FALSE(SchemeAppState().helpActive);
  EXPECT_EQ(Framework().views.topView, nullptr);

  fs::remove(base / "here" / kHelpFileName);  // looked for again at each request
  f.terminal.PushKey(kbAltO);
  f.terminal.PushKey('c');
  ExpectHelpOnF1(hcColorsDialog, "beside topic 25");
  f.terminal.Then([&] { f.terminal.PushKey(kbEsc); });
  f.Pump();
}

TEST_F(HelpTest, F1ShowsTheContextOfWhatIsInFront) {
  WriteHelpFile(base / "here" / kHelpFileName, "here");
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    int escapes;  // to close what was open under the help window
    std::uint16_t context;
    std::string line;
  } cases[] = {
      {"the highlighted Mouse item", {kbAltO}, 2, hcMouse, "here topic 13"},
      {"the mouse dialog", {kbAltO, 'm'}, 1, hcMouseDialog, "here topic 24"},
      {"the colours dialog", {kbAltO, 'c'}, 1, hcColorsDialog, "here topic 25"},
      {"the change-directory dialog", {kbAltF, 'c'}, 1, hcChangeDirDialog, "here topic 23"},
      {"the desktop", {}, 0, hcNoContext, kNoHelpText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint16_t key : c.keys) f.terminal.PushKey(key);
    ExpectHelpOnF1(c.context, c.line);
    f.terminal.Then([&] {
      EXPECT_EQ(HelpWindowInFront(), nullptr);
      for (int i = 0; i < c.escapes; ++i) f.terminal.PushKey(kbEsc);
    });
    f.Pump();
    EXPECT_EQ(Framework().views.topView, nullptr);
  }
}

TEST_F(HelpTest, TheHelpMenuOpensItsThreeTopics) {
  WriteHelpFile(beside / kHelpFileName, "beside");
  struct Case {
    char letter;
    std::uint16_t context;
  } cases[] = {{'c', hcHelpContents}, {'l', hcHelpLanguage}, {'h', hcHelpHowToUse}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    f.terminal.PushKey(kbAltH);
    f.terminal.PushKey(static_cast<std::uint16_t>(c.letter));
    f.terminal.Then([&] {
      ASSERT_NE(HelpWindowInFront(), nullptr);
      EXPECT_EQ(HelpWindowInFront()->viewer->Context(), c.context);
      EXPECT_EQ(TopicLine().substr(0, 17), "beside topic " + std::to_string(c.context));
      f.terminal.PushKey(kbEsc);
    });
    f.Pump();
    EXPECT_FALSE(SchemeAppState().helpActive);
  }
}

TEST_F(HelpTest, WithoutAHelpFileF1SaysSoAndOpensNothing) {
  f.terminal.PushKey(kbF1);
  f.terminal.Then([&] {
    EXPECT_TRUE(f.Shows("Could not open help file."));
    EXPECT_TRUE(f.Shows(" Error "));
    EXPECT_EQ(HelpWindowInFront(), nullptr);
    f.terminal.PushKey(kbF1);  // help is still being asked for: nothing more
  });
  f.terminal.Then([&] {
    EXPECT_TRUE(f.Shows("Could not open help file."));
    EXPECT_EQ(Framework().views.topView->owner, static_cast<TGroup*>(TProgram::DeskTop()));  // still the one box
    f.terminal.PushKey(kbEnter);
  });
  f.Pump();
  EXPECT_FALSE(f.Shows("Could not open help file."));
  EXPECT_FALSE(SchemeAppState().helpActive);
}

}  // namespace
