// Saving where the file system refuses: a read-only directory, a file that
// became a directory, a full file system. Each is reported with the
// editor's write-error box, and the old file stays byte for byte.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "environment_fixture.h"

namespace {

class SaveFaultsTest : public EnvironmentTest {
 protected:
  ~SaveFaultsTest() override {
    if (!mounted.empty()) umount2(mounted.c_str(), MNT_DETACH);
    if (!readOnly.empty()) chmod(readOnly.c_str(), 0755);
  }

  /// `place` as a read-only directory: by its mode, or, for the superuser
  /// whom modes do not stop, by a read-only bind mount. False when neither
  /// works here.
  bool MakeReadOnly(const std::string& place) {
    if (geteuid() != 0) {
      readOnly = place;
      return chmod(place.c_str(), 0555) == 0;
    }
    if (mount(place.c_str(), place.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    mounted = place;
    return mount(nullptr, place.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }

  /// Opens `path`, edits it, lets `fault` strike, then saves: the box must
  /// name the file and the editor keeps the edit as unsaved.
  void ExpectSaveRefused(const std::string& path, std::string_view edit,
                         const std::function<void()>& fault) {
    Start({path});
    ASSERT_NE(FrontWindow(), nullptr);
    FrontWindow()->editor->InsertText(edit, false);
    fault();
    Command(cmSave);
    terminal.Then([&] {
      EXPECT_EQ(TopMessage(), "Error writing file " + path + ".");
      terminal.PushKey(kbEnter);
    });
    Pump();
    EXPECT_TRUE(terminal.StepsDone()) << "no error box came";
    EXPECT_TRUE(FrontWindow()->editor->Modified());
  }

  /// The names in `place`, sorted, to show no stray file was left.
  static std::vector<std::string> Names(const std::string& place) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(place))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string mounted;
  std::string readOnly;
};

const std::string kOldText = "SCHEME (A) KEEP (B)\r\n(A) NOT (B)\r\nEND\r\n";

TEST_F(SaveFaultsTest, ReadOnlyDirectory) {
  std::filesystem::create_directory(PathOf("locked"));
  std::string path = WriteFile("locked/KEEP.SCH", kOldText);
  bool locked = false;
  ExpectSaveRefused(path, "new ", [&] { locked = MakeReadOnly(PathOf("locked")); });
  if (!locked)
    GTEST_SKIP() << "as the superuser a read-only mode does not stop writes, and no "
                    "read-only bind mount could be made here";
  EXPECT_EQ(ReadFile(path), kOldText);
  EXPECT_EQ(Names(PathOf("locked")), std::vector<std::string>{"KEEP.SCH"});
}

TEST_F(SaveFaultsTest, FileReplacedByADirectory) {
  std::string path = WriteFile("GONE.SCH", kOldText);
  std::string inside = path + "/inside";
  ExpectSaveRefused(path, "new ", [&] {
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    std::ofstream(inside) << "kept";
  });
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(ReadFile(inside), "kept");
  EXPECT_EQ(Names(directory), std::vector<std::string>{"GONE.SCH"});
}

TEST_F(SaveFaultsTest, FullFileSystem) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs the superuser";
  std::string place = PathOf("small");
  std::filesystem::create_directory(place);
  if (mount("tmpfs", place.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs could be mounted here";
  mounted = place;
  std::string path = place + "/FULL.SCH";
  std::ofstream(path, std::ios::binary) << kOldText;
  // Whatever room is left goes to a filler, so the new text cannot fit.
  std::ofstream filler(place + "/filler", std::ios::binary);
  for (char byte = 'f'; filler.write(&byte, 1).flush();) {}
  filler.close();
  ExpectSaveRefused(path, std::string(8192, 'x'), [] {});
  EXPECT_EQ(ReadFile(path), kOldText);
  EXPECT_EQ(Names(place), (std::vector<std::string>{"FULL.SCH", "filler"}));
}

}  // namespace
