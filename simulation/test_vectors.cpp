// Test vectors: parsing against the main header, and the case-by-case run
// with its report.
#include "simulation/test_vectors.h"

#include <algorithm>
#include <memory>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "framework/terminal/cp866.h"
#include "framework/terminal/file_bytes.h"
#include "framework/terminal/heap_limit.h"
#include "framework/terminal/text_format.h"
#include "simulation/batch_messages.h"
#include "simulation/ordered_chunks.h"

namespace {

using Words = std::vector<std::string>;

// Blanks and tabs in any number separate words, so no empty word comes out: " A  B" gives "A" and
// "B", and blank text gives an empty list.
Words SplitWords(std::string_view text) {
  Words words;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = text.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    // After the last word find_first_of returns npos; the minimum turns that into the text's end,
    // which also ends the loop.
    std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.emplace_back(text.substr(start, end - start));
    i = end;
  }
  return words;
}

// A "#" counts only as the first non-blank character, so an indented one still hides its line,
// while one further along is left in the line as ordinary text.
bool Ignored(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// Names compare as the compiler compares them: after upper-casing.
bool SameName(const std::string& name, const std::string& schemeName) {
  return UpCaseText(name) == UpCaseText(schemeName);
}

// Order matters here: "B A" does not match "A B". The size check comes first so that one index
// serves both lists.
bool SameNames(const Words& written, const Words& scheme) {
  if (written.size() != scheme.size()) return false;
  for (std::size_t k = 0; k < written.size(); ++k)
    if (!SameName(written[k], scheme[k])) return false;
  return true;
}

// Parses one side of a case into bits; "" or the problem.
std::string ParseBits(std::string_view side, std::size_t wanted, const char* what,
                      std::vector<ContactValue>& bits) {
  for (const std::string& word : SplitWords(side)) {
    // The word is checked whole before its digits are taken one by one, so "0110" and "0 1 1 0"
    // give the same four bits.
    if (word.find_first_not_of("01") != std::string::npos) return "\"" + Cp866ToUtf8(word) + "\" is not a bit (0 or 1)";
    for (char c : word) bits.push_back(c == '1' ? 1 : 0);
  }
  // The count is compared only after all words are read, so the message can give the full number
  // found. On a problem `bits` may be partly filled; TakeCase then drops the vector.
  if (bits.size() == wanted) return "";
  return std::to_string(wanted) + " " + what + " bits expected, " + std::to_string(bits.size()) + " found";
}

// Good for one Parse call: the result is moved out of set_ at its end, and headerSeen_ is not
// reset.
class VectorParser {
 public:
  explicit VectorParser(const std::string& mainHeader)
      : inputNames_(SplitWords(InputList(mainHeader))), outputNames_(SplitWords(OutputList(mainHeader))),
        namesLine_(NamesLine(mainHeader)) {
    namesLine_.pop_back();  // its line end
  }

  VectorSet Parse(std::string_view text) {
    int number = 0;
    std::size_t start = 0;
    // The first problem ends the loop, so a later line cannot overwrite its number and text.
    while (set_.Sound() && start < text.size()) {
      // Lines end at CR, as in the inner form that ReadVectorText produces, and a LF after it is
      // skipped below. In "A B | S\r\n0 0 | 0" the CR is at 7, start becomes 8, and the LF moves
      // it to 9. A last line without CR runs to the end of the text.
      std::size_t end = std::min(text.find('\r', start), text.size());
      std::string_view line = text.substr(start, end - start);
      // Ignored lines are counted too, so the numbers reported are those of the file.
      ++number;
      if (!Ignored(line)) TakeLine(line, number);
      start = end + 1;
      if (start < text.size() && text[start] == '\n') ++start;
    }
    // Reached by an empty text or one with ignored lines only. A names line without cases is sound
    // and gives an empty set.
    if (set_.Sound() && !headerSeen_) Fail(1, "no names line \"INPUTS | OUTPUTS\"");
    return std::move(set_);
  }

 private:
  void TakeLine(std::string_view line, int number) {
    std::size_t bar = line.find('|');
    // Exactly one bar is required; a second one would otherwise end up among the output words.
    if (bar == std::string_view::npos || line.find('|', bar + 1) != std::string_view::npos) {
      Fail(number, headerSeen_ ? "expected \"INPUT BITS | OUTPUT BITS\""
                               : "expected the names line \"" + namesLine_ + "\"");
      return;
    }
    std::string_view left = line.substr(0, bar);
    std::string_view right = line.substr(bar + 1);
    if (headerSeen_) {
      TakeCase(left, right, number);
      return;
    }
    // Whatever line counts first is taken as the names line. If its names are wrong, Fail stops
    // Parse before a case is read.
    headerSeen_ = true;
    if (!SameNames(SplitWords(left), inputNames_) || !SameNames(SplitWords(right), outputNames_))
      Fail(number, "names \"" + Cp866ToUtf8(line) + "\" are not the scheme's \"" + namesLine_ + "\"");
  }

  void TakeCase(std::string_view left, std::string_view right, int number) {
    TestVector vector;
    vector.line = number;
    // The output side is parsed only when the inputs are right, and the case is stored only when
    // both are. RunVectors relies on the resulting sizes.
    std::string problem = ParseBits(left, inputNames_.size(), "input", vector.inputs);
    if (problem.empty()) problem = ParseBits(right, outputNames_.size(), "output", vector.outputs);
    if (!problem.empty()) {
      Fail(number, problem);
      return;
    }
    set_.cases.push_back(std::move(vector));
  }

  // `problem` must not be empty, since Sound() judges by the text alone. Cases read earlier stay
  // in the set.
  void Fail(int number, std::string problem) {
    set_.problemLine = number;
    set_.problem = std::move(problem);
  }

  Words inputNames_;
  Words outputNames_;
  std::string namesLine_;
  bool headerSeen_ = false;
  VectorSet set_;
};

// "A=0 B=1", a "*" after every value that differs from `expected`.
std::string Assignments(const Words& names, const ContactValue* values, const ContactValue* expected,
                        bool colour) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += ' ';
    std::string item = Cp866ToUtf8(names[k]) + "=" + static_cast<char>('0' + values[k]);
    bool differs = expected != nullptr && values[k] != expected[k];
    text += differs ? Painted(item + "*", Paint::Red, colour) : item;
  }
  return text;
}

}  // namespace

bool ReadVectorText(const std::string& fileName, std::string& text, std::string& problem) {
  if (ReadFileBytes(fileName, MaxHeapSize, text, problem) != TFileReadResult::Ok) return false;
  text = DecodeTextFile(text).text;
  return true;
}

VectorSet ParseVectors(std::string_view text, const std::string& mainHeader) {
  return VectorParser(mainHeader).Parse(text);
}

namespace {

// Every case's outputs, cases.size() x outputs, made 512 cases a pass over
// the threads; each worker has its own runner.
std::vector<ContactValue> EvaluateCases(const MainScheme& scheme, const std::vector<TestVector>& cases, int threads) {
  constexpr std::size_t kSpan = 64 * kWideWords;
  const std::size_t outputs = static_cast<std::size_t>(scheme.Outputs());
  // One row of outputs per case. Each chunk writes only its own rows, so the workers need no lock.
  std::vector<ContactValue> got(cases.size() * outputs);
  // Rounded up so that a partial span gets a chunk: 1000 cases give 1511 / 512 = 2.
  const std::size_t chunks = (cases.size() + kSpan - 1) / kSpan;
  // No more workers than chunks, but one even for an empty set. `threads` must be at least 1, as
  // clamp needs its upper bound not below its lower.
  const int workers = static_cast<int>(std::clamp<std::size_t>(chunks, 1, static_cast<std::size_t>(threads)));
  std::vector<std::unique_ptr<PlanRunner>> runners;
  for (int w = 0; w < workers; ++w) runners.push_back(std::make_unique<PlanRunner>(scheme.Plan().Bodies(), BestWideLoop()));
  auto make = [&](std::size_t chunk, int worker) {
    // Input k owns kWideWords adjacent words, and case c of the chunk is bit c % 64 of word c /
    // 64: case 130 is bit 2 of word 2. The words must start at zero because the bits are only ORed
    // in.
    std::vector<PlanWord> in(kParamPlaces * kWideWords, 0);
    std::vector<PlanWord> result(kParamPlaces * kWideWords);
    const std::size_t first = chunk * kSpan;
    const std::size_t count = std::min(kSpan, cases.size() - first);
    for (std::size_t c = 0; c < count; ++c)
      for (int k = 0; k < scheme.Inputs(); ++k)
        in[k * kWideWords + c / 64] |= PlanWord{cases[first + c].inputs[k]} << (c % 64);
    runners[worker]->Run(in.data(), result.data());
    for (std::size_t c = 0; c < count; ++c)
      for (std::size_t k = 0; k < outputs; ++k)
        got[(first + c) * outputs + k] = static_cast<ContactValue>((result[k * kWideWords + c / 64] >> (c % 64)) & 1);
  };
  // Results go straight to their place in `got`, so the step taken in order has nothing to do. The
  // maximum keeps the window above zero when there are no cases.
  RunOrderedChunks(workers, chunks, std::max<std::size_t>(chunks, 1), make, [](std::size_t) {});
  return got;
}

}  // namespace

VectorTestResult RunVectors(MainScheme& scheme, const VectorSet& set, const std::string& fileName,
                            std::string& out, bool colour, int threads) {
  Words inputNames = SplitWords(InputList(scheme.Header()));
  Words outputNames = SplitWords(OutputList(scheme.Header()));
  std::size_t failed = 0;
  const std::vector<ContactValue> results = EvaluateCases(scheme, set.cases, threads);
  for (std::size_t c = 0; c < set.cases.size(); ++c) {
    const TestVector& vector = set.cases[c];
    const ContactValue* got = results.data() + c * static_cast<std::size_t>(scheme.Outputs());
    // Parsing gave each case one bit per output, so the comparison stays inside this case's row of
    // results.
    if (std::equal(vector.outputs.begin(), vector.outputs.end(), got)) continue;
    ++failed;
    out += fileName + ":" + std::to_string(vector.line) + ": inputs " +
           Assignments(inputNames, vector.inputs.data(), nullptr, colour) + ": expected " +
           Assignments(outputNames, vector.outputs.data(), nullptr, colour) + ", got " +
           Assignments(outputNames, got, vector.outputs.data(), colour) + "\n";
  }
  std::size_t passed = set.cases.size() - failed;
  // Green appears only when nothing failed and red only when something did. An empty set reports
  // "0 passed, 0 failed" and counts as AllPassed.
  out += Painted(std::to_string(passed) + " passed", Paint::Green, colour && failed == 0) + ", " +
         Painted(std::to_string(failed) + " failed", Paint::Red, colour && failed > 0) + "\n";
  return failed == 0 ? VectorTestResult::AllPassed : VectorTestResult::SomeFailed;
}
