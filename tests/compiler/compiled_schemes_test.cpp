// The typed form beside the compiled records: what it holds for a scheme
// calling another, and that it stays in step with the records for every
// example, statement ordering included.
#include "compiler/compiled_schemes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/compiler_entry.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace {

std::string ReferenceList(std::span<const std::uint8_t> numbers) {
  std::string list;
  for (std::uint8_t number : numbers) list += (list.empty() ? "$" : " $") + std::to_string(number);
  return list;
}

std::vector<std::string_view> ContactNames(const CompiledSchemes& compiled, const CompiledScheme& scheme) {
  std::vector<std::string_view> names;
  for (std::uint32_t number = 1; number <= scheme.contactNameCount; ++number)
    names.push_back(compiled.ContactName(scheme, number));
  return names;
}

// The statement's record as contact resolution writes it.
std::string StatementText(const CompiledSchemes& compiled, const CompiledStatement& statement) {
  return "(" + ReferenceList(compiled.Arguments(statement)) + ")" + std::string(compiled.CalledNameOf(statement)) + "(" +
         ReferenceList(compiled.Results(statement)) + ")";
}

TEST(CompiledSchemes, FullAdderCallingTheHalfAdderDefinedAfterIt) {
  Compilation compilation({"SCHEME (A B CI) FULL (S CO) : LOCAL S1 C1 C2", "(A B) half (S1 C1)",
                           "(S1 CI) HALF (S C2)", "(C1 C2) OR (CO)", "END",
                           "SCHEME (A B) Half (S CY) : LOCAL T N", "(T N) AND (S)", "(A B) OR (T)",
                           "(A B) AND (CY)", "(CY) not (N)", "END"});
  CompileSchemes(compilation);
  ASSERT_FALSE(compilation.Failed());
  const CompiledSchemes& compiled = compilation.compiled;
  ASSERT_EQ(compiled.schemes.size(), 2u);

  const CompiledScheme& full = compiled.schemes[0];
  EXPECT_EQ(compiled.NameOf(full), "FULL");
  EXPECT_EQ(full.record, 1);
  EXPECT_EQ(ContactNames(compiled, full), (std::vector<std::string_view>{"A", "B", "CI", "S", "CO", "S1", "C1", "C2"}));
  EXPECT_EQ(ReferenceList(compiled.Outputs(full)), "$4 $5");
  EXPECT_EQ(full.ContactCount(), 8u);
  const CompiledScheme& half = compiled.schemes[1];
  EXPECT_EQ(compiled.NameOf(half), "Half");
  EXPECT_EQ(half.record, 7);
  EXPECT_EQ((std::vector{half.inputCount, half.outputCount, half.ContactCount()}), (std::vector<std::uint32_t>{2, 2, 6}));

  // Calls of either spelling go to the half adder; gates are told by name
  // in any letter case.
  auto calls = compiled.StatementsOf(full);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].scheme, 1);
  EXPECT_EQ(calls[1].scheme, 1);
  EXPECT_FALSE(calls[0].gate.has_value());
  EXPECT_EQ(calls[2].gate, GateKind::Or);
  EXPECT_EQ(calls[2].scheme, kNoScheme);
  EXPECT_EQ(compiled.CalledNameOf(calls[0]), "half");
  EXPECT_EQ(ReferenceList(compiled.Arguments(calls[1])), "$6 $3");
  EXPECT_EQ(ReferenceList(compiled.Results(calls[1])), "$4 $8");

  // Ordered: the AND written first reads T and N, so it moves to the end.
  std::vector<GateKind> gates;
  for (const CompiledStatement& statement : compiled.StatementsOf(half)) gates.push_back(*statement.gate);
  EXPECT_EQ(gates, (std::vector{GateKind::Or, GateKind::And, GateKind::Not, GateKind::And}));
  EXPECT_EQ(compiled.FindScheme("hALF"), 1);
  EXPECT_EQ(compiled.FindScheme("HAL"), kNoScheme);
}

// An END taken for a statement's name leaves the next header inside the
// scheme: that header is read as one more statement of it, a call of the
// scheme it opens, whose own statements are the tail they share.
TEST(CompiledSchemes, HeaderInsideASchemeIsOneOfItsStatements) {
  Compilation compilation(
      {"SCHEME (A) M (B)", "(A) E (B) (A) END", "(B) END", "SCHEME (X) E (Y)", "(X) NOT (Y)", "END"});
  CompileSchemes(compilation);
  ASSERT_FALSE(compilation.Failed());
  const CompiledSchemes& compiled = compilation.compiled;
  ASSERT_EQ(compiled.schemes.size(), 2u);
  std::vector<std::string> m;
  for (const CompiledStatement& statement : compiled.StatementsOf(compiled.schemes[0]))
    m.push_back(StatementText(compiled, statement));
  EXPECT_EQ(m, (std::vector<std::string>{"($1)E($2)", "($1)END()", "($2)END()", "($0)E($4)", "($3)NOT($4)"}));
  const CompiledScheme& e = compiled.schemes[1];
  EXPECT_EQ(compiled.StatementsOf(e).size(), 1u);
  EXPECT_EQ(compiled.StatementsOf(e).data(), compiled.StatementsOf(compiled.schemes[0]).data() + 4);
  // Its input is bound to contact 1; it reads and drives the numbers it shares with M.
  EXPECT_EQ(ReferenceList(compiled.Outputs(e)), "$4");
  EXPECT_EQ(e.ContactCount(), 4u);
  EXPECT_EQ(compiled.ContactName(e, 3), "X");
  EXPECT_EQ(compiled.StatementsOf(compiled.schemes[0])[3].scheme, 1);
}

StringList ExampleLines(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  StringList lines;
  std::string line;
  while (std::getline(bytes, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.Append(line);
  }
  return lines;
}

TEST(CompiledSchemes, EveryExampleInStepWithItsRecords) {
  int compiledExamples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUORVEX_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".sch" || entry.path().filename().string().starts_with("broken_")) continue;
    SCOPED_TRACE(entry.path().filename().string());
    Compilation compilation(ExampleLines(entry.path()));
    CompileSchemes(compilation);
    ASSERT_FALSE(compilation.Failed());
    ++compiledExamples;
    const CompiledSchemes& compiled = compilation.compiled;
    const StringList& records = compilation.schemeList;
    for (const CompiledScheme& scheme : compiled.schemes) {
      std::string_view header = std::string_view(records.At(scheme.record)).substr(1);
      EXPECT_EQ(RecordName(header), compiled.NameOf(scheme));
      EXPECT_EQ(WordCount(InputList(header)), static_cast<int>(scheme.inputCount));
      EXPECT_EQ(WordCount(OutputList(header)), static_cast<int>(scheme.outputCount));
      auto statements = compiled.StatementsOf(scheme);
      for (const CompiledStatement& statement : statements) {
        EXPECT_EQ(records.At(statement.record), StatementText(compiled, statement));
        EXPECT_TRUE(statement.gate.has_value() != (statement.scheme != kNoScheme));
      }
      if (!statements.empty()) {
        EXPECT_TRUE(IsEndRecord(records.At(statements.back().record + 1)));
      }
    }
  }
  EXPECT_GE(compiledExamples, 10);
}

}  // namespace
