// Rows are expanded over their "x" inputs and marked row set by row set:
// which input sets appear, and per output which are 1 and which are 0.
#include "simulation/export/table_synthesis.h"

#include <set>

#include "compiler/builtin_gates.h"
#include "compiler/text_helpers.h"
#include "base/cp866.h"
#include "simulation/evaluation/compile_driver.h"

namespace {

// The range '0' to ':' takes in the colon, which follows '9' in ASCII. The upper ranges are
// CP866's Cyrillic letters; the box-drawing characters between them, B0h to DFh, are refused.
bool NameByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= ':') || c == '_' ||
         (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

// Why the names cannot be a scheme's contacts, or nothing.
std::string NameProblem(const VectorFile& file) {
  // One set serves inputs and outputs, keyed by the upper-cased name, so an input "a" and an
  // output "A" count as the same name.
  std::set<std::string> seen;
  for (const std::vector<std::string>* names : {&file.inputNames, &file.outputNames})
    for (const std::string& name : *names) {
      for (char c : name)
        if (!NameByte(static_cast<unsigned char>(c))) return "the name " + Cp866ToUtf8(name) + " cannot be a contact name";
      const std::string upper = UpCaseText(name);
      if (upper == "END" || upper == "SCHEME" || upper == "LOCAL") return "the name " + Cp866ToUtf8(name) + " is reserved";
      if (!seen.insert(upper).second) return "the name " + Cp866ToUtf8(name) + " stands twice";
    }
  return "";
}

// Must pass before a TableReader is made: the reader shifts by the input count and reads
// functions_[0], which needs at least one output.
std::string CountProblem(const VectorFile& file) {
  const std::size_t inputs = file.inputNames.size();
  const std::size_t outputs = file.outputNames.size();
  if (inputs == 0 || inputs > static_cast<std::size_t>(kMaxMainInputs))
    return "a table needs 1 to " + std::to_string(kMaxMainInputs) + " inputs, not " + std::to_string(inputs);
  if (outputs == 0 || outputs > static_cast<std::size_t>(kMaxMainOutputs))
    return "a table needs 1 to " + std::to_string(kMaxMainOutputs) + " outputs, not " + std::to_string(outputs);
  return "";
}

// "A=0 B=1" for input set `row`.
std::string InputSetText(const VectorFile& file, std::uint32_t row) {
  const int n = static_cast<int>(file.inputNames.size());
  std::string text;
  // The first input is the highest bit: with inputs A and B, row 2 reads "A=1 B=0".
  for (int k = 0; k < n; ++k)
    text += (k ? " " : "") + Cp866ToUtf8(file.inputNames[k]) + "=" + std::to_string((row >> (n - 1 - k)) & 1);
  return text;
}

// Collects, per output, the rows known to be 1 (`on`) and known to be 0 (zeros_), and in present_
// the rows given at all. The don't-cares are worked out only once every row is marked.
class TableReader {
 public:
  // Members are initialized in the order they are declared, so n_ has to stay declared before the
  // row sets sized from it.
  explicit TableReader(const VectorFile& file)
      : file_(file), n_(static_cast<int>(file.inputNames.size())), present_(EmptyRows(n_)),
        zeros_(file.outputNames.size(), EmptyRows(n_)),
        functions_(file.outputNames.size(), BooleanFunction{n_, EmptyRows(n_), EmptyRows(n_)}) {}

  bool Read(std::vector<BooleanFunction>& functions, std::string& problem) {
    for (const VectorRow& row : file_.rows)
      if (!MarkRow(row, problem)) return false;
    const std::size_t given = CountRows(present_);
    // The scan is skipped when the count shows that every input set is there; otherwise it stops
    // at the lowest missing one, to name it in the message.
    for (std::uint32_t r = 0; given < functions_[0].Rows() && r < functions_[0].Rows(); ++r)
      if (!HasRow(present_, r)) {
        problem = "no row gives input set " + InputSetText(file_, r) + " (" + std::to_string(given) + " of " +
                  std::to_string(functions_[0].Rows()) + " input sets are given)";
        return false;
      }
    const RowSet all = AllRows(n_);
    // What is neither 1 nor 0 is a don't-care: with rows 0 to 3, `on` holding 3 and the zeros 0
    // and 1, row 2 remains. Masking with `all` drops the bits past the last row that the
    // complements set.
    for (std::size_t o = 0; o < functions_.size(); ++o)
      for (std::size_t w = 0; w < all.size(); ++w)
        functions_[o].dontCare[w] = all[w] & ~functions_[o].on[w] & ~zeros_[o][w];
    // The functions are moved out, so a reader serves for one Read; on failure the caller's vector
    // is untouched.
    functions = std::move(functions_);
    return true;
  }

 private:
  bool MarkRow(const VectorRow& row, std::string& problem) {
    std::uint32_t fixed = 0;
    std::uint32_t free = 0;
    for (int k = 0; k < n_; ++k) {
      const std::uint32_t bit = std::uint32_t{1} << (n_ - 1 - k);
      if (row.inputs[k] == kDontCare) free |= bit;
      else if (row.inputs[k] == 1) fixed |= bit;
    }
    // Walks every subset of the free bits downwards. Inputs 1 x 0 x give fixed 8 and free 5, so s
    // runs 5, 4, 1, 0 and marks rows 13, 12, 9, 8. The test for zero comes after the marking, so
    // that the last subset, or the only one of a row without "x", is marked; going on from zero
    // would wrap round to `free` again.
    for (std::uint32_t s = free;; s = (s - 1) & free) {
      if (!MarkInputSet(row, fixed | s, problem)) return false;
      if (s == 0) return true;
    }
  }

  bool MarkInputSet(const VectorRow& row, std::uint32_t r, std::string& problem) {
    // Marked before the outputs are looked at, so a row whose outputs are all "x" still counts as
    // giving its input set.
    AddRow(present_, r);
    for (std::size_t o = 0; o < row.outputs.size(); ++o) {
      const ContactValue value = row.outputs[o];
      // An "x" records nothing and contradicts nothing: if another row gives 1 for the same input
      // set, the 1 stands.
      if (value == kDontCare) continue;
      RowSet& mine = value == 1 ? functions_[o].on : zeros_[o];
      const RowSet& other = value == 1 ? zeros_[o] : functions_[o].on;
      // Only the opposite value is a conflict; rows that overlap and agree just mark the same bit
      // again.
      if (HasRow(other, r)) {
        problem = "line " + std::to_string(row.line) + " gives " + Cp866ToUtf8(file_.outputNames[o]) + "=" +
                  std::to_string(value) + " for input set " + InputSetText(file_, r) + ", an earlier row the other value";
        return false;
      }
      AddRow(mine, r);
    }
    return true;
  }

  const VectorFile& file_;
  int n_;
  RowSet present_;
  std::vector<RowSet> zeros_;
  std::vector<BooleanFunction> functions_;
};

}  // namespace

// `problem` ends up empty on success, as the checks assign it even when they find nothing.
bool TableFunctions(const VectorFile& file, std::vector<BooleanFunction>& functions, std::string& problem) {
  problem = CountProblem(file);
  if (problem.empty()) problem = NameProblem(file);
  if (!problem.empty()) return false;
  return TableReader(file).Read(functions, problem);
}

std::string TableSchemeName(const std::string& fileName) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  std::string base = fileName.substr(fileName.find_last_of('/') + 1);
  // Cuts at the first dot, not the last: "half-add.v1.txt" becomes "half-add" and in the end
  // "HALF_ADD". A name that starts with a dot leaves nothing and becomes "TABLE".
  base = base.substr(0, base.find('.'));
  std::string name = UpCaseText(Utf8ToCp866(base));
  for (char& c : name)
    if (!NameByte(static_cast<unsigned char>(c))) c = '_';
  if (name.empty()) name = "TABLE";
  const std::string upper = UpCaseText(name);
  // A built-in gate's name or a reserved word cannot name the scheme, so "end.txt" gives
  // "END_TABLE".
  if (FindBuiltinGate(upper) != nullptr || upper == "END" || upper == "SCHEME" || upper == "LOCAL") name += "_TABLE";
  return name;
}
