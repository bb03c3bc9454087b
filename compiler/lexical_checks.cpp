// Lexical checks. Columns are 1-based in the tab-expanded line; the brace
// and parenthesis depths carry from one line to the next, so comments and
// groups may span lines but never nest.
#include "compiler/lexical_checks.h"

#include "compiler/text_helpers.h"

namespace {

// One pair of delimiters and the messages its faults raise.
struct Delimiters {
  char open;
  char close;
  ErrorMessage nested;  // an opener inside an open pair
  ErrorMessage stray;   // a closer with nothing open
};

constexpr Delimiters kBraces{'{', '}', ErrorMessage::ExpectedCloseBrace, ErrorMessage::ExpectedOpenBrace};
constexpr Delimiters kParens{'(', ')', ErrorMessage::ExpectedCloseParen, ErrorMessage::ExpectedOpenParen};

SourcePosition At(std::size_t lineIndex, std::size_t column) {
  return {static_cast<std::int32_t>(lineIndex + 1), static_cast<std::int32_t>(column)};
}

// Whether ExpandTabs would change the line (a tab, or more than 255 bytes).
bool NeedsExpanding(const std::string& line) {
  return line.size() > 255 || line.find('\t') != std::string::npos;
}

// The line as the checks count its columns: ExpandTabs of it, copied only
// when that differs from the line.
std::string_view ExpandedLine(const std::string& line, std::string& buffer) {
  if (!NeedsExpanding(line)) return line;
  buffer = ExpandTabs(line);
  return buffer;
}

// Checks that the pairs balance and do not nest; false after an error.
// A pair left open is reported at the last character of the last line.
bool CheckBalance(Compilation& compilation, const Delimiters& pair) {
  const auto& lines = compilation.sourceLines.Entries();
  std::string buffer;
  int depth = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = ExpandedLine(lines[i], buffer);
    for (std::size_t col = 0; col < line.size(); ++col) {
      if (line[col] == pair.open) ++depth;
      if (line[col] == pair.close) --depth;
      if (depth == 2 || depth == -1) {
        compilation.Fail(depth == 2 ? pair.nested : pair.stray, At(i, col + 1));
        return false;
      }
    }
  }
  if (depth == 0) return true;
  std::size_t lastColumn = lines.empty() ? 0 : ExpandedLine(lines.back(), buffer).size();
  compilation.Fail(pair.nested, SourcePosition{static_cast<std::int32_t>(lines.size()),
                                               static_cast<std::int32_t>(lastColumn)});
  return false;
}

// Replaces every comment, braces included, by blanks and expands the tabs
// of every line; the columns of all other characters stay where they were.
void BlankComments(StringList& lines) {
  int depth = 0;
  for (std::string& line : lines.Entries()) {
    if (NeedsExpanding(line)) line = ExpandTabs(line);
    for (char& c : line) {
      bool closing = c == '}';
      if (c == '{') ++depth;
      if (closing) --depth;
      if (depth == 1 || closing) c = ' ';
    }
  }
}

bool IsAllowedCharacter(unsigned char c) {
  return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) ||  // Latin letters
         (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1) ||  // CP866 Cyrillic
         (c >= 0x30 && c <= 0x3A) ||                              // digits and ':'
         c == '(' || c == ')' || c == ' ' || c == '_' || c == '\t';
}

void ReportBlankSource(Compilation& compilation) {
  compilation.Fail(ErrorMessage::ExpectedScheme, SourcePosition{1, 1});
}

}  // namespace

void CheckSource(Compilation& compilation) {
  compilation.error = {};
  if (SourceIsBlank(compilation.sourceLines)) ReportBlankSource(compilation);
  CheckCommentsAndParens(compilation);
  if (compilation.Failed()) return;
  CheckCharacters(compilation);
  if (!compilation.Failed() && SourceIsBlank(compilation.sourceLines))
    ReportBlankSource(compilation);
}

bool SourceIsBlank(const StringList& lines) {
  for (const std::string& line : lines.Entries())
    if (line.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

void CheckCommentsAndParens(Compilation& compilation) {
  if (!CheckBalance(compilation, kBraces)) return;
  BlankComments(compilation.sourceLines);
  CheckBalance(compilation, kParens);
}

void CheckCharacters(Compilation& compilation) {
  const auto& lines = compilation.sourceLines.Entries();
  std::string buffer;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = ExpandedLine(lines[i], buffer);
    for (std::size_t col = 0; col < line.size(); ++col) {
      if (IsAllowedCharacter(static_cast<unsigned char>(line[col]))) continue;
      compilation.Fail(ErrorMessage::IncorrectToken, At(i, col + 1));
      return;
    }
  }
}
