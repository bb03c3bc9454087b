// Reading a scheme source into source lines: a carriage return ends a line
// (with a line feed right after it), Ctrl-Z ends the text, and every line
// keeps its first 255 characters.
#pragma once

#include <string>
#include <string_view>

#include "compiler/string_list.h"

inline constexpr std::size_t kSourceLineLimit = 255;

/// The outcome of loading a file: its lines, or what went wrong with it.
struct SourceLoad {
  StringList lines;
  std::string problem;  // empty when the file was read completely

  bool Loaded() const { return problem.empty(); }
};

/// Cuts the bytes of a source text into lines by the rules above.
StringList SplitSourceText(std::string_view text);

/// Reads the named file and splits it. A file that cannot be opened, read
/// or closed gives no lines and a problem such as "cannot open: ...".
SourceLoad LoadSourceLines(const std::string& fileName);
