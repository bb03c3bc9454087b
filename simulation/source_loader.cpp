// Source loading: the file is read in one piece, then cut into lines.
#include "simulation/source_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kEndOfText = 26;

std::string Problem(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// Reads all of `file` into `text`; false on a read error.
bool ReadWhole(std::FILE* file, std::string& text) {
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  return std::ferror(file) == 0;
}

}  // namespace

StringList SplitSourceText(std::string_view text) {
  StringList lines;
  std::string line;
  bool lineOpen = false;  // characters have come since the last line end
  for (std::size_t i = 0; i < text.size() && text[i] != kEndOfText; ++i) {
    char c = text[i];
    if (c == kCarriageReturn) {
      lines.Append(line);
      line.clear();
      lineOpen = false;
      if (i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
      continue;
    }
    lineOpen = true;
    if (line.size() < kSourceLineLimit) line.push_back(c);
  }
  if (lineOpen) lines.Append(line);
  return lines;
}

SourceLoad LoadSourceLines(const std::string& fileName) {
  SourceLoad load;
  errno = 0;
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) {
    load.problem = Problem("cannot open", errno);
    return load;
  }
  std::string text;
  bool readOk = ReadWhole(file, text);
  int readError = errno;
  if (std::fclose(file) != 0 && readOk) {
    load.problem = Problem("cannot close", errno);
    return load;
  }
  if (!readOk) {
    load.problem = Problem("cannot read", readError);
    return load;
  }
  load.lines = SplitSourceText(text);
  return load;
}
