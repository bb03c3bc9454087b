// The schemes of a compiled source as the exporters read them: each
// scheme's name, its contacts' names as declared (inputs, outputs, locals)
// and its statements with the scheme each one calls.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/string_list.h"
#include "simulation/compile_driver.h"

using Words = std::vector<std::string>;

/// The trimmed words of a blank-separated list.
Words SplitList(std::string_view list);
/// The contact numbers of a list of references.
std::vector<int> References(std::string_view list);
/// A name trimmed and upper-cased, as the language compares names.
std::string UpperName(std::string_view name);
/// Whether an upper-cased name is one of the five built-in schemes.
bool IsBuiltin(const std::string& upperName);

/// One scheme of the compiled list, with its contacts' names as declared.
struct SchemeShape {
  std::string name;
  std::string writtenHeader;  // the header with names, without its marker
  int inputs = 0;
  int outputs = 0;
  Words contacts;  // contact k at k - 1
  std::size_t firstStatement = 0;
  std::size_t statementEnd = 0;
  std::vector<int> callees;  // -1 for a built-in, in statement order
};

/// Reads the schemes of the finished list; `named` is the same source before
/// contact resolution, which is the finished list moved down by one record
/// with the statements in source order.
class SchemeShapes {
 public:
  SchemeShapes(const StringList& compiled, const StringList& named);

  const std::vector<SchemeShape>& Shapes() const { return shapes_; }

 private:
  std::size_t AddScheme(const StringList& compiled, const StringList& named, std::size_t header);
  void FindCallees(const StringList& compiled, SchemeShape& shape);

  std::vector<SchemeShape> shapes_;
  std::unordered_map<std::string, int> byName_;
};

/// The shapes of a ready run's schemes; scheme 0 is the main scheme.
SchemeShapes ShapesOfRun(const SchemeRun& run);
