// Test vectors: the file's own structure first, then its columns bound to
// a main scheme's contacts by name.
#include "simulation/vectors/test_vectors.h"

#include <algorithm>

#include "compiler/text_helpers.h"
#include "base/cp866.h"
#include "base/file_bytes.h"
#include "base/heap_limit.h"
#include "base/text_format.h"

namespace {

using Words = std::vector<std::string>;

// Calls `take` with each line of inner text and its number, while it
// returns true.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(text.find('\r', start), text.size());
    if (!take(text.substr(start, end - start), ++number)) return;
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

// The line without its comment.
std::string_view Uncommented(std::string_view line) { return line.substr(0, std::min(line.find('#'), line.size())); }

bool Counts(std::string_view line) { return Uncommented(line).find_first_not_of(" \t") != std::string_view::npos; }

// Parses one side of a row into values; "" or the problem.
std::string ParseValues(std::string_view side, std::size_t wanted, const char* what,
                        std::vector<ContactValue>& values) {
  for (const std::string& word : ContactNames(side)) {
    if (word.find_first_not_of("01xX") != std::string::npos)
      return "\"" + Cp866ToUtf8(word) + "\" is not a bit (0, 1 or x)";
    for (char c : word) values.push_back(c == '1' ? 1 : c == '0' ? 0 : kDontCare);
  }
  if (values.size() == wanted) return "";
  return std::to_string(wanted) + " " + what + " bits expected, " + std::to_string(values.size()) + " found";
}

class VectorParser {
 public:
  VectorFile Parse(std::string_view text) {
    int number = 0;
    ForEachLine(text, [&](std::string_view line, int lineNumber) {
      number = lineNumber;
      if (Counts(line)) TakeLine(Uncommented(line), number);
      return file_.Sound();
    });
    if (file_.Sound() && !headerSeen_) Fail(1, "no names line \"INPUTS | OUTPUTS\"");
    if (file_.Sound() && file_.rows.empty()) Fail(number, "no cases: the file holds no row to test");
    return std::move(file_);
  }

 private:
  void TakeLine(std::string_view line, int number) {
    std::size_t bar = line.find('|');
    if (bar == std::string_view::npos || line.find('|', bar + 1) != std::string_view::npos) {
      Fail(number, headerSeen_ ? "expected \"INPUT BITS | OUTPUT BITS\"" : "expected the names line \"INPUTS | OUTPUTS\"");
      return;
    }
    std::string_view left = line.substr(0, bar);
    std::string_view right = line.substr(bar + 1);
    if (headerSeen_) {
      TakeRow(left, right, number);
      return;
    }
    headerSeen_ = true;
    file_.inputNames = ContactNames(left);
    file_.outputNames = ContactNames(right);
    if (file_.inputNames.empty() || file_.outputNames.empty())
      Fail(number, "the names line needs inputs and outputs on either side of \"|\"");
  }

  void TakeRow(std::string_view left, std::string_view right, int number) {
    VectorRow row;
    row.line = number;
    std::string problem = ParseValues(left, file_.inputNames.size(), "input", row.inputs);
    if (problem.empty()) problem = ParseValues(right, file_.outputNames.size(), "output", row.outputs);
    if (!problem.empty()) {
      Fail(number, problem);
      return;
    }
    file_.rows.push_back(std::move(row));
  }

  void Fail(int number, std::string problem) {
    file_.problemLine = number;
    file_.problem = std::move(problem);
  }

  bool headerSeen_ = false;
  VectorFile file_;
};

// Where `name` stands among `names`, letter case ignored; -1 when absent.
int IndexOfName(const Words& names, const std::string& name) {
  std::string wanted = UpCaseText(name);
  for (std::size_t k = 0; k < names.size(); ++k)
    if (UpCaseText(names[k]) == wanted) return static_cast<int>(k);
  return -1;
}

std::string Listed(const Words& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + Cp866ToUtf8(name);
  return "(" + text + ")";
}

// Each column's name once, each one of the scheme's `contacts`.
std::string MatchColumns(const Words& columns, const Words& contacts, const char* what, std::vector<int>& index) {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    int k = IndexOfName(contacts, columns[c]);
    if (k < 0)
      return std::string(what) + " " + Cp866ToUtf8(columns[c]) + " is not one of the scheme's " + what + "s " +
             Listed(contacts);
    if (IndexOfName(Words(columns.begin(), columns.begin() + static_cast<long>(c)), columns[c]) >= 0)
      return std::string(what) + " " + Cp866ToUtf8(columns[c]) + " has two columns";
    index.push_back(k);
  }
  return "";
}

}  // namespace

std::vector<std::string> ContactNames(std::string_view text) {
  Words words;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = text.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.emplace_back(text.substr(start, end - start));
    i = end;
  }
  return words;
}

bool ReadVectorText(const std::string& fileName, std::string& text, std::string& problem) {
  if (ReadFileBytes(fileName, MaxHeapSize, text, problem) != TFileReadResult::Ok) return false;
  text = DecodeTextFile(text).text;
  return true;
}

VectorFile ParseVectorFile(std::string_view text) { return VectorParser().Parse(text); }

VectorBinding BindVectors(const VectorFile& file, const Words& inputs, const Words& outputs) {
  VectorBinding binding;
  std::vector<int> inputIndex;
  binding.problem = MatchColumns(file.inputNames, inputs, "input", inputIndex);
  if (binding.problem.empty()) binding.problem = MatchColumns(file.outputNames, outputs, "output", binding.outputIndex);
  if (!binding.problem.empty()) return binding;
  binding.inputColumn.assign(inputs.size(), -1);
  for (std::size_t c = 0; c < inputIndex.size(); ++c) binding.inputColumn[static_cast<std::size_t>(inputIndex[c])] = static_cast<int>(c);
  for (std::size_t k = 0; k < inputs.size(); ++k)
    if (binding.inputColumn[k] < 0) {
      binding.problem = "input " + Cp866ToUtf8(inputs[k]) + " of the scheme has no column";
      break;
    }
  return binding;
}

bool LooksLikeVectors(std::string_view text) {
  bool vectors = false;
  ForEachLine(text, [&](std::string_view line, int) {
    if (!Counts(line)) return true;
    vectors = line.find('|') != std::string_view::npos && line.find('{') == std::string_view::npos;
    return false;
  });
  return vectors;
}
