// Byte streams with a sticky error status: little-endian integers, byte
// blocks, length-prefixed strings and objects by registered type number,
// over memory, a plain file (TDosStream) or a buffered file (TBufStream).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/streams/streamable.h"

// Stream status values; every value but stOk stops further transfers.
enum : int {
  stOk = 0,
  stError = -1,       // access error
  stInitError = -2,   // the stream could not be opened
  stReadError = -3,   // read past the end, or damaged data
  stWriteError = -4,  // the file could not be written or extended
  stGetError = -5,    // an object of an unregistered type was read
  stPutError = -6,    // an object of an unregistered class was written
};

// Open modes of the file streams.
enum : std::uint16_t {
  stCreate = 0x3C00,     // create or replace, read and write
  stOpenRead = 0x3D00,   // existing file, read only
  stOpenWrite = 0x3D01,  // existing file, write only
  stOpen = 0x3D02,       // existing file, read and write
};

class TStream {
 public:
  virtual ~TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  int status = stOk;
  int errorInfo = 0;  // errno of a failed system call, else 0

  /// Records a failure; only the first one is kept until Reset.
  virtual void Error(int code, int info);
  /// Clears the status so transfers work again.
  void Reset();
  bool Ok() const { return status == stOk; }

  virtual std::int64_t GetPos() = 0;
  virtual std::int64_t GetSize() = 0;
  /// Moves to `pos`; a position outside 0..GetSize() sets stError.
  void Seek(std::int64_t pos);
  /// Writes out buffered data; check status afterwards.
  virtual void Flush() {}
  /// Bytes between the position and the end.
  std::int64_t Remaining();
  /// True when `count` bytes are left; else sets stReadError. Readers call
  /// it before trusting a count or size taken from the stream.
  bool EnsureAvailable(std::uint64_t count);

  /// Reads `count` bytes; on any failure the whole block is zero-filled.
  void ReadBytes(void* buffer, std::size_t count);
  void WriteBytes(const void* buffer, std::size_t count);

  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::uint32_t ReadLong();
  void WriteByte(std::uint8_t value);
  void WriteWord(std::uint16_t value);
  void WriteLong(std::uint32_t value);

  /// `count` bytes as a string; empty (and stReadError) when fewer are left.
  std::string ReadBlock(std::size_t count);
  /// A string behind an 8-bit length.
  std::string ReadString();
  /// Writes an 8-bit length and the text; longer than 255 sets stWriteError.
  void WriteString(std::string_view text);
  /// A string behind a 16-bit length.
  std::string ReadLongString();
  void WriteLongString(std::string_view text);

  /// Writes the object's type number and its stored form; nullptr is the
  /// empty object, a 16-bit 0.
  void WriteObject(const TStreamable* object);
  /// Reads an object back: nullptr for the empty object, for an
  /// unregistered type (stGetError) and for an object whose stored form is
  /// damaged (the stream's status says which).
  std::unique_ptr<TStreamable> ReadObject();

 protected:
  TStream() = default;
  /// Moves to `pos`, known to be within 0..GetSize().
  virtual void DoSeek(std::int64_t pos) = 0;
  /// Transfers exactly `count` bytes or records the failure.
  virtual void DoRead(void* buffer, std::size_t count) = 0;
  virtual void DoWrite(const void* buffer, std::size_t count) = 0;
};

/// A stream over bytes in memory; writing past the end extends them.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : data(std::move(bytes)) {}

  const std::string& Bytes() const { return data; }
  std::int64_t GetPos() override { return static_cast<std::int64_t>(pos); }
  std::int64_t GetSize() override { return static_cast<std::int64_t>(data.size()); }

 protected:
  void DoSeek(std::int64_t newPos) override { pos = static_cast<std::size_t>(newPos); }
  void DoRead(void* buffer, std::size_t count) override;
  void DoWrite(const void* buffer, std::size_t count) override;

 private:
  std::string data;
  std::size_t pos = 0;
};

/// A plain, unbuffered file stream. Opening anything but a regular file,
/// or failing to open, leaves status stInitError with errno in errorInfo.
class TDosStream : public TStream {
 public:
  TDosStream(const std::string& fileName, std::uint16_t mode);
  ~TDosStream() override;

  std::int64_t GetPos() override { return pos; }
  std::int64_t GetSize() override { return size; }

 protected:
  void DoSeek(std::int64_t newPos) override { pos = newPos; }
  void DoRead(void* buffer, std::size_t count) override;
  void DoWrite(const void* buffer, std::size_t count) override;
  /// Reads up to `count` bytes at `at`; the number read, 0 at the end.
  std::size_t ReadAt(std::int64_t at, void* buffer, std::size_t count);
  /// Writes all `count` bytes at `at` or records stWriteError.
  bool WriteAt(std::int64_t at, const void* buffer, std::size_t count);

  int handle = -1;
  std::int64_t pos = 0;
  std::int64_t size = 0;  // the file's size, kept up to date by writes
};

/// A file stream with a buffer of `bufferSize` bytes; written data reaches
/// the file when the buffer fills, on Flush, on Seek and on destruction.
class TBufStream : public TDosStream {
 public:
  TBufStream(const std::string& fileName, std::uint16_t mode, std::size_t bufferSize);
  ~TBufStream() override;

  std::int64_t GetPos() override { return bufferStart + static_cast<std::int64_t>(bufferPos); }
  std::int64_t GetSize() override;
  void Flush() override;

 protected:
  void DoSeek(std::int64_t newPos) override;
  void DoRead(void* buffer, std::size_t count) override;
  void DoWrite(const void* buffer, std::size_t count) override;

 private:
  /// Drops read-ahead data so the buffer starts at the position.
  void DropBuffer();
  bool Refill();

  std::vector<char> buffer;
  std::int64_t bufferStart = 0;  // file position of buffer[0]
  std::size_t bufferPos = 0;     // the position within the buffer
  std::size_t bufferEnd = 0;     // valid bytes in the buffer
  bool dirty = false;            // buffer holds bytes not yet written
};
