// Hand-written record lists for the tests of the compiler's passes: one
// record a line, "<B1>", "<B2>" and "<B3>" standing for the marker bytes
// (the form DumpList writes).
#pragma once

#include <string>
#include <string_view>

#include "compiler/string_list.h"

inline StringList RecordsFromText(std::string_view text) {
  StringList records;
  std::string record;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "<B") == 0 && i + 3 < text.size() && text[i + 3] == '>') {
      record += static_cast<char>(0xB0 + (text[i + 2] - '0'));
      i += 3;
    } else if (text[i] == '\n') {
      records.Append(record);
      record.clear();
    } else {
      record += text[i];
    }
  }
  if (!record.empty()) records.Append(record);
  return records;
}
