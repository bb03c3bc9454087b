// Stream transfers with bounds checks, and the memory and file streams.
// A failed transfer records the first error; later ones do nothing and
// read zeros, so a reader can check the status once at the end.
#include "framework/streams/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// Moves bytes between callers and memory or a file, with the checks in the base class and the
// transfer in the derived ones. Integers, strings and objects all pass through ReadBytes and
// WriteBytes, which call DoRead and DoWrite only while the shared status is stOk. The buffered
// stream puts one buffer in front of the positioned file reads and writes; it holds either
// read-ahead or unwritten bytes, so a change of direction first empties it. Stored data carries no
// field names, so it must be read in the order it was written.
void TStream::Error(int code, int info) {
  if (status != stOk)
    return;
  status = code;
  errorInfo = info;
}

void TStream::Reset() {
  status = stOk;
  errorInfo = 0;
}

void TStream::Seek(std::int64_t pos) {
  if (pos < 0 || pos > GetSize()) {
    Error(stError, 0);
    return;
  }
  DoSeek(pos);
}

std::int64_t TStream::Remaining() {
  // The clamp matters to EnsureAvailable, where a negative difference cast to unsigned would pass
  // as a huge amount left.
  return std::max<std::int64_t>(0, GetSize() - GetPos());
}

bool TStream::EnsureAvailable(std::uint64_t count) {
  if (!Ok())
    return false;
  if (count > static_cast<std::uint64_t>(Remaining())) {
    Error(stReadError, 0);
    return false;
  }
  return true;
}

void TStream::ReadBytes(void* buffer, std::size_t count) {
  if (EnsureAvailable(count))
    DoRead(buffer, count);
  // Also wipes what a transfer that failed halfway had already placed in the buffer.
  if (!Ok() && count > 0)
    std::memset(buffer, 0, count);
}

void TStream::WriteBytes(const void* buffer, std::size_t count) {
  if (Ok() && count > 0)
    DoWrite(buffer, count);
}

std::uint8_t TStream::ReadByte() {
  std::uint8_t byte = 0;
  ReadBytes(&byte, 1);
  return byte;
}

std::uint16_t TStream::ReadWord() {
  std::uint8_t bytes[2];
  ReadBytes(bytes, sizeof bytes);
  // Low byte first whatever the host's byte order: the bytes 34 12 (hex) give 0x1234.
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t TStream::ReadLong() {
  std::uint8_t bytes[4];
  ReadBytes(bytes, sizeof bytes);
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void TStream::WriteByte(std::uint8_t value) { WriteBytes(&value, 1); }

void TStream::WriteWord(std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                 static_cast<std::uint8_t>(value >> 8)};
  WriteBytes(bytes, sizeof bytes);
}

void TStream::WriteLong(std::uint32_t value) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  WriteBytes(bytes, sizeof bytes);
}

std::string TStream::ReadBlock(std::size_t count) {
  // Checked before the string is allocated, so a damaged length cannot ask for more memory than
  // the stream has bytes left.
  if (!EnsureAvailable(count))
    return {};
  std::string bytes(count, '\0');
  ReadBytes(bytes.data(), count);
  return Ok() ? bytes : std::string();
}

std::string TStream::ReadString() { return ReadBlock(ReadByte()); }

void TStream::WriteString(std::string_view text) {
  // Refused before anything is written; a size of 256 cut to one byte would be stored as length 0
  // with the text still behind it.
  if (text.size() > 0xFF) {
    Error(stWriteError, 0);
    return;
  }
  WriteByte(static_cast<std::uint8_t>(text.size()));
  WriteBytes(text.data(), text.size());
}

std::string TStream::ReadLongString() { return ReadBlock(ReadWord()); }

void TStream::WriteLongString(std::string_view text) {
  if (text.size() > 0xFFFF) {
    Error(stWriteError, 0);
    return;
  }
  WriteWord(static_cast<std::uint16_t>(text.size()));
  WriteBytes(text.data(), text.size());
}

void TStream::WriteObject(const TStreamable* object) {
  if (object == nullptr) {
    WriteWord(0);
    return;
  }
  // Looked up before the first write, so an unregistered class leaves no partial record in the
  // stream.
  const TStreamableClass* streamableClass = FindStreamableClass(object->StreamableName());
  if (streamableClass == nullptr) {
    Error(stPutError, 0);
    return;
  }
  WriteWord(streamableClass->type);
  object->Store(*this);
}

std::unique_ptr<TStreamable> TStream::ReadObject() {
  std::uint16_t type = ReadWord();
  // A failed ReadWord also yields 0, so only the status tells a failure from a stored empty
  // object.
  if (!Ok() || type == 0)
    return nullptr;
  const TStreamableClass* streamableClass = FindStreamableClass(type);
  if (streamableClass == nullptr) {
    Error(stGetError, type);
    return nullptr;
  }
  std::unique_ptr<TStreamable> object = streamableClass->build();
  object->Load(*this);
  return Ok() ? std::move(object) : nullptr;
}

void TMemoryStream::DoRead(void* buffer, std::size_t count) {
  std::memcpy(buffer, data.data() + pos, count);
  pos += count;
}

void TMemoryStream::DoWrite(const void* buffer, std::size_t count) {
  // Grows only for the part past the end: with 4 bytes held, writing 3 at position 3 makes 6,
  // while a write inside keeps the size.
  if (pos + count > data.size())
    data.resize(pos + count);
  std::memcpy(data.data() + pos, buffer, count);
  pos += count;
}

namespace {

int OpenFlags(std::uint16_t mode) {
  switch (mode) {
    case stCreate: return O_RDWR | O_CREAT | O_TRUNC;
    case stOpenRead: return O_RDONLY;
    case stOpenWrite: return O_WRONLY;
    case stOpen: return O_RDWR;
    default: return -1;
  }
}

}  // namespace

TDosStream::TDosStream(const std::string& fileName, std::uint16_t mode) {
  int flags = OpenFlags(mode);
  if (flags == -1) {
    Error(stInitError, EINVAL);
    return;
  }
  // Not waiting on a pipe or a device, which is refused below anyway.
  handle = ::open(fileName.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat info {};
  if (handle == -1 || ::fstat(handle, &info) != 0) {
    Error(stInitError, errno);
  } else if (!S_ISREG(info.st_mode)) {
    Error(stInitError, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  } else {
    size = info.st_size;
    return;
  }
  // Closed only after Error has taken errno, which close may change. The handle then goes back to
  // -1 so the destructor does not close the number again.
  if (handle != -1)
    ::close(handle);
  handle = -1;
}

TDosStream::~TDosStream() {
  if (handle != -1)
    ::close(handle);
}

std::size_t TDosStream::ReadAt(std::int64_t at, void* buffer, std::size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    // One call may return less than asked, so the loop goes on from there: 60 of 100 bytes leave
    // 40 to read at at + 60.
    ssize_t got = ::pread(handle, bytes + done, count - done, at + static_cast<std::int64_t>(done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      Error(stReadError, errno);
    if (got <= 0)
      break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool TDosStream::WriteAt(std::int64_t at, const void* buffer, std::size_t count) {
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t put = ::pwrite(handle, bytes + done, count - done, at + static_cast<std::int64_t>(done));
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0) {
      // A write of no bytes counts as a full disk, since retrying it could loop forever.
      Error(stWriteError, put < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  size = std::max(size, at + static_cast<std::int64_t>(count));
  return true;
}

void TDosStream::DoRead(void* buffer, std::size_t count) {
  std::size_t got = ReadAt(pos, buffer, count);
  pos += static_cast<std::int64_t>(got);
  // The count was checked against the known size, so a short read here means a read error or a
  // file that has shrunk. An errno recorded by ReadAt stays, as the first error wins.
  if (got < count)
    Error(stReadError, 0);
}

void TDosStream::DoWrite(const void* buffer, std::size_t count) {
  if (WriteAt(pos, buffer, count))
    pos += static_cast<std::int64_t>(count);
}

// A buffer of at least one byte is needed, because DoWrite would make no progress with an empty
// one.
TBufStream::TBufStream(const std::string& fileName, std::uint16_t mode, std::size_t bufferSize)
    : TDosStream(fileName, mode), buffer(std::max<std::size_t>(bufferSize, 1)) {}

// Must happen here, while the handle is open; the base destructor closes it afterwards.
TBufStream::~TBufStream() { Flush(); }

std::int64_t TBufStream::GetSize() {
  // Counts bytes still waiting in the buffer: a file of 100 with 20 unwritten bytes at its end
  // reports 120.
  return std::max(size, bufferStart + static_cast<std::int64_t>(bufferEnd));
}

void TBufStream::Flush() {
  // After an earlier error the waiting bytes are discarded, not written.
  if (dirty && Ok())
    WriteAt(bufferStart, buffer.data(), bufferEnd);
  dirty = false;
  DropBuffer();
}

void TBufStream::DropBuffer() {
  // Moves the start up to the current position, so GetPos stays the same: start 100 with bufferPos
  // 20 becomes start 120 with 0.
  bufferStart += static_cast<std::int64_t>(bufferPos);
  bufferPos = 0;
  bufferEnd = 0;
}

void TBufStream::DoSeek(std::int64_t newPos) {
  // Has to come before the new start is set, since waiting bytes belong at the old one.
  Flush();
  bufferStart = newPos;
}

bool TBufStream::Refill() {
  DropBuffer();
  bufferEnd = ReadAt(bufferStart, buffer.data(), buffer.size());
  return bufferEnd > 0;
}

void TBufStream::DoRead(void* target, std::size_t count) {
  if (dirty)
    Flush();
  auto* bytes = static_cast<char*>(target);
  while (count > 0) {
    if (bufferPos == bufferEnd && !Refill()) {
      Error(stReadError, 0);
      return;
    }
    std::size_t part = std::min(count, bufferEnd - bufferPos);
    std::memcpy(bytes, buffer.data() + bufferPos, part);
    bufferPos += part;
    bytes += part;
    count -= part;
  }
}

void TBufStream::DoWrite(const void* source, std::size_t count) {
  // Drops read-ahead so that the buffer starts at the position; otherwise Flush would write the
  // bytes read earlier back as well.
  if (!dirty)
    DropBuffer();
  const auto* bytes = static_cast<const char*>(source);
  while (count > 0 && Ok()) {
    std::size_t part = std::min(count, buffer.size() - bufferPos);
    std::memcpy(buffer.data() + bufferPos, bytes, part);
    bufferPos += part;
    bufferEnd = std::max(bufferEnd, bufferPos);
    dirty = true;
    bytes += part;
    count -= part;
    // Emptied as soon as it is full, so the next round has room; the loop tests the status again
    // because this write can fail.
    if (bufferPos == buffer.size())
      Flush();
  }
}
