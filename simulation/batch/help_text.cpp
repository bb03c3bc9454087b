// Explanations taken from the help source's list of messages: an entry is
// a line `  N "MESSAGE"`, its explanation the deeper lines under it; the
// built-in scheme names share the one explanation after the last of them.
#include "simulation/batch/help_text.h"

#include <regex>
#include <vector>

#include "compiler/messages.h"
#include "compiler/text_helpers.h"

namespace {

struct Entry {
  int code;
  std::vector<std::string> explanation;
};

// The help source's markup undone: "{{" is a brace, "{Text:Topic}" a link.
std::string PlainText(const std::string& line) {
  std::string plain = std::regex_replace(line, std::regex(R"(\{([^{}:]+):[^{}]*\})"), "$1");
  return std::regex_replace(plain, std::regex(R"(\{\{)"), "{");
}

std::vector<Entry> MessageEntries() {
  std::vector<Entry> entries;
  std::string_view text = kHelpSourceText;
  std::size_t start = text.find("\nError messages\n");
  if (start == std::string_view::npos) return entries;
  const std::regex entryLine(R"(^\s+(\d+) ".*"\s*$)");
  std::string_view rest = text.substr(start + 1);
  rest.remove_prefix(std::min(rest.find('\n') + 1, rest.size()));  // the heading
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string line(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (!line.empty() && line[0] != ' ') break;  // the next paragraph of the topic
    std::smatch match;
    if (std::regex_match(line, match, entryLine))
      entries.push_back({std::stoi(match[1]), {}});
    else if (!entries.empty() && line.starts_with("     "))
      entries.back().explanation.push_back(PlainText(line.substr(5)));
  }
  return entries;
}

}  // namespace

std::optional<std::string> ExplainMessage(int code) {
  std::optional<ErrorMessage> message = MessageOfNumber(code);
  if (!message) return std::nullopt;
  std::vector<Entry> entries = MessageEntries();
  std::string text = TrimBlanks(MessageText(*message)) + " [" + std::to_string(code) + "]\n";
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (entries[k].code != code) continue;
    while (k + 1 < entries.size() && entries[k].explanation.empty()) ++k;  // shared with those after it
    for (const std::string& line : entries[k].explanation) text += "  " + line + "\n";
  }
  return text;
}
