// Scheme shapes: the finished list gives the statements in execution
// order, the list before contact resolution the names as declared.
#include "simulation/scheme_shapes.h"

#include "compiler/record_builder.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

// Builds an index of schemes from two record lists, the finished one for statements and calls and
// an unresolved one for names. ShapesOfRun makes the second list from the source lines, and the
// SchemeShapes constructor adds the schemes one by one, then resolves their calls. The list
// helpers at the top split records into words or contact numbers.
Words SplitList(std::string_view list) {
  Words words;
  std::string rest = TrimBlanks(list);
  while (!rest.empty()) {
    std::string word = TrimBlanks(FirstWord(rest));
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

std::vector<int> References(std::string_view list) {
  std::vector<int> numbers;
  for (const std::string& word : SplitList(list)) numbers.push_back(ContactNumber(word));
  return numbers;
}

std::string UpperName(std::string_view name) { return UpCaseText(TrimBlanks(name)); }

bool IsBuiltin(const std::string& upperName) {
  return upperName == "ZERO" || upperName == "ONE" || upperName == "NOT" || upperName == "AND" ||
         upperName == "OR";
}

SchemeShapes::SchemeShapes(const StringList& compiled, const StringList& named) {
  for (std::size_t r = 1; r < compiled.Count(); ++r)
    if (IsHeaderRecord(compiled.At(r))) r = AddScheme(compiled, named, r);
  // A second pass, so a call is found wherever its scheme stands in the list.
  for (SchemeShape& shape : shapes_) FindCallees(compiled, shape);
}

// Returns the index of the scheme's end record.
std::size_t SchemeShapes::AddScheme(const StringList& compiled, const StringList& named, std::size_t header) {
  SchemeShape shape;
  // Record 5 of the finished list is record 4 here. Only header and local records may be paired
  // this way, as statements can be ordered differently.
  shape.writtenHeader = named.At(header - 1).substr(1);
  shape.name = RecordName(shape.writtenHeader);
  shape.contacts = SplitList(InputList(shape.writtenHeader));
  Words outputs = SplitList(OutputList(shape.writtenHeader));
  // Counted before the outputs are appended: 2 inputs, 1 output and 1 local become contacts 1-2, 3
  // and 4.
  shape.inputs = static_cast<int>(shape.contacts.size());
  shape.outputs = static_cast<int>(outputs.size());
  shape.contacts.insert(shape.contacts.end(), outputs.begin(), outputs.end());
  std::size_t r = header + 1;
  if (IsLocalRecord(compiled.At(r))) {
    Words locals = SplitList(named.At(r - 1).substr(1));
    shape.contacts.insert(shape.contacts.end(), locals.begin(), locals.end());
    ++r;
  }
  shape.firstStatement = r;
  while (r < compiled.Count() && !IsEndRecord(compiled.At(r))) ++r;
  shape.statementEnd = r;
  // The first scheme of a name keeps it; the index is the place the push below fills.
  byName_.try_emplace(UpperName(shape.name), static_cast<int>(shapes_.size()));
  shapes_.push_back(std::move(shape));
  return r;
}

void SchemeShapes::FindCallees(const StringList& compiled, SchemeShape& shape) {
  for (std::size_t r = shape.firstStatement; r < shape.statementEnd; ++r) {
    std::string called = UpperName(RecordName(compiled.At(r)));
    auto found = byName_.find(called);
    // Built-ins are tested first, so a scheme sharing such a name is not linked.
    shape.callees.push_back(IsBuiltin(called) || found == byName_.end() ? -1 : found->second);
  }
}

SchemeShapes ShapesOfRun(const SchemeRun& run) {
  Compilation named(run.compilation.sourceLines);
  SplitItems(named);
  MarkRecords(named);
  return SchemeShapes(run.compilation.schemeList, named.schemeList);
}
