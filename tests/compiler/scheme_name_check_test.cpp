#include "compiler/scheme_name_check.h"

#include <gtest/gtest.h>

#include "tests/compiler/record_text.h"
#include "tests/error_printing.h"

namespace {

using enum ErrorMessage;

// A resolved list whose schemes have the given names, one statement each:
// the headers stand at records 1, 4, 7, ...
std::string Schemes(std::initializer_list<const char*> names) {
  std::string records = "<B1>(A)MAIN(B)\n";
  for (const char* name : names) records += std::string("<B1>($1)") + name + "($2)\n($1)NOT($2)\n<B3>\n";
  return records;
}

TEST(SchemeNameCheck, RejectsBuiltinNamesAndRedefinitions) {
  struct Case {
    std::string records;
    CompileError expected;
  } cases[] = {
      {Schemes({"HALF", "FULL", "ANDER", "HALF2"}), {}},
      {Schemes({"X", "and"}), {AndRedefinition, RecordPosition{4, 0}}},
      {Schemes({"Or"}), {OrRedefinition, RecordPosition{1, 0}}},
      {Schemes({"X", "Y", "not"}), {NotRedefinition, RecordPosition{7, 0}}},
      {Schemes({"zero"}), {ZeroRedefinition, RecordPosition{1, 0}}},
      {Schemes({"ONE"}), {OneRedefinition, RecordPosition{1, 0}}},
      // The first built-in in byte order: AND before OR.
      {Schemes({"OR", "AND"}), {AndRedefinition, RecordPosition{4, 0}}},
      // Two ANDs: the redefinition outranks the built-in name.
      {Schemes({"AND", "AND"}), {SchemeRedefinition, RecordPosition{4, 0}}},
      {Schemes({"Half", "HALF"}), {SchemeRedefinition, RecordPosition{4, 0}}},
      // Only the first word of a name counts; "HALF 7" sorts before
      // "HALF ADDER 1", so record 1 is the second of the pair.
      {Schemes({"HALF ADDER", "X", "HALF"}), {SchemeRedefinition, RecordPosition{1, 0}}},
      // Cyrillic letters fold too (CP866 small a-p to capital).
      {Schemes({"\xA0\xA1", "\x80\x81"}), {SchemeRedefinition, RecordPosition{4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    Compilation compilation;
    compilation.schemeList = RecordsFromText(c.records);
    CheckSchemeNames(compilation);
    EXPECT_EQ(compilation.error, c.expected);
  }
}

TEST(SchemeNameCheck, ReportsTheRecordWhoseEntrySortsSecond) {
  // Headers at records 3 and 12 with one name: "X 12" sorts before "X 3",
  // so the pair's second entry is record 3.
  std::string records = "<B1>(A)MAIN(B)\n<B1>($1)MAIN($2)\n<B3>\n<B1>($1)X($2)\n";
  for (int i = 4; i < 11; ++i) records += "($1)NOT($2)\n";
  records += "<B3>\n<B1>($1)x($2)\n($1)NOT($2)\n<B3>\n";
  Compilation compilation;
  compilation.schemeList = RecordsFromText(records);
  ASSERT_EQ(compilation.schemeList.At(12), "\xB1($1)x($2)");
  CheckSchemeNames(compilation);
  EXPECT_EQ(compilation.error, (CompileError{SchemeRedefinition, RecordPosition{3, 0}}));
}

}  // namespace
