// Source loading: the file is read in one piece, then cut into lines.
#include "simulation/evaluation/source_loader.h"

#include <algorithm>

#include "base/file_bytes.h"
#include "base/heap_limit.h"

namespace {

// Reads a source in one of two ways: a run file is cut into lines at once, while a user's file or
// standard input is only decoded and left for a later split. Either way a failed read leaves the
// content at its default and the reason in problem.
constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kEndOfText = 26;

// The whole file or standard input, bounded by the heap limit.
bool ReadSourceBytes(const std::string& fileName, std::string& text, std::string& problem) {
  TFileReadResult result = fileName == kStandardInputName ? ReadStandardInput(MaxHeapSize, text, problem)
                                                          : ReadFileBytes(fileName, MaxHeapSize, text, problem);
  return result == TFileReadResult::Ok;
}

}  // namespace

StringList SplitSourceText(std::string_view text) {
  StringList lines;
  // Only the last line can lack a carriage return, so the count plus one is enough.
  lines.Reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), kCarriageReturn)) + 1);
  std::string line;
  bool lineOpen = false;  // characters have come since the last line end
  for (std::size_t i = 0; i < text.size() && text[i] != kEndOfText; ++i) {
    char c = text[i];
    if (c == kCarriageReturn) {
      lines.Append(line);
      line.clear();
      lineOpen = false;
      // A line feed is swallowed only here; one without a carriage return before it stays a
      // character of its line.
      if (i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
      continue;
    }
    lineOpen = true;
    if (line.size() < kSourceLineLimit) line.push_back(c);
  }
  // A final line end adds no empty line: "A" gives one line with or without a carriage return
  // after it.
  if (lineOpen) lines.Append(line);
  return lines;
}

SourceLoad LoadSourceLines(const std::string& fileName) {
  SourceLoad load;
  std::string text;
  if (ReadFileBytes(fileName, MaxHeapSize, text, load.problem) == TFileReadResult::Ok)
    load.lines = SplitSourceText(text);
  return load;
}

UserSource LoadUserSource(const std::string& fileName) {
  UserSource source;
  std::string bytes;
  if (ReadSourceBytes(fileName, bytes, source.problem)) source.inner = DecodeTextFile(bytes);
  return source;
}
