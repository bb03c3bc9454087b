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
  // Lines are numbered from 1 and blank ones count too, so the numbers in messages match the file.
  // Text "a\r\n\r\nb" gives "a" as 1, "" as 2 and "b" as 3. A line feed on its own ends no line
  // here, so the text must already be in the inner form.
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // A last line without a carriage return makes find give npos; the min turns that into the end
    // of the text.
    std::size_t end = std::min(text.find('\r', start), text.size());
    if (!take(text.substr(start, end - start), ++number)) return;
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

// Calls `take` with each run of characters between blanks and tabs, while
// it returns true.
template <typename Take>
void ForEachWord(std::string_view text, Take take) {
  // Resuming at the word's end is enough, since the next search skips the blanks. Trailing blanks
  // leave nothing to find, so no empty word reaches `take`.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = text.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) return;
    std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    if (!take(text.substr(start, end - start))) return;
    i = end;
  }
}

// The line without its comment.
std::string_view Uncommented(std::string_view line) { return line.substr(0, std::min(line.find('#'), line.size())); }

bool Counts(std::string_view line) { return Uncommented(line).find_first_not_of(" \t") != std::string_view::npos; }

// Parses one side of a row into values; "" or the problem.
std::string ParseValues(std::string_view side, std::size_t wanted, const char* what,
                        std::vector<ContactValue>& values) {
  std::string problem;
  ForEachWord(side, [&](std::string_view word) {
    // Bits may stand together or apart: "01x" and "0 1 x" both give three values. The whole word
    // is checked before any of its values is appended.
    if (word.find_first_not_of("01xX") != std::string_view::npos) {
      problem = "\"" + Cp866ToUtf8(word) + "\" is not a bit (0, 1 or x)";
      return false;
    }
    for (char c : word) values.push_back(c == '1' ? 1 : c == '0' ? 0 : kDontCare);
    return true;
  });
  if (!problem.empty()) return problem;
  // The count is compared after all words are in, so the message can give the number found: a side
  // "01 1" where two are wanted reports 3.
  if (values.size() == wanted) return "";
  return std::to_string(wanted) + " " + what + " bits expected, " + std::to_string(values.size()) + " found";
}

// Takes a vectors file's lines one at a time: the names line into the
// file's names, each later line into a row; the first problem stays.
class VectorParser {
 public:
  VectorParser(VectorFile& file, bool& headerSeen) : file_(file), headerSeen_(headerSeen) {}

  /// True when the line is a sound row, which is then in `row`.
  bool TakeLine(std::string_view line, int number, VectorRow& row) {
    if (!Counts(line)) return false;
    // The comment goes before the bars are counted, so a "|" after "#" neither splits the line nor
    // makes it faulty.
    line = Uncommented(line);
    std::size_t bar = line.find('|');
    if (bar == std::string_view::npos || line.find('|', bar + 1) != std::string_view::npos) {
      Fail(number, headerSeen_ ? "expected \"INPUT BITS | OUTPUT BITS\"" : "expected the names line \"INPUTS | OUTPUTS\"");
      return false;
    }
    std::string_view left = line.substr(0, bar);
    std::string_view right = line.substr(bar + 1);
    if (headerSeen_) return TakeRow(left, right, number, row);
    // Set before the names are checked, so that a names line with an empty side reports that
    // problem and not a missing names line.
    headerSeen_ = true;
    file_.inputNames = ContactNames(left);
    file_.outputNames = ContactNames(right);
    if (file_.inputNames.empty() || file_.outputNames.empty())
      Fail(number, "the names line needs inputs and outputs on either side of \"|\"");
    // The names line is no row, so even a sound one gives false; callers tell the two apart by
    // file_.Sound().
    return false;
  }

  /// The checks once the last line (`lastLine`) is in.
  void Finish(int lastLine, bool anyRow) {
    if (file_.Sound() && !headerSeen_) Fail(1, "no names line \"INPUTS | OUTPUTS\"");
    if (file_.Sound() && !anyRow) Fail(lastLine, "no cases: the file holds no row to test");
  }

 private:
  bool TakeRow(std::string_view left, std::string_view right, int number, VectorRow& row) {
    row.line = number;
    // ParseValues appends, and callers may pass the same row again, so the last row's values must
    // go first.
    row.inputs.clear();
    row.outputs.clear();
    std::string problem = ParseValues(left, file_.inputNames.size(), "input", row.inputs);
    if (problem.empty()) problem = ParseValues(right, file_.outputNames.size(), "output", row.outputs);
    if (problem.empty()) return true;
    Fail(number, problem);
    return false;
  }

  // Overwrites whatever problem stood before. The first one stays because the callers stop reading
  // lines once the file is no longer sound.
  void Fail(int number, std::string problem) {
    file_.problemLine = number;
    file_.problem = std::move(problem);
  }

  VectorFile& file_;
  // The parser keeps no state of its own, so NextRow can build a new one for each call and still
  // go on where the pass stood.
  bool& headerSeen_;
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
  // On success `index` gains one entry per column, in column order: columns "B A" against contacts
  // A, B give 1, 0.
  for (std::size_t c = 0; c < columns.size(); ++c) {
    int k = IndexOfName(contacts, columns[c]);
    if (k < 0)
      return std::string(what) + " " + Cp866ToUtf8(columns[c]) + " is not one of the scheme's " + what + "s " +
             Listed(contacts);
    // Looks through the earlier columns alone, as the column would otherwise find itself. Letter
    // case is ignored here too, so "a A" is a name with two columns.
    if (IndexOfName(Words(columns.begin(), columns.begin() + static_cast<long>(c)), columns[c]) >= 0)
      return std::string(what) + " " + Cp866ToUtf8(columns[c]) + " has two columns";
    index.push_back(k);
  }
  return "";
}

}  // namespace

std::vector<std::string> ContactNames(std::string_view text) {
  Words words;
  ForEachWord(text, [&](std::string_view word) {
    words.emplace_back(word);
    return true;
  });
  return words;
}

bool ReadVectorText(const std::string& fileName, std::string& text, std::string& problem) {
  if (ReadFileBytes(fileName, MaxHeapSize, text, problem) != TFileReadResult::Ok) return false;
  // `text` holds the raw bytes up to here and the inner form afterwards, which is what ForEachLine
  // needs.
  text = DecodeTextFile(text).text;
  return true;
}

VectorFile ParseVectorFile(std::string_view text) {
  VectorFile file;
  bool headerSeen = false;
  VectorParser parser(file, headerSeen);
  int last = 0;
  ForEachLine(text, [&](std::string_view line, int number) {
    last = number;
    VectorRow row;
    if (parser.TakeLine(line, number, row)) file.rows.push_back(std::move(row));
    // Stops at the first problem, which leaves `last` at the faulty line and the rows before it in
    // the file.
    return file.Sound();
  });
  parser.Finish(last, !file.rows.empty());
  return file;
}

bool VectorStream::Open(const std::string& fileName) {
  if (!lines_.Open(fileName, MaxHeapSize)) {
    readProblem_ = lines_.Problem();
    return false;
  }
  bool headerSeen = false;
  VectorParser parser(header_, headerSeen);
  VectorRow row;
  // This pass checks the rows and keeps none. In the loop TakeLine stands before `|| anyRow`,
  // because the other order would skip checking every line after the first sound row.
  bool anyRow = false;
  while (header_.Sound() && lines_.NextLine(line_)) anyRow = parser.TakeLine(line_, lines_.LineNumber(), row) || anyRow;
  // NextLine also gives false when reading breaks off, so the reader's problem is asked for before
  // Finish; a file cut short would otherwise pass for one without cases.
  readProblem_ = lines_.Problem();
  if (!readProblem_.empty()) return false;
  parser.Finish(lines_.LineNumber(), anyRow);
  return header_.Sound() && Rewind();
}

bool VectorStream::Rewind() {
  // Each pass reads the names line again, so the names and flags of the last pass must be cleared
  // or that line would be taken for a row.
  pass_ = VectorFile{};
  passHeaderSeen_ = false;
  namesMatch_ = false;
  if (lines_.Rewind()) return true;
  readProblem_ = lines_.Problem();
  return false;
}

bool VectorStream::NextRow(VectorRow& row) {
  VectorParser parser(pass_, passHeaderSeen_);
  while (pass_.Sound() && lines_.NextLine(line_)) {
    // Passes over blank lines, comments and the names line. A faulty row also comes here, and the
    // loop then ends because pass_ is no longer sound.
    if (!parser.TakeLine(line_, lines_.LineNumber(), row)) continue;
    // The names line comes before every row: compared at the first.
    namesMatch_ = namesMatch_ || (pass_.inputNames == header_.inputNames && pass_.outputNames == header_.outputNames);
    if (namesMatch_) return true;
    // This text is not shown: it makes pass_ unsound, which ends the loop and leads to the
    // "changed" message below.
    pass_.problem = "other names";
  }
  readProblem_ = lines_.Problem();
  // What the first pass read as sound and now is not was written since.
  if (readProblem_.empty() && !pass_.Sound()) readProblem_ = "changed while it was read";
  return false;
}

VectorBinding BindVectors(const VectorFile& file, const Words& inputs, const Words& outputs) {
  VectorBinding binding;
  std::vector<int> inputIndex;
  binding.problem = MatchColumns(file.inputNames, inputs, "input", inputIndex);
  if (binding.problem.empty()) binding.problem = MatchColumns(file.outputNames, outputs, "output", binding.outputIndex);
  if (!binding.problem.empty()) return binding;
  // Turns the column-to-input index round. Columns "C A B" for inputs A, B, C give inputIndex 2,
  // 0, 1 and so inputColumn 1, 2, 0. The -1 marks an input that no column names.
  binding.inputColumn.assign(inputs.size(), -1);
  for (std::size_t c = 0; c < inputIndex.size(); ++c) binding.inputColumn[static_cast<std::size_t>(inputIndex[c])] = static_cast<int>(c);
  // Every input needs a value to run a case, so one without a column is a problem. Outputs without
  // a column are not looked for; they simply go unchecked.
  for (std::size_t k = 0; k < inputs.size(); ++k)
    if (binding.inputColumn[k] < 0) {
      binding.problem = "input " + Cp866ToUtf8(inputs[k]) + " of the scheme has no column";
      break;
    }
  return binding;
}

bool FileLooksLikeVectors(const std::string& fileName) {
  TTextLineReader lines;
  std::string line;
  if (!lines.Open(fileName, MaxHeapSize)) return false;
  while (lines.NextLine(line))
    if (Counts(line)) return LooksLikeVectors(line);
  // Reached when no line counts, as in an empty file or one of comments alone.
  return false;
}

bool LooksLikeVectors(std::string_view text) {
  bool vectors = false;
  ForEachLine(text, [&](std::string_view line, int) {
    if (!Counts(line)) return true;
    // Looks at the whole line, comment included: "A B | S" passes, while a "{" anywhere in it
    // speaks for a source.
    vectors = line.find('|') != std::string_view::npos && line.find('{') == std::string_view::npos;
    return false;
  });
  return vectors;
}
