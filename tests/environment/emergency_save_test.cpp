// The emergency save: which windows are written, under which names, with
// which mode, and that the files themselves stay as they were.
#include "environment/emergency_save.h"

#include <sys/stat.h>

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
  TEditor::Clipboard->InsertText("clip", false);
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

TEST_F(EmergencySaveTest, AnUnwritablePlaceCostsOnlyThatWindow) {
  std::string kept = WriteFile("KEPT.SCH", "");
  Start({kept});
  FrontWindow()->editor->InsertText("kept", false);
  Command(cmNew);
  Pump();
  terminal.PushText("lost");
  Pump();
  FrontWindow()->editor->fileName = PathOf("missing/GONE.SCH");
  EXPECT_EQ(EmergencySaveEditors(), 1u);
  EXPECT_EQ(ReadFile(kept + ".save"), "kept");
}

}  // namespace
