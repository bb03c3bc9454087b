// Wrapping static text into rows: words that fit stay together, a word
// wider than the view is broken after a "/" (a path) or else at its width,
// blanks at a wrap are dropped.
#include "framework/controls/static_text.h"

#include <algorithm>

namespace {

constexpr char kCentre = '\x03';
constexpr char kLineEnd = '\x0D';
constexpr char kLineFeed = '\x0A';

// A word wider than the row: after its last "/" that fits, so a long path
// breaks between its parts, else at the width.
std::size_t LongWordLength(std::string_view line, std::size_t width) {
  std::size_t slash = line.find_last_of('/', width - 1);
  return slash == std::string_view::npos || slash == 0 ? width : slash + 1;
}

// The length of the first row of `line` (no line ends in it) in `width`.
std::size_t RowLength(std::string_view line, std::size_t width) {
  if (line.size() <= width) return line.size();
  // The last blank at or before the width ends the words that fit.
  std::size_t cut = line.find_last_of(' ', width);
  if (cut == std::string_view::npos) return LongWordLength(line, width);
  std::size_t lastLetter = line.find_last_not_of(' ', cut);
  return lastLetter == std::string_view::npos ? LongWordLength(line, width) : lastLetter + 1;
}

// Appends the rows of one logical line.
void WrapLine(std::string_view line, int width, bool centred, int maxRows,
              std::vector<TTextRow>& rows) {
  std::size_t columns = static_cast<std::size_t>(std::max(width, 1));
  do {
    std::size_t length = RowLength(line, columns);
    std::string_view row = line.substr(0, length);
    int indent = centred ? (width - static_cast<int>(row.size())) / 2 : 0;
    rows.push_back(TTextRow{std::string(row), std::max(indent, 0)});
    line.remove_prefix(length);
    std::size_t words = line.find_first_not_of(' ');
    line.remove_prefix(words == std::string_view::npos ? line.size() : words);
  } while (!line.empty() && static_cast<int>(rows.size()) < maxRows);
}

}  // namespace

std::vector<TTextRow> WrapStaticText(std::string_view text, int width, int maxRows) {
  std::vector<TTextRow> rows;
  while (!text.empty() && static_cast<int>(rows.size()) < maxRows) {
    bool centred = text.front() == kCentre;
    if (centred) text.remove_prefix(1);
    std::size_t end = std::min(text.size(), text.find_first_of("\x0D\x0A"));
    WrapLine(text.substr(0, end), width, centred, maxRows, rows);
    if (end < text.size() && text[end] == kLineEnd) ++end;
    if (end < text.size() && text[end] == kLineFeed) ++end;
    text.remove_prefix(std::min(end, text.size()));
  }
  return rows;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view aText)
    : TView(bounds), text(aText) {
  growMode |= gfGrowHiX;
}

TPalette& TStaticText::GetPalette() {
  static TPalette palette("\x06");
  return palette;
}

std::string TStaticText::GetText() { return text; }

void TStaticText::Draw() {
  std::uint8_t color = MapColor(1);
  std::vector<TTextRow> rows = WrapStaticText(GetText(), size.x, size.y);
  TDrawBuffer buffer;
  for (int y = 0; y < size.y; ++y) {
    buffer.MoveChar(0, ' ', color, size.x);
    if (y < static_cast<int>(rows.size())) {
      const TTextRow& row = rows[static_cast<std::size_t>(y)];
      buffer.MoveStr(row.indent, row.text, color);
    }
    WriteLine(0, y, size.x, 1, buffer);
  }
}
