// Test vectors: a plain-text file of cases for a main scheme. The first
// line that counts names the inputs and outputs ("A B | S CY", as a truth
// table begins); every further line is one case, input bits " | " expected
// output bits, "x" standing for either value (an input x stands for both
// values, so its row is two cases). "#" begins a comment, on a line of its
// own or after a row. The file may be UTF-8 or code page 866, with LF or
// CR LF line ends: it is read through the text layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_lines.h"
#include "simulation/evaluation/evaluator.h"

/// A vectors value: 0, 1, or kDontCare for "x".
inline constexpr ContactValue kDontCare = 2;

/// One row: its line in the file and its values, in the file's columns.
struct VectorRow {
  int line = 0;
  std::vector<ContactValue> inputs;
  std::vector<ContactValue> outputs;
};

/// A vectors file taken apart on its own: its column names (code page 866,
/// as written) and its rows, or the first problem found in it.
struct VectorFile {
  std::vector<std::string> inputNames;
  std::vector<std::string> outputNames;
  std::vector<VectorRow> rows;
  int problemLine = 0;
  std::string problem;  // empty when the file is sound

  bool Sound() const { return problem.empty(); }
};

/// The words of a contact list or a side of a vectors line: runs of
/// characters between blanks and tabs.
std::vector<std::string> ContactNames(std::string_view list);

/// Reads the whole file into the inner form (code page 866, CR LF); false
/// with `problem` ("cannot open: ...") when it cannot be read.
bool ReadVectorText(const std::string& fileName, std::string& text, std::string& problem);

/// Takes the vectors text (inner form) apart. A file without a names line
/// or without a single row is not sound.
VectorFile ParseVectorFile(std::string_view text);

/// A vectors file read a row at a time, so that its rows are never held
/// together: Open reads the whole file once to check it as ParseVectorFile
/// does, then each pass from Rewind gives the rows again.
class VectorStream {
 public:
  /// False when the file cannot be read (ReadProblem()) or is not sound
  /// (Header().problem and problemLine).
  bool Open(const std::string& fileName);
  /// The names line; no rows.
  const VectorFile& Header() const { return header_; }
  /// Back to the first row; false when the file changed since Open.
  bool Rewind();
  /// The next row of the pass; false at the end, and when reading failed
  /// or the file changed since Open, which leaves ReadProblem() set.
  bool NextRow(VectorRow& row);
  /// Why the file could not be read ("cannot open: ...", "changed while
  /// it was read"); empty when it could.
  const std::string& ReadProblem() const { return readProblem_; }

 private:
  TTextLineReader lines_;
  VectorFile header_;
  VectorFile pass_;  // what the current pass has read of the names line
  bool passHeaderSeen_ = false;
  bool namesMatch_ = false;
  std::string line_;
  std::string readProblem_;
};

/// How the columns of a vectors file meet a main scheme's contacts: every
/// input has its column, and each output column is one of the outputs.
/// Names compare as the compiler compares them.
struct VectorBinding {
  std::vector<int> inputColumn;   // scheme input k (from 0) -> its column
  std::vector<int> outputIndex;   // output column c -> scheme output (from 0)
  std::string problem;            // the interfaces differ; empty when bound

  bool Bound() const { return problem.empty(); }
};

/// Binds `file` to a main scheme of these input and output names.
VectorBinding BindVectors(const VectorFile& file, const std::vector<std::string>& inputs,
                          const std::vector<std::string>& outputs);

/// Whether `text` (inner form) looks like a vectors file rather than a
/// source: its first line that counts holds a "|" and no comment brace.
bool LooksLikeVectors(std::string_view text);

/// LooksLikeVectors for the file at `fileName`, read no further than its
/// first line that counts; false when it cannot be read.
bool FileLooksLikeVectors(const std::string& fileName);
