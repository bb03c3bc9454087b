// Whole-file reads and safe saves on a scratch directory. Tests may run as
// root, so failures are provoked by paths no permission can fix: a file
// replaced by a directory, a directory that does not exist.
#include "framework/editor/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ordinary_user.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

class TextFileTest : public testing::Test, protected ScratchDirectory {
 protected:
  TextFileTest() : ScratchDirectory("quorvex_text_file_") {}

  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
  }
};

TEST_F(TextFileTest, ReadsWholeFilesUpToTheLimit) {
  std::string text;
  Write(PathOf("a.sch"), std::string("x\r\ny\0z", 6));
  EXPECT_EQ(ReadTextFile(PathOf("a.sch"), 6, text), TFileReadResult::Ok);
  EXPECT_EQ(text, std::string("x\r\ny\0z", 6));
  EXPECT_EQ(ReadTextFile(PathOf("a.sch"), 5, text), TFileReadResult::TooLarge);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(ReadTextFile(PathOf("missing"), 100, text), TFileReadResult::ReadError);
  EXPECT_EQ(ReadTextFile(dir.string(), 100, text), TFileReadResult::ReadError);
  // A pipe without a writer would block a plain open for ever.
  ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
  EXPECT_EQ(ReadTextFile(PathOf("pipe"), 100, text), TFileReadResult::ReadError);
}

TEST_F(TextFileTest, SaveCreatesANewFile) {
  ASSERT_TRUE(WriteFileSafely(PathOf("new.sch"), {"ab", "", "cd"}));
  EXPECT_EQ(Read(PathOf("new.sch")), "abcd");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(TextFileTest, SaveReplacesAndKeepsTheMode) {
  std::string path = PathOf("old.sch");
  Write(path, "old text that is longer");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileSafely(path, {"new"}));
  EXPECT_EQ(Read(path), "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(TextFileTest, SaveFollowsSymbolicLinks) {
  fs::create_directory(dir / "real");
  Write(PathOf("real/target.sch"), "old");
  fs::create_symlink("real/target.sch", dir / "link.sch");
  fs::create_symlink("link.sch", dir / "link2.sch");
  EXPECT_EQ(ResolveSaveTarget(PathOf("link2.sch")), PathOf("real/target.sch"));
  ASSERT_TRUE(WriteFileSafely(PathOf("link2.sch"), {"new"}));
  EXPECT_TRUE(fs::is_symlink(dir / "link.sch"));
  EXPECT_TRUE(fs::is_symlink(dir / "link2.sch"));
  EXPECT_EQ(Read(PathOf("real/target.sch")), "new");
  // The new file was made next to the target, not next to the link.
  EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(TextFileTest, SaveThroughADanglingLinkCreatesTheTarget) {
  fs::create_symlink("made.sch", dir / "link.sch");
  ASSERT_TRUE(WriteFileSafely(PathOf("link.sch"), {"x"}));
  EXPECT_TRUE(fs::is_symlink(dir / "link.sch"));
  EXPECT_EQ(Read(PathOf("made.sch")), "x");
}

TEST_F(TextFileTest, FailedSavesLeaveEverythingAsItWas) {
  // The file was replaced by a directory holding something of value.
  fs::create_directory(dir / "taken.sch");
  Write(PathOf("taken.sch/inner"), "keep");
  EXPECT_FALSE(WriteFileSafely(PathOf("taken.sch"), {"new"}));
  EXPECT_EQ(Read(PathOf("taken.sch/inner")), "keep");
  EXPECT_FALSE(WriteFileSafely(PathOf("no/such/dir/file.sch"), {"new"}));
  EXPECT_EQ(EntryCount(), 1u);
}

// What careful editors do with a file's own standing, as its owner (not
// the superuser) sees it.
TEST_F(TextFileTest, SavesKeepReadOnlyFilesHardLinksAndSetIdBits) {
  std::string problem = AsOrdinaryUser(dir.string(), [&]() -> std::string {
    struct stat info {};
    std::string locked = PathOf("locked.sch");
    Write(locked, "old");
    ::chmod(locked.c_str(), 0444);
    if (WriteFileSafely(locked, {"new"}) || Read(locked) != "old") return "a read-only file was replaced";

    std::string linked = PathOf("linked.sch");
    Write(linked, "old");
    ::link(linked.c_str(), PathOf("other-name.sch").c_str());
    if (!WriteFileSafely(linked, {"new"}) || Read(PathOf("other-name.sch")) != "new")
      return "a hard link lost the new text";

    std::string setId = PathOf("set-id.sch");
    Write(setId, "old");
    ::chmod(setId.c_str(), 06755);
    if (!WriteFileSafely(setId, {"new"}) || ::stat(setId.c_str(), &info) != 0 || (info.st_mode & 07777) != 06755)
      return "the setuid and setgid bits were lost";

    // A writable file in a directory closed to new files: written in place.
    ::mkdir(PathOf("closed").c_str(), 0755);
    std::string inside = PathOf("closed/file.sch");
    Write(inside, "old text");
    ::chmod(PathOf("closed").c_str(), 0555);
    if (!WriteFileSafely(inside, {"new"}) || Read(inside) != "new") return "no in-place save";
    ::chmod(PathOf("closed").c_str(), 0755);
    return {};
  });
  EXPECT_EQ(problem, "");
}

// A file of another user's that anyone may write, in a sticky directory as
// /tmp is: the directory refuses to let it be replaced, so it is written in
// place, keeping its owner and mode.
TEST_F(TextFileTest, AnotherUsersFileInAStickyDirectoryIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
  const std::string sticky = PathOf("sticky");
  const std::string shared = PathOf("sticky/shared.sch");
  ASSERT_EQ(::mkdir(sticky.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  Write(shared, "old text");
  ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
  std::string problem = AsOrdinaryUser(dir.string(), [&]() -> std::string {
    TInPlaceWrite write;
    if (!WriteFileSafely(shared, {"new"}, &write)) return "the save failed";
    if (write.outcome != TInPlaceOutcome::Written) return "the save was not written in place";
    return Read(shared) == "new" ? "" : "the file does not hold the new text";
  });
  EXPECT_EQ(problem, "");
  struct stat info {};
  ASSERT_EQ(::stat(shared.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
  EXPECT_EQ(EntryCount(), 1u);
}

// The program's own files: a link planted under the name is refused, never
// followed; a hard link is replaced, not written through.
TEST_F(TextFileTest, OwnFilesAreNeverWrittenThroughALink) {
  Write(PathOf("victim"), "keep");
  fs::create_symlink(PathOf("victim"), dir / "own.dsk");
  EXPECT_FALSE(WriteOwnFileSafely(PathOf("own.dsk"), {"new"}));
  EXPECT_EQ(Read(PathOf("victim")), "keep");
  fs::remove(dir / "own.dsk");
  fs::create_hard_link(PathOf("victim"), dir / "own.dsk");
  EXPECT_TRUE(WriteOwnFileSafely(PathOf("own.dsk"), {"new"}));
  EXPECT_EQ(Read(PathOf("own.dsk")), "new");
  EXPECT_EQ(Read(PathOf("victim")), "keep");
  EXPECT_EQ(EntryCount(), 2u);
}

// Two processes saving the same own file over and over: a reader only
// ever finds one whole version, and no temporary file is left.
TEST_F(TextFileTest, TwoWritersAtOnceLeaveOneWholeFile) {
  std::string path = PathOf("shared.dsk");
  const std::string versions[] = {std::string(200000, 'a'), std::string(100000, 'b')};
  ASSERT_TRUE(WriteOwnFileSafely(path, {versions[0]}));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    if (writers[w] == 0) {
      for (int i = 0; i < 40; ++i) WriteOwnFileSafely(path, {versions[w]});
      ::_exit(0);
    }
  }
  int mixtures = 0;
  for (int i = 0; i < 200; ++i) {
    std::string seen = Read(path);
    if (seen != versions[0] && seen != versions[1]) ++mixtures;
  }
  for (pid_t writer : writers) ::waitpid(writer, nullptr, 0);
  EXPECT_EQ(mixtures, 0);
  EXPECT_EQ(EntryCount(), 1u);
}

}  // namespace
