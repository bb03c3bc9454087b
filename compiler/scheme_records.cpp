// Record accessors, all cut by one split. Each tolerates malformed text: a
// missing parenthesis gives an empty or shortened part, never a fault.
#include "compiler/scheme_records.h"

#include <algorithm>

// Finds the first ")", the "(" after it and the ")" that closes that group, and cuts views between
// them that live only as long as the record's text; the accessors copy out one part each. The
// first character is skipped unread, so a header must lose its marker before its inputs are cut.
// In "(A B)AND(C)" the cuts fall at 4, 8 and 10.
RecordParts SplitRecord(std::string_view record) {
  RecordParts parts;
  const std::size_t close = record.find(')');
  if (record.size() >= 2 && close != 0) parts.inputs = record.substr(1, std::min(close, record.size()) - 1);
  if (close == std::string_view::npos) return parts;
  const std::size_t open = record.find('(', close + 1);
  parts.name = record.substr(close + 1, std::min(open, record.size()) - close - 1);
  if (open == std::string_view::npos) return parts;
  const std::size_t end = std::min(record.find(')', open + 1), record.size());
  parts.outputs = record.substr(open + 1, end - open - 1);
  return parts;
}

std::string RecordName(std::string_view record) { return std::string(SplitRecord(record).name); }

std::string InputList(std::string_view record) { return std::string(SplitRecord(record).inputs); }

std::string OutputList(std::string_view record) { return std::string(SplitRecord(record).outputs); }

int ContactNumber(std::string_view reference) {
  int value = 0;
  for (std::size_t i = 1; i < reference.size(); ++i) {
    char c = reference[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Tested after each digit, so a long number ends as 0 before it can overflow; "$256" fails on
    // its 6.
    if (value > 255) return 0;
  }
  return value;
}
