// Splits fuzz input bytes into source lines the way a text file is loaded,
// shared by the fuzz targets that feed the compiler directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler/string_list.h"

// A line ends at CR (an LF right after it goes with it), Ctrl-Z ends the
// text, a line keeps 255 characters.
inline StringList SplitIntoLines(const std::uint8_t* data, std::size_t size) {
  StringList lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < size && data[i] != 26; ++i) {
    if (data[i] == '\r') {
      lines.Append(line);
      line.clear();
      open = false;
      if (i + 1 < size && data[i + 1] == '\n') ++i;
      continue;
    }
    if (line.size() < 255) line += static_cast<char>(data[i]);
    open = true;
  }
  if (open) lines.Append(line);
  return lines;
}
