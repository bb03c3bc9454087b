// The emergency save: which windows are written, under which names, with
// which mode, and that the files themselves stay as they were.
#include "environment/emergency_save.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <utility>

#include "environment_fixture.h"

namespace {

using EmergencySaveTest = EnvironmentTest;

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST_F(EmergencySaveTest, WritesModifiedWindowsBesideTheirFilesAndLeavesFilesAlone) {
  std::string edited = WriteFile("EDITED.SCH", "old text\r\n");
  std::string untouched = WriteFile("SAME.SCH", "same");
  Start({edited, untouched});
  for (TSchemeEditWindow* window : VisibleWindows())
    if (window->editor->fileName == edited) window->editor->InsertText("new ", false);
  Command(cmNew);
  Pump();
  terminal.PushText("draft");
  Pump();
  Framework().editing.clipboard->InsertText("clip", false);
  // An earlier untitled.save is kept; the next free number is taken.
  WriteFile("untitled.save", "earlier");

  EXPECT_EQ(EmergencySaveEditors(), 2u);
  EXPECT_EQ(ReadFile(edited + ".save"), "new old text\r\n");
  EXPECT_EQ(ModeOf(edited + ".save"), 0600u);
  EXPECT_EQ(ReadFile(edited), "old text\r\n");
  EXPECT_EQ(ReadFile(PathOf("untitled.save")), "earlier");
  EXPECT_EQ(ReadFile(PathOf("untitled1.save")), "draft");
  EXPECT_EQ(ModeOf(PathOf("untitled1.save")), 0600u);
  EXPECT_FALSE(std::filesystem::exists(untouched + ".save"));
  // Nothing is overwritten by a second save either.
  EXPECT_EQ(EmergencySaveEditors(), 2u);
  EXPECT_EQ(ReadFile(edited + "1.save"), "new old text\r\n");
  EXPECT_EQ(ReadFile(PathOf("untitled2.save")), "draft");
}

class EmergencyFallbackTest : public EmergencySaveTest {
 protected:
  // $HOME and $TMPDIR point at two fresh folders of the scratch directory.
  EmergencyFallbackTest() {
    for (const char* name : {"HOME", "TMPDIR"})
      saved.emplace_back(name, std::getenv(name) != nullptr ? std::getenv(name) : "");
    for (const char* place : {"home", "tmp"}) std::filesystem::create_directory(PathOf(place));
    setenv("HOME", PathOf("home").c_str(), 1);
    setenv("TMPDIR", PathOf("tmp").c_str(), 1);
  }
  ~EmergencyFallbackTest() override {
    for (const auto& [name, value] : saved) value.empty() ? unsetenv(name) : setenv(name, value.c_str(), 1);
  }
  std::vector<std::pair<const char*, std::string>> saved;
};

// A window whose own place refuses goes to $HOME, then to $TMPDIR; the
// report names where each window went.
TEST_F(EmergencyFallbackTest, AWindowWhosePlaceRefusesGoesHomeThenToTheTemporaryDirectory) {
  std::string kept = WriteFile("KEPT.SCH", "");
  Start({kept});
  FrontWindow()->editor->InsertText("kept", false);
  Command(cmNew);
  Pump();
  terminal.PushText("moved");
  Pump();
  FrontWindow()->editor->fileName = PathOf("missing/GONE.SCH");

  EXPECT_EQ(EmergencySaveEditors(), 2u);
  EXPECT_EQ(ReadFile(kept + ".save"), "kept");
  EXPECT_EQ(ReadFile(PathOf("home/GONE.SCH.save")), "moved");
  EXPECT_EQ(ModeOf(PathOf("home/GONE.SCH.save")), 0600u);
  std::string report(EmergencySaveReport());
  EXPECT_NE(report.find("quorvex: " + PathOf("missing/GONE.SCH") + " saved as " + PathOf("home/GONE.SCH.save") + "\n"),
            std::string::npos) << report;
  EXPECT_NE(report.find("quorvex: " + kept + " saved as " + kept + ".save\n"), std::string::npos) << report;

  std::filesystem::remove_all(PathOf("home"));
  EXPECT_EQ(EmergencySaveEditors(), 2u);
  EXPECT_EQ(ReadFile(PathOf("tmp/GONE.SCH.save")), "moved");
}

// A file the disk cannot take whole (here the file size limit) is removed
// at every place, and the report says the window was not saved.
TEST_F(EmergencyFallbackTest, APartialSaveFileIsRemovedEverywhere) {
  std::string big = WriteFile("BIG.SCH", "");
  Start({big});
  FrontWindow()->editor->InsertText(std::string(9000, 'x'), false);
  std::size_t count = 0;
  {
    TFileSizeLimit limit(4096);
    count = EmergencySaveEditors();
  }
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(std::filesystem::exists(big + ".save"));
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("home")));
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("tmp")));
  EXPECT_EQ(EmergencySaveReport(), "quorvex: " + big + " could not be saved anywhere\n");
}

}  // namespace
