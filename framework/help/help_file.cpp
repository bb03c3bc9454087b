// Reading and writing help files. The index is checked whole on open, so
// a topic's offset and size can be trusted; a topic's own counts are
// checked against its size while it is decoded.
#include "framework/help/help_file.h"

#include <algorithm>
#include <cstring>

#include "base/heap_limit.h"

namespace {

// Turns help topics into bytes and back. THelpFile reads header and index once, in its
// constructor; GetTopic then finds a context by binary search and reads and decodes that one
// topic. THelpFileWriter keeps its topics in ascending context order, which the reader demands,
// and writes header, index and topics in one go. Faults in the index or in a topic's bytes are
// reported through the stream's status.
constexpr std::size_t kHeaderSize = sizeof kHelpFileSignature + 2 + 2;
// Context, offset and size. With a header of 12 bytes, a file of three topics has its first topic
// data at 12 + 3 * 10 = 42 at the earliest.
constexpr std::size_t kIndexEntrySize = 2 + 4 + 4;
constexpr std::size_t kCrossRefSize = 2 + 1 + 1 + 2;
// The largest stored topic there can be: every count and line at its limit.
constexpr std::uint64_t kMaxTopicSize = 2 + 0xFFFF * (1 + 0xFF) + 2 + 0xFFFF * kCrossRefSize;

// The counts are cut to 16 bits, so the topic must have passed IsWellFormed, as AddTopic sees to;
// 65536 lines would be stored as 0.
std::string EncodeHelpTopic(const THelpTopic& topic) {
  TMemoryStream out;
  out.WriteWord(static_cast<std::uint16_t>(topic.lines.size()));
  for (const std::string& line : topic.lines)
    out.WriteString(line);
  out.WriteWord(static_cast<std::uint16_t>(topic.crossRefs.size()));
  for (const THelpCrossRef& ref : topic.crossRefs) {
    out.WriteWord(ref.line);
    out.WriteByte(ref.column);
    out.WriteByte(ref.length);
    out.WriteWord(ref.target);
  }
  return out.Bytes();
}

bool ReadCrossRefs(TStream& in, THelpTopic& topic) {
  std::uint16_t count = in.ReadWord();
  // Checked ahead of the resize, so that a false count in a damaged topic allocates nothing; 1000
  // references need 6000 bytes still to come.
  if (!in.EnsureAvailable(std::uint64_t{count} * kCrossRefSize))
    return false;
  topic.crossRefs.resize(count);
  for (THelpCrossRef& ref : topic.crossRefs) {
    ref.line = in.ReadWord();
    ref.column = in.ReadByte();
    ref.length = in.ReadByte();
    ref.target = in.ReadWord();
  }
  return in.Ok();
}

}  // namespace

bool IsWellFormed(const THelpTopic& topic) {
  if (topic.lines.size() > 0xFFFF || topic.crossRefs.size() > 0xFFFF)
    return false;
  for (const std::string& line : topic.lines)
    if (line.size() > 0xFF)
      return false;
  // The line number is tested first because the last test indexes with it. A reference at column
  // 70 with length 6 needs a line of at least 76 bytes.
  return std::all_of(topic.crossRefs.begin(), topic.crossRefs.end(), [&](const THelpCrossRef& ref) {
    return ref.line < topic.lines.size() && ref.length > 0 &&
           std::size_t{ref.column} + ref.length <= topic.lines[ref.line].size();
  });
}

std::unique_ptr<THelpTopic> DecodeHelpTopic(const std::string& bytes) {
  TMemoryStream in(bytes);
  auto topic = std::make_unique<THelpTopic>();
  std::uint16_t lineCount = in.ReadWord();
  if (!in.EnsureAvailable(lineCount))  // every line takes at least its length byte
    return nullptr;
  topic->lines.reserve(lineCount);
  for (std::uint16_t i = 0; i < lineCount && in.Ok(); ++i)
    topic->lines.push_back(in.ReadString());
  // Bytes left over after the references count as damage, just as missing ones do.
  if (!ReadCrossRefs(in, *topic) || in.Remaining() != 0 || !IsWellFormed(*topic))
    return nullptr;
  return topic;
}

THelpFile::THelpFile(std::unique_ptr<TStream> helpStream) : stream(std::move(helpStream)) {
  if (stream->Ok())
    ReadIndex();
  // ReadIndexEntries may have stored good entries before it met a bad one.
  if (!stream->Ok())
    index.clear();
}

void THelpFile::ReadIndex() {
  char signature[sizeof kHelpFileSignature];
  stream->ReadBytes(signature, sizeof signature);
  std::uint16_t version = stream->ReadWord();
  std::uint16_t count = stream->ReadWord();
  if (!stream->Ok())
    return;
  // The entries are read only once signature and version fit, as the test stops at the first
  // failure.
  if (std::memcmp(signature, kHelpFileSignature, sizeof signature) != 0 ||
      version != kHelpFileVersion || !ReadIndexEntries(count))
    stream->Error(stReadError, 0);
}

bool THelpFile::ReadIndexEntries(std::uint16_t count) {
  if (!stream->EnsureAvailable(std::uint64_t{count} * kIndexEntrySize))
    return false;
  const std::uint64_t topicsStart = kHeaderSize + std::uint64_t{count} * kIndexEntrySize;
  const auto fileSize = static_cast<std::uint64_t>(stream->GetSize());
  index.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    // The braces make the three reads run from left to right; as arguments of an ordinary call
    // they could run in any order.
    IndexEntry entry{stream->ReadWord(), stream->ReadLong(), stream->ReadLong()};
    // Strictly ascending also rules out duplicates, and FindEntry's binary search depends on it.
    bool ascending = index.empty() || entry.context > index.back().context;
    // Added in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and pass.
    bool inside = entry.offset >= topicsStart && std::uint64_t{entry.offset} + entry.size <= fileSize;
    if (!stream->Ok() || !ascending || !inside)
      return false;
    index.push_back(entry);
  }
  return true;
}

const THelpFile::IndexEntry* THelpFile::FindEntry(std::uint16_t context) const {
  // This finds the first context not below the wanted one, so equality is tested afterwards: with
  // 10 and 20 stored, 15 lands on 20 and gives nullptr.
  auto found = std::lower_bound(index.begin(), index.end(), context,
                                [](const IndexEntry& entry, std::uint16_t c) { return entry.context < c; });
  return found != index.end() && found->context == context ? &*found : nullptr;
}

std::vector<std::uint16_t> THelpFile::Contexts() const {
  std::vector<std::uint16_t> contexts;
  for (const IndexEntry& entry : index)
    contexts.push_back(entry.context);
  return contexts;
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(std::uint16_t context) {
  const IndexEntry* entry = FindEntry(context);
  if (entry == nullptr)
    return nullptr;
  // A size no topic can have, or more than the heap has room for, is never
  // allocated: the topic is as good as missing.
  if (entry->size > kMaxTopicSize || entry->size >= FreeHeapBytes())
    return nullptr;
  stream->Reset();  // an earlier damaged topic does not spoil this one
  stream->Seek(entry->offset);
  std::string bytes = stream->ReadBlock(entry->size);
  std::unique_ptr<THelpTopic> topic = stream->Ok() ? DecodeHelpTopic(bytes) : nullptr;
  // Decoding works on a memory stream of its own, so its failure has to be passed on to the file's
  // stream here.
  if (topic == nullptr)
    stream->Error(stReadError, 0);
  return topic;
}

bool THelpFileWriter::AddTopic(std::uint16_t context, THelpTopic topic) {
  // One search shows whether the context is taken and where to insert so that the order holds.
  auto at = std::lower_bound(topics.begin(), topics.end(), context,
                             [](const Entry& entry, std::uint16_t c) { return entry.context < c; });
  bool taken = at != topics.end() && at->context == context;
  if (taken || topics.size() == 0xFFFF || !IsWellFormed(topic))
    return false;
  topics.insert(at, Entry{context, std::move(topic)});
  return true;
}

bool THelpFileWriter::WriteTo(TStream& out) const {
  // Encoded beforehand, because the index precedes the topics and needs their sizes.
  std::vector<std::string> encoded;
  for (const Entry& entry : topics)
    encoded.push_back(EncodeHelpTopic(entry.topic));
  out.WriteBytes(kHelpFileSignature, sizeof kHelpFileSignature);
  out.WriteWord(kHelpFileVersion);
  out.WriteWord(static_cast<std::uint16_t>(topics.size()));
  // Topics of 50 and 30 bytes start at 12 + 20 = 32 and at 82.
  std::uint64_t offset = kHeaderSize + topics.size() * kIndexEntrySize;
  for (std::size_t i = 0; i < topics.size(); ++i) {
    out.WriteWord(topics[i].context);
    out.WriteLong(static_cast<std::uint32_t>(offset));
    out.WriteLong(static_cast<std::uint32_t>(encoded[i].size()));
    offset += encoded[i].size();
  }
  for (const std::string& bytes : encoded)
    out.WriteBytes(bytes.data(), bytes.size());
  out.Flush();
  return out.Ok();
}
