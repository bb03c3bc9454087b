// Reading a scheme source into source lines: a carriage return ends a line
// (with a line feed right after it), Ctrl-Z ends the text, and every line
// keeps its first 255 characters. A user's file is first brought into that
// inner form by the text layer (LF line ends, UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "compiler/string_list.h"
#include "base/text_format.h"

inline constexpr std::size_t kSourceLineLimit = 255;

/// The name a batch mode takes for standard input, and the one it shows.
inline constexpr std::string_view kStandardInputName = "-";
inline constexpr std::string_view kStandardInputShown = "<stdin>";

/// The outcome of loading a file: its lines, or what went wrong with it.
struct SourceLoad {
  StringList lines;
  std::string problem;  // empty when the file was read completely

  bool Loaded() const { return problem.empty(); }
};

/// A user's source in the inner form, with the format it was written in.
struct UserSource {
  InnerText inner;
  std::string problem;  // empty when the source was read completely

  bool Loaded() const { return problem.empty(); }
};

/// Cuts the bytes of a source text into lines by the rules above.
StringList SplitSourceText(std::string_view text);

/// Reads the named file, in the inner form already (the run file), and
/// splits it. A file that cannot be read gives no lines and a problem such
/// as "cannot open: ...".
SourceLoad LoadSourceLines(const std::string& fileName);

/// Reads a user's source in whatever format it is written ("-" is
/// standard input, bounded by the heap limit) and converts it to the
/// inner form, ready for SplitSourceText.
UserSource LoadUserSource(const std::string& fileName);
