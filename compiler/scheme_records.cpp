// Record accessors. Each works on a copy and tolerates malformed text: a
// missing parenthesis gives an empty or shortened part, never a fault.
#include "compiler/scheme_records.h"

namespace {

// The text after the first ")" up to the next "(" and the position of that "(".
std::string_view BetweenGroups(std::string_view record, std::size_t* openAt) {
  std::size_t close = record.find(')');
  if (close == std::string_view::npos) {
    *openAt = std::string_view::npos;
    return {};
  }
  std::size_t open = record.find('(', close + 1);
  *openAt = open;
  std::size_t end = open == std::string_view::npos ? record.size() : open;
  return record.substr(close + 1, end - close - 1);
}

}  // namespace

std::string RecordName(std::string_view record) {
  std::size_t openAt;
  return std::string(BetweenGroups(record, &openAt));
}

std::string InputList(std::string_view record) {
  if (record.size() < 2) return {};
  std::size_t close = record.find(')');
  if (close == std::string_view::npos) close = record.size();
  if (close < 1) return {};
  return std::string(record.substr(1, close - 1));
}

std::string OutputList(std::string_view record) {
  std::size_t openAt;
  BetweenGroups(record, &openAt);
  if (openAt == std::string_view::npos) return {};
  std::size_t close = record.find(')', openAt + 1);
  if (close == std::string_view::npos) close = record.size();
  return std::string(record.substr(openAt + 1, close - openAt - 1));
}

int ContactNumber(std::string_view reference) {
  int value = 0;
  for (std::size_t i = 1; i < reference.size(); ++i) {
    char c = reference[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > 255) return 0;
  }
  return value;
}
