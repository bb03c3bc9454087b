// File, "Save all".
#include "environment/save_all.h"

#include "environment_fixture.h"

namespace {

using SaveAllTest = EnvironmentTest;

TEST_F(SaveAllTest, SavesEveryModifiedWindowAndAsksNamesForUntitledOnes) {
  std::string first = WriteFile("ONE.SCH", "one");
  std::string second = WriteFile("TWO.SCH", "two");
  std::string untouched = WriteFile("SAME.SCH", "same");
  Start({first, untouched, second});
  // Type into TWO (in front), then ONE, and into a new untitled window.
  terminal.PushText("2");
  terminal.PushKey(kbAlt0);
  Pump();
  for (TSchemeEditWindow* window : VisibleWindows()) {
    if (window->editor->fileName == first) window->editor->InsertText("1", false);
  }
  Command(cmNew);
  Pump();
  terminal.PushText("3");
  Pump();
  // The clipboard holds text too, but is no document.
  Framework().editing.clipboard->InsertText("clip", false);
  std::filesystem::remove(untouched);

  Command(cmSaveAll);
  terminal.Then([&] {
    EXPECT_EQ(TopTitle(), "Save file as");
    terminal.PushText("THREE.SCH\r");
  });
  Pump();
  EXPECT_TRUE(terminal.StepsDone());
  EXPECT_EQ(ReadFile(first), "1one");
  EXPECT_EQ(ReadFile(second), "2two");
  EXPECT_EQ(ReadFile(PathOf("THREE.SCH")), "3");
  EXPECT_FALSE(std::filesystem::exists(untouched));
  for (TSchemeEditWindow* window : VisibleWindows()) EXPECT_FALSE(window->editor->Modified());
}

}  // namespace
