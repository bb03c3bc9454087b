// Help source compiler: a first pass splits the source into topics and
// learns every topic's name, a second turns each line's markup into CP866
// text and cross references, so a reference may name a later topic.
#include "framework/help/help_source.h"

#include <charconv>
#include <map>
#include <vector>

#include "base/cp866.h"

namespace {

// Compiles help markup in two passes that share the state in HelpCompiler. SplitTopics feeds each
// line to TakeLine, which acts on directives, opens topics and files other text under the newest
// one; by its end contextByName knows every topic. CompileTopic then builds the lines, with
// AppendText converting characters and AppendCrossRef looking up names. When a step returns false,
// Fail has set the message, and callers pass the result straight up. Stored lines are views into
// the source, which must stay alive until both passes are done.
struct SourceLine {
  int number;
  std::string_view text;
};

// The header's line number is kept for a fault that shows only once the whole topic is compiled.
struct SourceTopic {
  std::uint16_t context = 0;
  int headerLine = 0;
  std::vector<SourceLine> lines;
};

// Both passes stop at the first fault and leave it here.
struct HelpCompiler {
  std::vector<SourceTopic> topics;
  // The transparent comparison lets AppendCrossRef search with a string_view, without building a
  // string.
  std::map<std::string, std::uint16_t, std::less<>> contextByName;
  std::string error;

  // The result is false in every case, so callers can report and give up in one return statement.
  bool Fail(int line, const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
  }

  bool SplitTopics(std::string_view source);
  bool TakeLine(int number, std::string_view text);
  bool StartTopic(int number, std::string_view header);
  bool CompileTopic(const SourceTopic& source, THelpTopic& topic);
  bool CompileLine(SourceLine line, THelpTopic& topic);
  bool AppendText(int number, std::string_view utf8, std::string& out);
  bool AppendCrossRef(SourceLine line, std::string_view inner, THelpTopic& topic);
};

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool HelpCompiler::SplitTopics(std::string_view source) {
  int number = 0;
  while (!source.empty()) {
    std::size_t end = source.find('\n');
    std::string_view text = source.substr(0, end);
    // Without a newline the rest is emptied explicitly: npos + 1 wraps to 0, and the loop would
    // take the same text forever.
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    if (!text.empty() && text.back() == '\r')
      text.remove_suffix(1);
    if (!TakeLine(++number, text))
      return false;
  }
  return true;
}

bool HelpCompiler::TakeLine(int number, std::string_view text) {
  if (text.starts_with(".topic "))
    return StartTopic(number, text.substr(7));
  if (text.starts_with(".comment"))
    return true;
  // Doubling the dot makes a text line that begins with one: "..topic" becomes ".topic". The
  // directive tests are already past, so the shortened line is not taken for a header.
  if (text.starts_with("..")) {
    text.remove_prefix(1);
  } else if (text.starts_with(".")) {
    return Fail(number, "unknown directive");
  }
  // Blank lines ahead of the first topic are accepted and dropped.
  if (topics.empty())
    return IsBlank(text) || Fail(number, "text before the first topic");
  topics.back().lines.push_back({number, text});
  return true;
}

bool HelpCompiler::StartTopic(int number, std::string_view header) {
  std::size_t blank = header.find(' ');
  std::string_view digits = header.substr(0, blank);
  std::string_view name = blank == std::string_view::npos ? std::string_view() : header.substr(blank + 1);
  unsigned context = 0;
  // Comparing `end` with the end of the digits refuses "12x"; 65536 converts well and is refused
  // by the range test.
  auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), context);
  if (fault != std::errc() || end != digits.data() + digits.size() || context > 0xFFFF ||
      name.empty() || name.find(' ') != std::string_view::npos)
    return Fail(number, "a topic header is \".topic NUMBER NAME\"");
  for (const SourceTopic& topic : topics)
    if (topic.context == context)
      return Fail(number, "context " + std::to_string(context) + " has a topic already");
  // emplace leaves the map alone when the name is there already and says so in `second`, so test
  // and entry are one step.
  if (!contextByName.emplace(std::string(name), static_cast<std::uint16_t>(context)).second)
    return Fail(number, "topic name " + std::string(name) + " is taken");
  topics.push_back({static_cast<std::uint16_t>(context), number, {}});
  return true;
}

bool HelpCompiler::AppendText(int number, std::string_view utf8, std::string& out) {
  while (!utf8.empty()) {
    char32_t ch = 0;
    std::size_t used = DecodeUtf8(utf8, ch);
    std::optional<std::uint8_t> byte;
    // A decoder result of 0 bytes has to count as a fault, or the loop would not advance.
    if (used > 0 && ch != kInvalidUtf8 && ch != U'\t')
      byte = UnicodeToCp866(ch);
    if (!byte)
      return Fail(number, "a character that code page 866 lacks, a tab or bad UTF-8");
    out.push_back(static_cast<char>(*byte));
    utf8.remove_prefix(used);
  }
  return true;
}

bool HelpCompiler::AppendCrossRef(SourceLine line, std::string_view inner, THelpTopic& topic) {
  // The last colon divides text from name: "Note: keys:intro" shows "Note: keys" and leads to
  // intro.
  std::size_t colon = inner.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == inner.size() ||
      inner.find('{') != std::string_view::npos)
    return Fail(line.number, "a cross reference is {Text:topicname}");
  auto target = contextByName.find(inner.substr(colon + 1));
  if (target == contextByName.end())
    return Fail(line.number, "no topic named " + std::string(inner.substr(colon + 1)));
  std::string& text = topic.lines.back();
  // Column and length count converted bytes, one per character. After "See ", the reference
  // {Keys:k} gets column 4 and length 4.
  std::size_t column = text.size();
  if (!AppendText(line.number, inner.substr(0, colon), text))
    return false;
  // Tested before the casts below: within 76 bytes, column and length fit in eight bits. The line
  // number could wrap only in a topic of more than 65536 lines, which AddTopic refuses.
  if (text.size() > kHelpLineWidth)
    return Fail(line.number, "line longer than " + std::to_string(kHelpLineWidth));
  topic.crossRefs.push_back({static_cast<std::uint16_t>(topic.lines.size() - 1),
                             static_cast<std::uint8_t>(column),
                             static_cast<std::uint8_t>(text.size() - column), target->second});
  return true;
}

bool HelpCompiler::CompileLine(SourceLine line, THelpTopic& topic) {
  // The line is added first because text and references are both appended to the topic's last
  // line; an empty source line stays as an empty line.
  topic.lines.emplace_back();
  std::string_view rest = line.text;
  while (!rest.empty()) {
    std::size_t brace = rest.find('{');
    if (!AppendText(line.number, rest.substr(0, brace), topic.lines.back()))
      return false;
    if (brace == std::string_view::npos)
      break;
    rest.remove_prefix(brace + 1);
    if (rest.starts_with("{")) {  // "{{" is a plain brace
      topic.lines.back().push_back('{');
      rest.remove_prefix(1);
      continue;
    }
    // Only an opened reference looks for a closing brace; elsewhere "}" is ordinary text.
    std::size_t close = rest.find('}');
    if (close == std::string_view::npos)
      return Fail(line.number, "a cross reference without its closing brace");
    if (!AppendCrossRef(line, rest.substr(0, close), topic))
      return false;
    rest.remove_prefix(close + 1);
  }
  // Plain text is measured here, once the line is complete.
  return topic.lines.back().size() <= kHelpLineWidth ||
         Fail(line.number, "line longer than " + std::to_string(kHelpLineWidth));
}

bool HelpCompiler::CompileTopic(const SourceTopic& source, THelpTopic& topic) {
  std::size_t count = source.lines.size();
  while (count > 0 && IsBlank(source.lines[count - 1].text))
    --count;  // trailing blank lines are dropped
  for (std::size_t i = 0; i < count; ++i)
    if (!CompileLine(source.lines[i], topic))
      return false;
  return true;
}

}  // namespace

// Topics reach the writer as they are compiled, so after a fault it still holds the earlier ones;
// use it only when this returns true. On success `error` is emptied.
bool CompileHelpSource(std::string_view source, THelpFileWriter& writer, std::string& error) {
  HelpCompiler compiler;
  bool ok = compiler.SplitTopics(source);
  for (std::size_t i = 0; ok && i < compiler.topics.size(); ++i) {
    THelpTopic topic;
    ok = compiler.CompileTopic(compiler.topics[i], topic);
    if (ok && !writer.AddTopic(compiler.topics[i].context, std::move(topic)))
      ok = compiler.Fail(compiler.topics[i].headerLine, "topic too large");
  }
  if (ok && compiler.topics.empty())
    ok = compiler.Fail(1, "no topics");
  error = compiler.error;
  return ok;
}
