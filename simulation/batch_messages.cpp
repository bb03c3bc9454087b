// Error reports with a source excerpt, and terminal colour for batch output.
#include "simulation/batch_messages.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "compiler/text_helpers.h"
#include "framework/terminal/cp866.h"

bool ColourWanted(int fd) {
  return std::getenv("NO_COLOR") == nullptr && isatty(STDOUT_FILENO) == 1 && isatty(fd) == 1;
}

std::string Painted(std::string_view text, Paint paint, bool colour) {
  if (!colour) return std::string(text);
  std::string_view start = paint == Paint::Red ? "\x1b[31m" : "\x1b[32m";
  return std::string(start) + std::string(text) + "\x1b[0m";
}

namespace {

// "   12 | text" and "      |    ^": the line under its number, the caret
// under the column (every CP866 byte is one character on the screen), or
// just after the text when the column lies beyond it.
std::string SourceExcerpt(const std::string& line, int lineNumber, int column, bool colour) {
  std::string shown = ExpandTabs(line);
  std::size_t before = std::min<std::size_t>(column - 1, shown.size());
  std::string number = std::to_string(lineNumber);
  std::string gutter = std::string(number.size() < 5 ? 5 - number.size() : 0, ' ');
  std::string blankGutter(gutter.size() + number.size(), ' ');
  return gutter + number + " | " + Cp866ToUtf8(shown) + "\n" + blankGutter + " | " + std::string(before, ' ') +
         Painted("^", Paint::Red, colour) + "\n";
}

}  // namespace

std::string ErrorReport(const std::string& file, ErrorTriple shown, const StringList& lines, bool colour) {
  std::string report = file + ":" + std::to_string(shown.line) + ":" + std::to_string(shown.column) + ": " +
                       Painted("error", Paint::Red, colour) + " " + std::to_string(shown.code) + ": " +
                       std::string(MessageText(shown.code)) + "\n";
  if (shown.line >= 1 && static_cast<std::size_t>(shown.line) <= lines.Count())
    report += SourceExcerpt(lines.At(shown.line - 1), shown.line, shown.column, colour);
  return report;
}
