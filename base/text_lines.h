// Reading a text file a line at a time in the inner form, so that a file
// of any length is read in memory bounded by its longest line. A first
// pass over the whole file recognises its format as a whole-file read
// would, so every line comes out as the whole file's decoding gives it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "base/text_format.h"

class TTextLineReader {
 public:
  TTextLineReader() = default;
  ~TTextLineReader();
  TTextLineReader(const TTextLineReader&) = delete;
  TTextLineReader& operator=(const TTextLineReader&) = delete;

  /// Opens the file at `path` (a regular file only, nothing waited on) and
  /// recognises its format; a line of more than `lineLimit` bytes is
  /// refused. False with Problem() set.
  bool Open(const std::string& path, std::size_t lineLimit);

  /// Back to the first line. False with Problem() set when the file is no
  /// longer the one that was recognised (its size or time changed).
  bool Rewind();

  /// The next line in the inner form, without its line end. False at the
  /// end of the file, and on a failure, which leaves Problem() set.
  bool NextLine(std::string& line);

  /// The number of the line NextLine gave last, from 1.
  int LineNumber() const { return number_; }
  const std::string& Problem() const { return problem_; }
  const TextFormat& Format() const { return format_; }

 private:
  bool FillBlock();
  bool Unchanged() const;

  int fd_ = -1;
  std::size_t lineLimit_ = 0;
  TextFormat format_;
  off_t size_ = 0;
  timespec modified_{};
  std::vector<char> block_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool skipLineFeed_ = false;  // a CR ended the last line, so an LF after it is part of that end
  std::string raw_;
  int number_ = 0;
  std::string problem_;
};
