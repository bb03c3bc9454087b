// Hand-built scheme lists for the simulation tests: records are written
// with the markers spelled <B1>, <B2> and <B3>.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "compiler/scheme_records.h"
#include "compiler/string_list.h"
#include "tests/error_printing.h"

inline std::string MarkedRecord(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with("<B1>") || rest.starts_with("<B2>") || rest.starts_with("<B3>")) {
      out += static_cast<char>(0xB0 + (rest[2] - '0'));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

inline StringList Records(std::initializer_list<std::string_view> texts) {
  StringList list;
  for (std::string_view text : texts) list.Append(MarkedRecord(text));
  return list;
}
