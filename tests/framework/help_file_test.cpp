// Help files: writing and reading back, and what a reader does with every
// kind of damage, from the index down to a single cross reference.
#include "framework/help/help_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "base/heap_limit.h"
#include "tests/scratch_directory.h"

namespace {

std::string WriteHelp(const THelpFileWriter& writer) {
  TMemoryStream out;
  // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_TRUE(writer.WriteTo(out));
  return out.Bytes();
}

// The reader owns its stream through the unique_ptr; tests reach it again through Stream().
THelpFile OpenHelp(const std::string& bytes) {
  return THelpFile(std::make_unique<TMemoryStream>(bytes));
}

TEST(HelpFileTest, TopicsRoundTripByContext) {
  // A reference holds line, column, length and target: {0, 4, 8, 1001} marks "Language" in the
  // first line. Target 1002 has no topic, and the writer accepts that. The empty middle line must
  // survive the round trip.
  THelpTopic contents{{"See Language and", "", "Usage."}, {{0, 4, 8, 1001}, {2, 0, 5, 1002}}};
  THelpTopic language{{"SCHEME (A) X (B)"}, {}};
  THelpFileWriter writer;
  // Added in descending order on purpose: Contexts() must come back ascending.
  ASSERT_TRUE(writer.AddTopic(1001, language));
  ASSERT_TRUE(writer.AddTopic(3, contents));

  THelpFile help = OpenHelp(WriteHelp(writer));
  ASSERT_TRUE(help.Stream().Ok());
  EXPECT_EQ(help.Contexts(), (std::vector<std::uint16_t>{3, 1001}));
  std::unique_ptr<THelpTopic> topic = help.GetTopic(3);
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(*topic, contents);
  topic = help.GetTopic(1001);
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(*topic, language);
  EXPECT_EQ(help.GetTopic(4), nullptr);
  EXPECT_TRUE(help.Stream().Ok());  // a context without a topic is no damage
}

TEST(HelpFileTest, WriterRefusesDuplicatesAndBadReferences) {
  struct Case {
    const char* what;
    THelpTopic topic;
  };
  // The second case covers columns 1 and 2 of a two-character line, one too many. A line's length
  // is stored in a single byte, hence the limit of 255.
  const Case cases[] = {
      {"reference on a missing line", {{"ab"}, {{1, 0, 1, 3}}}},
      {"reference past the line's end", {{"ab"}, {{0, 1, 2, 3}}}},
      {"empty reference", {{"ab"}, {{0, 0, 0, 3}}}},
      {"line longer than 255", {{std::string(256, 'a')}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    THelpFileWriter writer;
    EXPECT_FALSE(writer.AddTopic(3, c.topic));
  }
  THelpFileWriter writer;
  // The largest reference that fits: column 0 plus length 2 equals the line's length. It may also
  // point to its own topic.
  EXPECT_TRUE(writer.AddTopic(3, {{"ab"}, {{0, 0, 2, 3}}}));
  EXPECT_FALSE(writer.AddTopic(3, {{"cd"}, {}}));
}

// One topic for context 3: lines {"Ab"}, a reference on "A" to 3.
// 0: signature (8), 8: version, 10: count, 12: context, 14: offset (22),
// 18: size (13); 22: line count, 24: "\x02" "Ab", 27: reference count,
// 29: line, 31: column, 32: length, 33: target.
std::string OneTopicFile() {
  // The topic takes 2 bytes for the line count, 3 for the line, 2 for the reference count and 6
  // for the reference, 13 in all. It starts after the 12-byte header and one 10-byte entry, at 22,
  // and ends with the file at 35.
  THelpFileWriter writer;
  EXPECT_TRUE(writer.AddTopic(3, {{"Ab"}, {{0, 0, 1, 3}}}));
  return WriteHelp(writer);
}

TEST(HelpFileTest, TheFixtureHasTheDocumentedLayout) {
  std::string bytes = OneTopicFile();
  // The length is given because the literal contains zero bytes. "Ab" is a literal of its own, as
  // A and b are hex digits and would be read as part of the escape before them.
  EXPECT_EQ(bytes, std::string("QVXHELP\x1A\x01\x00\x01\x00"
                               "\x03\x00\x16\x00\x00\x00\x0D\x00\x00\x00"
                               "\x01\x00\x02" "Ab" "\x01\x00\x00\x00\x00\x01\x03\x00",
                               35));
}

TEST(HelpFileTest, DamagedIndexFailsTheOpen) {
  struct Case {
    const char* what;
    std::size_t at;
    char value;
  };
  // Count 2 stretches the index to 12 + 2 * 10 = 32 bytes, so the first topic's offset 22 now
  // falls inside it. Size 16 would end the topic at 38 in a file of 35 bytes. Byte 17 is the top
  // byte of the offset, which becomes 0x80000016.
  const Case cases[] = {
      {"signature", 0, 'X'},
      {"version", 8, 2},
      {"more entries than the file holds", 10, 2},
      {"topic inside the header", 14, 21},
      {"topic beyond the end", 18, 16},
      {"huge topic offset", 17, '\x80'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = OneTopicFile();
    bytes[c.at] = c.value;
    THelpFile help = OpenHelp(bytes);
    EXPECT_EQ(help.Stream().status, stReadError);
    EXPECT_TRUE(help.Contexts().empty());
    EXPECT_EQ(help.GetTopic(3), nullptr);
  }
}

TEST(HelpFileTest, EveryTruncationFailsTheOpen) {
  const std::string bytes = OneTopicFile();
  // The single topic ends exactly where the file ends, so even one missing byte leaves its index
  // entry pointing past the end.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    THelpFile help = OpenHelp(bytes.substr(0, length));
    EXPECT_FALSE(help.Stream().Ok());
  }
}

TEST(HelpFileTest, DamagedTopicGivesNoTopicAndAReadError) {
  struct Case {
    const char* what;
    std::size_t at;
    char value;
  };
  // With a line count of 2, the reference count at 27 reads as a line of length 1, and the zeros
  // at 29 as no references. Everything parses, but 4 bytes are left over, so only the check for a
  // trailing rest catches it. With line length 9 the text still fits, ending at 34, but the
  // reference count needs two bytes and finds one.
  const Case cases[] = {
      {"line count beyond the topic", 22, '\x7F'},
      {"line count too high by one", 22, 2},
      {"line length beyond the topic", 24, 9},
      {"reference count beyond the topic", 27, 2},
      {"no reference: a trailing rest", 27, 0},
      {"reference on a missing line", 29, 1},
      {"reference past the line's end", 31, 2},
      {"empty reference", 32, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = OneTopicFile();
    bytes[c.at] = c.value;
    THelpFile help = OpenHelp(bytes);
    // The index is intact, so opening succeeds; the damage shows when the topic is read.
    ASSERT_TRUE(help.Stream().Ok());
    EXPECT_EQ(help.GetTopic(3), nullptr);
    EXPECT_EQ(help.Stream().status, stReadError);
  }
}

TEST(HelpFileTest, ADamagedTopicDoesNotSpoilTheOthers) {
  THelpFileWriter writer;
  ASSERT_TRUE(writer.AddTopic(3, {{"Ab"}, {}}));
  ASSERT_TRUE(writer.AddTopic(4, {{"Cd"}, {}}));
  std::string bytes = WriteHelp(writer);
  // Nine characters from byte 35 would end at 44, still inside the 46-byte file but beyond the
  // topic's own end at 39. The reader has to stop at the size in the index entry, not at the end
  // of the file.
  bytes[32 + 2] = 9;  // the first topic starts after 12 + 2 * 10 bytes; its line length
  THelpFile help = OpenHelp(bytes);
  EXPECT_EQ(help.GetTopic(3), nullptr);
  std::unique_ptr<THelpTopic> other = help.GetTopic(4);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->lines, std::vector<std::string>{"Cd"});
  // The failed read of topic 3 must not stick: after a good read the stream is Ok again.
  EXPECT_TRUE(help.Stream().Ok());
}

TEST(HelpFileTest, MissingFileLeavesTheStreamInError) {
  THelpFile help(std::make_unique<TDosStream>("/nonexistent/Quorvex.HLP", stOpenRead));
  // A file that cannot be opened gives stInitError, distinct from the stReadError of a damaged
  // one. GetTopic may still be called and returns null.
  EXPECT_EQ(help.Stream().status, stInitError);
  EXPECT_EQ(help.GetTopic(3), nullptr);
}

}  // namespace

namespace {

// A topic is never read into more memory than it could hold or the heap
// has left: a topic past the heap's room is missing, and an index entry
// claiming gigabytes (a sparse file makes it fit the file) allocates
// nothing.
TEST(HelpFileTest, ATopicLargerThanTheRoomLeftIsNotRead) {
  THelpTopic big;
  // About 4 MB of text, against the 1 MiB of room granted below.
  big.lines.assign(20000, std::string(200, 'x'));
  THelpFileWriter writer;
  ASSERT_TRUE(writer.AddTopic(3, big));
  ASSERT_TRUE(writer.AddTopic(4, {{"small"}, {}}));
  // Opened before the limit is lowered, so that the limit acts on the topic reads alone.
  THelpFile help = OpenHelp(WriteHelp(writer));
  std::size_t savedLimit = MaxHeapSize;
  MaxHeapSize = HeapBytesInUse() + 1024 * 1024;
  std::unique_ptr<THelpTopic> bigTopic = help.GetTopic(3);
  std::unique_ptr<THelpTopic> smallTopic = help.GetTopic(4);
  // Restored before the checks, because a failing ASSERT leaves the test at once and would carry
  // the low limit into later tests.
  MaxHeapSize = savedLimit;
  EXPECT_EQ(bigTopic, nullptr);
  ASSERT_NE(smallTopic, nullptr);
  EXPECT_EQ(smallTopic->lines, std::vector<std::string>{"small"});

  const ScratchDirectory scratch("quorvex_sparse_help_");
  const std::string path = scratch.PathOf("sparse.hlp");
  THelpFileWriter one;
  ASSERT_TRUE(one.AddTopic(3, {{"ab"}, {}}));
  std::string bytes = WriteHelp(one);
  const std::uint32_t huge = 0xFFFFFF00u;
  // The entry's size lies at 8 + 4 + 2 + 4 = 18, after the signature, version and count, context,
  // and offset.
  std::memcpy(&bytes[sizeof kHelpFileSignature + 4 + 2 + 4], &huge, 4);  // the entry's size
  ScratchDirectory::Write(path, bytes);
  // The file must be longer than the claimed size, or the index check would already refuse it at
  // opening. The sum is computed in uintmax_t, as it exceeds 32 bits and would wrap to a small
  // number.
  std::filesystem::resize_file(path, std::uintmax_t{huge} + 4096);
  THelpFile sparse(std::make_unique<TDosStream>(path, stOpenRead));
  EXPECT_TRUE(sparse.Stream().Ok());
  EXPECT_EQ(sparse.GetTopic(3), nullptr);
}

}  // namespace
