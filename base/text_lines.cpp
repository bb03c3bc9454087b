// Line reading on plain POSIX calls in blocks of 64 KiB. Lines end where
// the whole-file decoding would end them: at an LF in a file of LF line
// ends, else at a CR with an LF right after it taken along.
#include "base/text_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/file_bytes.h"

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kByteOrderMarkSize = 3;

}  // namespace

TTextLineReader::~TTextLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TTextLineReader::Open(const std::string& path, std::size_t lineLimit) {
  lineLimit_ = lineLimit;
  struct stat info {};
  fd_ = OpenRegularFile(path, problem_, info);
  if (fd_ < 0) return false;
  size_ = info.st_size;
  modified_ = info.st_mtim;
  block_.resize(kBlockSize);
  // The format depends on the whole file, so it is read through once here and again, line by line,
  // after Rewind.
  TTextFormatRecogniser recogniser;
  while (FillBlock()) {
    recogniser.Feed(std::string_view(block_.data(), end_));
    at_ = end_;
  }
  format_ = recogniser.Format();
  // FillBlock returns false both at the end and on an error; only problem_ tells them apart.
  return problem_.empty() && Rewind();
}

bool TTextLineReader::Unchanged() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 && info.st_size == size_ && info.st_mtim.tv_sec == modified_.tv_sec &&
         info.st_mtim.tv_nsec == modified_.tv_nsec;
}

bool TTextLineReader::Rewind() {
  // The format found by the first pass holds only for the same bytes, so a new size or
  // modification time stops the reading.
  if (!Unchanged() || ::lseek(fd_, 0, SEEK_SET) != 0) {
    problem_ = "changed while it was read";
    return false;
  }
  at_ = end_ = 0;
  skipLineFeed_ = false;
  number_ = 0;
  return true;
}

bool TTextLineReader::FillBlock() {
  for (;;) {
    ssize_t got = ::read(fd_, block_.data(), block_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) problem_ = std::string("cannot read: ") + std::strerror(errno);
    at_ = 0;
    end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got > 0;
  }
}

bool TTextLineReader::NextLine(std::string& line) {
  const char lineEnd = format_.lfLineEnds ? '\n' : '\r';
  raw_.clear();
  for (;;) {
    if (at_ == end_ && !FillBlock()) {
      // A last line without a line end is still returned, but what was gathered before a read
      // error is not.
      if (!problem_.empty() || raw_.empty()) return false;
      break;
    }
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      // The LF of a CR LF pair may open the next block or the next call, hence the flag kept in
      // the object. If it was the block's last byte, the loop refills first.
      if (block_[at_] == '\n' && ++at_ == end_) continue;
    }
    const char* from = block_.data() + at_;
    const char* end = block_.data() + end_;
    const char* found = std::find(from, end, lineEnd);
    // Tested before appending, so raw_ never outgrows the limit, which counts bytes as they are on
    // disk.
    if (raw_.size() + static_cast<std::size_t>(found - from) > lineLimit_) {
      problem_ = "line " + std::to_string(number_ + 1) + " is longer than the " + std::to_string(lineLimit_) +
                 " bytes allowed";
      return false;
    }
    raw_.append(from, found);
    at_ = static_cast<std::size_t>(found - block_.data());
    if (at_ < end_) {
      ++at_;
      skipLineFeed_ = lineEnd == '\r';
      break;
    }
  }
  // Rewind resets number_, so the mark is dropped again on every pass.
  if (++number_ == 1 && format_.byteOrderMark) raw_.erase(0, kByteOrderMarkSize);
  if (!format_.utf8) {
    // Swapping avoids a copy and leaves the caller's old buffer in raw_ for the next line.
    line.swap(raw_);
    return true;
  }
  std::size_t unkept = 0;
  line = Utf8ToInner(raw_, unkept);
  return true;
}
