// Streams: the stored byte forms, the sticky error status on short or
// damaged data, objects by type number, and the file streams on a scratch
// directory, the buffered one across its buffer's edge.
#include "framework/streams/stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// A small streamable: two numbers and a name.
class TTestPoint : public TStreamable {
 public:
  std::uint16_t x = 0;
  std::uint32_t y = 0;
  std::string name;

  const char* StreamableName() const override { return "TTestPoint"; }
  // The write order here is the stored format, because the fields carry no tags. Load must read x,
  // y and name in the same order and widths, and the byte strings spelled out in the tests below
  // depend on it too.
  void Store(TStream& out) const override {
    out.WriteWord(x);
    out.WriteLong(y);
    out.WriteString(name);
  }
  void Load(TStream& in) override {
    x = in.ReadWord();
    y = in.ReadLong();
    name = in.ReadString();
  }
  static std::unique_ptr<TStreamable> Build() { return std::make_unique<TTestPoint>(); }
};

// Never registered.
class TStranger : public TTestPoint {
 public:
  // Store, Load and the fields are inherited, so the name alone tells this class from the
  // registered one. That is enough for WriteObject to refuse it.
  const char* StreamableName() const override { return "TStranger"; }
};

// 900 is 0x0384, so a stored object of this type starts with the bytes 84 03.
constexpr std::uint16_t kPointType = 900;

// Several tests call this in one process, so it relies on the registry accepting an identical
// second registration.
void RegisterPoint() { ASSERT_TRUE(RegisterType({kPointType, "TTestPoint", &TTestPoint::Build})); }

TEST(StreamTest, IntegersAndStringsAreLittleEndianWithLengthPrefixes) {
  TMemoryStream out;
  out.WriteByte(0xAB);
  out.WriteWord(0x1234);
  out.WriteLong(0x89ABCDEF);
  out.WriteString("Hi");
  out.WriteLongString("Q");
  out.WriteString("");
  EXPECT_TRUE(out.Ok());
  // The explicit length keeps the zero bytes, at which a plain literal would end: 1 + 2 + 4 for
  // the numbers, 3 for "Hi" with a one-byte length, 3 for "Q" with a two-byte length, and 1 for
  // the empty string.
  EXPECT_EQ(out.Bytes(), std::string("\xAB\x34\x12\xEF\xCD\xAB\x89\x02Hi\x01\x00Q\x00", 14));

  TMemoryStream in(out.Bytes());
  EXPECT_EQ(in.ReadByte(), 0xAB);
  EXPECT_EQ(in.ReadWord(), 0x1234);
  EXPECT_EQ(in.ReadLong(), 0x89ABCDEFu);
  EXPECT_EQ(in.ReadString(), "Hi");
  EXPECT_EQ(in.ReadLongString(), "Q");
  EXPECT_EQ(in.ReadString(), "");
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(in.Remaining(), 0);
}

TEST(StreamTest, ShortDataSetsReadErrorAndLaterReadsGiveZeros) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(TStream&)> read;
  };
  const Case cases[] = {
      {"word from one byte", "\x01", [](TStream& s) { s.ReadWord(); }},
      {"long from three bytes", "\x01\x02\x03", [](TStream& s) { s.ReadLong(); }},
      {"string longer than what is left", "\x05" "ab", [](TStream& s) { EXPECT_EQ(s.ReadString(), ""); }},
      {"long string of 65535 from one byte", "\xFF\xFF" "a", [](TStream& s) { s.ReadLongString(); }},
      {"block beyond the end", "abc", [](TStream& s) { EXPECT_EQ(s.ReadBlock(1u << 30), ""); }},
      {"count checked before reading", "\x10\x00", [](TStream& s) { s.EnsureAvailable(s.ReadWord()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMemoryStream in(c.bytes);
    c.read(in);
    EXPECT_EQ(in.status, stReadError);
    EXPECT_EQ(in.ReadByte(), 0);  // nothing more is transferred after an error
  }
}

TEST(StreamTest, ErrorKeepsTheFirstFailureUntilReset) {
  TMemoryStream stream("\x07");
  stream.ReadWord();
  stream.Error(stGetError, 5);
  EXPECT_EQ(stream.status, stReadError);
  stream.WriteByte(1);
  EXPECT_EQ(stream.GetSize(), 1);  // writes are dropped too
  stream.Reset();
  // Reset clears the status. Seeking to 0 makes the next check independent of where the failed
  // read left the position.
  stream.Seek(0);
  EXPECT_EQ(stream.ReadByte(), 7);
  EXPECT_TRUE(stream.Ok());
}

TEST(StreamTest, OverlongStringAndBadSeekAreRefused) {
  TMemoryStream out;
  // The length prefix of a short string is one byte, so 255 is the longest that fits. The size
  // check below shows that not even the prefix is written.
  out.WriteString(std::string(256, 'x'));
  EXPECT_EQ(out.status, stWriteError);
  EXPECT_EQ(out.GetSize(), 0);

  TMemoryStream in("abc");
  in.Seek(4);
  EXPECT_EQ(in.status, stError);
}

TEST(StreamTest, ObjectsRoundTripWithTheEmptyObjectBetween) {
  RegisterPoint();
  TTestPoint point;
  point.x = 7;
  point.y = 70000;
  point.name = "P";
  TMemoryStream out;
  out.WriteObject(&point);
  // A null pointer is stored as type number 0 alone, two bytes with no fields, which is why 0
  // cannot be registered as a type.
  out.WriteObject(nullptr);
  // type 900 = 84 03, then x, y and the name
  EXPECT_EQ(out.Bytes(), std::string("\x84\x03\x07\x00\x70\x11\x01\x00\x01P\x00\x00", 12));

  TMemoryStream in(out.Bytes());
  std::unique_ptr<TStreamable> read = in.ReadObject();
  auto* readPoint = dynamic_cast<TTestPoint*>(read.get());
  ASSERT_NE(readPoint, nullptr);
  EXPECT_EQ(readPoint->x, 7);
  EXPECT_EQ(readPoint->y, 70000u);
  EXPECT_EQ(readPoint->name, "P");
  // Null is also the result of a failed read, so it takes the status to tell a stored empty object
  // from an error.
  EXPECT_EQ(in.ReadObject(), nullptr);
  EXPECT_TRUE(in.Ok());
}

TEST(StreamTest, UnregisteredOrDamagedObjectsGiveNoneAndAnError) {
  RegisterPoint();
  TMemoryStream unknown(std::string("\x85\x03\x00\x00", 4));  // type 901
  EXPECT_EQ(unknown.ReadObject(), nullptr);
  EXPECT_EQ(unknown.status, stGetError);
  EXPECT_EQ(unknown.errorInfo, 901);

  // Here the type is known and the failure comes inside Load, after x and y were read. The partly
  // filled object is not handed out.
  TMemoryStream cut(std::string("\x84\x03\x07\x00\x70\x11\x01\x00\x09P", 10));  // name of 9, 1 left
  EXPECT_EQ(cut.ReadObject(), nullptr);
  EXPECT_EQ(cut.status, stReadError);

  TMemoryStream out;
  TStranger stranger;
  out.WriteObject(&stranger);
  EXPECT_EQ(out.status, stPutError);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(StreamTest, RegistryRefusesConflictsButNotRepeats) {
  RegisterPoint();
  EXPECT_TRUE(RegisterType({kPointType, "TTestPoint", &TTestPoint::Build}));
  // A number and a name must pair up one to one: this reuses the number under another name, the
  // next line the name under another number.
  EXPECT_FALSE(RegisterType({kPointType, "TOther", &TTestPoint::Build}));
  EXPECT_FALSE(RegisterType({901, "TTestPoint", &TTestPoint::Build}));
  EXPECT_FALSE(RegisterType({0, "TZero", &TTestPoint::Build}));
  EXPECT_FALSE(RegisterType({902, "TNoFactory", nullptr}));
  EXPECT_EQ(FindStreamableClass(901), nullptr);
  EXPECT_EQ(FindStreamableClass("TTestPoint"), FindStreamableClass(kPointType));
}

class FileStreamTest : public testing::Test, protected ScratchDirectory {
 protected:
  FileStreamTest() : ScratchDirectory("quorvex_stream_") {}
};

TEST_F(FileStreamTest, OpeningWhatIsNotAReadableFileIsAnInitError) {
  // POSIX lets a directory be opened for reading, so a successful open does not by itself prove
  // that the path is a readable file.
  for (const std::string& path : {PathOf("missing"), dir.string()}) {
    SCOPED_TRACE(path);
    TDosStream plain(path, stOpenRead);
    EXPECT_EQ(plain.status, stInitError);
    TBufStream buffered(path, stOpen, 1024);
    EXPECT_EQ(buffered.status, stInitError);
    EXPECT_EQ(buffered.ReadByte(), 0);
  }
  TDosStream missing(PathOf("missing"), stOpenRead);
  EXPECT_EQ(missing.errorInfo, ENOENT);
}

TEST_F(FileStreamTest, BufferedWritesReachTheFileAcrossTheBufferEdge) {
  const std::string path = PathOf("buffered");
  std::string expected;
  {
    // The inner block ends the stream's life before the file is read back, which brings out the
    // bytes still in the buffer.
    TBufStream out(path, stCreate, 1024);
    for (int i = 0; i < 1022; ++i)
      out.WriteByte(static_cast<std::uint8_t>(i));
    out.WriteLong(0x04030201);  // two bytes in the first buffer, two in the next
    EXPECT_EQ(fs::file_size(path), 1024u);  // only the full buffer is out
    out.WriteLongString(std::string(300, 'z'));
    EXPECT_TRUE(out.Ok());
  }
  for (int i = 0; i < 1022; ++i)
    expected.push_back(static_cast<char>(i));
  expected += std::string("\x01\x02\x03\x04\x2C\x01", 6) + std::string(300, 'z');
  EXPECT_EQ(Read(path), expected);

  TBufStream in(path, stOpenRead, 1024);
  // 1022 single bytes, 4 for the long, 2 for the length and 300 characters make 1328.
  EXPECT_EQ(in.GetSize(), 1328);
  // The long occupies offsets 1022 to 1025, so reading it crosses the 1024-byte edge as writing it
  // did.
  in.Seek(1022);
  EXPECT_EQ(in.ReadLong(), 0x04030201u);
  EXPECT_EQ(in.ReadLongString(), std::string(300, 'z'));
  EXPECT_TRUE(in.Ok());
  in.ReadByte();
  EXPECT_EQ(in.status, stReadError);
}

TEST_F(FileStreamTest, ReadAfterWriteInOneStreamSeesTheBufferedBytes) {
  const std::string path = PathOf("both");
  // The string takes 27 bytes with its length, more than the 16-byte buffer, so part of it is in
  // the file and part may still be buffered when reading starts.
  TBufStream stream(path, stCreate, 16);
  stream.WriteString("abcdefghijklmnopqrstuvwxyz");
  // Offset 0 holds the length byte. Reading three bytes from 1 leaves the position at 4, where "d"
  // is stored.
  stream.Seek(1);
  EXPECT_EQ(stream.ReadBlock(3), "abc");
  stream.WriteByte('X');  // replaces "d"
  stream.Seek(0);
  EXPECT_EQ(stream.ReadString(), "abcXefghijklmnopqrstuvwxyz");
  EXPECT_TRUE(stream.Ok());
}

TEST_F(FileStreamTest, PlainStreamRoundTripAndShortFile) {
  const std::string path = PathOf("plain");
  {
    TDosStream out(path, stCreate);
    out.WriteWord(0xBEEF);
    out.WriteString("ok");
  }
  EXPECT_EQ(Read(path), "\xEF\xBE\x02ok");
  TDosStream in(path, stOpenRead);
  EXPECT_EQ(in.ReadWord(), 0xBEEF);
  EXPECT_EQ(in.ReadString(), "ok");
  // The file's five bytes are used up by now, so the long comes back as zero and the status turns
  // to a read error.
  EXPECT_EQ(in.ReadLong(), 0u);
  EXPECT_EQ(in.status, stReadError);
}

TEST_F(FileStreamTest, WritingAStreamOpenedForReadingFails) {
  const std::string path = PathOf("readonly");
  Write(path, "abc");
  TBufStream stream(path, stOpenRead, 1024);
  stream.WriteByte('x');
  // A buffered byte need not touch the file at once, so the flush forces the attempt before the
  // status is checked.
  stream.Flush();
  EXPECT_EQ(stream.status, stWriteError);
  EXPECT_EQ(Read(path), "abc");
}

}  // namespace
