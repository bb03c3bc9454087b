// Text helpers: the few string operations every stage shares.
#include "compiler/text_helpers.h"

#include <algorithm>

namespace {

// Upper-cases, trims, expands and splits text byte by byte, with ' ' as the sole blank, so tabs
// count as part of a word until ExpandTabs has replaced them. Upper-casing also shifts A0h to AFh
// down by 20h and E0h to EFh by 50h. It swaps one byte for one byte, so columns found in the
// result hold for the source text.
char UpCaseChar(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  if (b >= 0xA0 && b <= 0xAF) return static_cast<char>(b - 0x20);
  if (b >= 0xE0 && b <= 0xEF) return static_cast<char>(b - 0x50);
  return c;
}

}  // namespace

std::string UpCaseText(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), UpCaseChar);
  return result;
}

std::string StripLeadingBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string StripTrailingBlanks(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string TrimBlanks(std::string_view text) {
  return StripLeadingBlanks(StripTrailingBlanks(text));
}

std::string LeftText(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, std::min(n, text.size())));
}

std::string ExpandTabs(std::string_view text) {
  constexpr std::size_t kLimit = 255;
  std::string result;
  result.reserve(std::min(text.size(), kLimit));
  for (char c : text) {
    if (c == '\t')
      result.append(8, ' ');
    else
      result.push_back(c);
    // A tab adds eight blanks wherever it stands, so the result can overshoot: a tab after 250
    // characters gives 258, which the resize below cuts to 255.
    if (result.size() >= kLimit) break;
  }
  if (result.size() > kLimit) result.resize(kLimit);
  return result;
}

// Takes the word out of `text` itself but leaves the blank behind it: " AND B" yields "AND" and
// keeps " B". Text of blanks alone yields an empty word and is cleared, so repeated calls come to
// an end.
std::string FirstWord(std::string& text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) start = text.size();
  std::size_t blank = text.find(' ', start);
  if (blank == std::string::npos) {
    std::string word = text.substr(start);
    text.clear();
    return word;
  }
  std::string word = text.substr(start, blank - start);
  text.erase(0, blank);
  return word;
}

// Counts the blanks between first and last word plus one, so words must stand a single blank
// apart: "A B C" gives 3.
int WordCount(std::string_view list) {
  const std::size_t first = list.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const std::string_view trimmed = list.substr(first, list.find_last_not_of(' ') - first + 1);
  return static_cast<int>(std::count(trimmed.begin(), trimmed.end(), ' ')) + 1;
}
