// Error reports with a source excerpt, and terminal colour for batch output.
#include "simulation/batch/batch_messages.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "compiler/text_helpers.h"
#include "base/cp866.h"

bool ColourWanted(int fd) {
  return std::getenv("NO_COLOR") == nullptr && isatty(STDOUT_FILENO) == 1 && isatty(fd) == 1;
}

std::string Painted(std::string_view text, Paint paint, bool colour) {
  if (!colour) return std::string(text);
  std::string_view start = paint == Paint::Red ? "\x1b[31m" : "\x1b[32m";
  return std::string(start) + std::string(text) + "\x1b[0m";
}

namespace {

constexpr int kTabStop = 8;

int NextTabColumn(int column) { return (column - 1) / kTabStop * kTabStop + kTabStop + 1; }

// The line as an editor shows it, in UTF-8: tabs up to the next stop.
// `width` gets the columns it takes.
std::string ShownLine(std::string_view line, const TextFormat& format, int& width) {
  std::string shown;
  int column = 1;
  for (char byte : line) {
    if (byte == '\t') {
      int next = NextTabColumn(column);
      shown.append(static_cast<std::size_t>(next - column), ' ');
      column = next;
      continue;
    }
    AppendUtf8(shown, InnerCharacter(static_cast<unsigned char>(byte), format));
    ++column;
  }
  width = column - 1;
  return shown;
}

// "   12 | text" and "      |    ^": the line under its number, the caret
// under the editor's column (every character is one column on the screen),
// or just after the text when the column lies beyond it.
std::string SourceExcerpt(const std::string& line, int lineNumber, int column, const TextFormat& format,
                          bool colour) {
  int width = 0;
  std::string shown = ShownLine(line, format, width);
  std::size_t before = static_cast<std::size_t>(std::min(column - 1, width));
  std::string number = std::to_string(lineNumber);
  std::string gutter = std::string(number.size() < 5 ? 5 - number.size() : 0, ' ');
  std::string blankGutter(gutter.size() + number.size(), ' ');
  return gutter + number + " | " + shown + "\n" + blankGutter + " | " + std::string(before, ' ') + Painted("^", Paint::Red, colour) + "\n";
}

}  // namespace

int EditorColumn(std::string_view line, int column) {
  int compilerColumn = 1;
  int editorColumn = 1;
  for (char byte : line) {
    int width = byte == '\t' ? kTabStop : 1;
    if (column < compilerColumn + width) return editorColumn;
    compilerColumn += width;
    editorColumn = byte == '\t' ? NextTabColumn(editorColumn) : editorColumn + 1;
  }
  return editorColumn + (column - compilerColumn);
}

std::string ErrorReport(const std::string& file, SourceError shown, const StringList& lines,
                        const TextFormat& format, bool colour) {
  SourcePosition at = shown.position;
  bool hasLine = at.line >= 1 && static_cast<std::size_t>(at.line) <= lines.Count();
  std::string line = hasLine ? lines.At(at.line - 1) : std::string();
  int column = hasLine ? EditorColumn(line, at.column) : at.column;
  std::string report = file + ":" + std::to_string(at.line) + ":" + std::to_string(column) + ": " +
                       Painted("error", Paint::Red, colour) + ": " + TrimBlanks(MessageText(shown.message)) + " [" +
                       std::to_string(MessageNumber(shown.message)) + "]\n";
  if (hasLine) report += SourceExcerpt(line, at.line, column, format, colour);
  return report;
}
