// The typed compiled form: every scheme with its named contacts and its
// statements, each statement with its resolved callee and contact numbers.
// Contact resolution builds it beside the text records and statement
// ordering keeps it in step; the evaluator, the plan and every other part
// that runs or draws a circuit read this form instead of the records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/builtin_gates.h"

inline constexpr std::int32_t kNoScheme = -1;

/// A name's place in CompiledSchemes' name text.
struct NameSpan {
  std::uint32_t begin = 0;
  std::uint32_t size = 0;
};

/// One statement. Its contact numbers are those of its scheme's own
/// numbering; the record index is where the statement stands in the list.
struct CompiledStatement {
  std::int32_t record = 0;
  NameSpan calledName;              // as written
  std::optional<GateKind> gate;     // set when a built-in is called
  std::int32_t scheme = kNoScheme;  // otherwise the first scheme bearing the name, if any
  std::uint32_t firstContact = 0;   // into contactNumbers: the arguments, then the results
  std::uint32_t argumentCount = 0;
  std::uint32_t resultCount = 0;
};

/// One scheme. Its contacts are numbered from 1: the inputs, then the
/// outputs, then the locals, in the order the header and local part name them.
struct CompiledScheme {
  std::int32_t record = 0;  // the numbered header's index
  NameSpan name;            // as written
  std::uint32_t inputCount = 0;
  std::uint32_t outputCount = 0;
  std::uint32_t localCount = 0;
  std::uint32_t firstContactName = 0;  // into contactNames
  std::uint32_t firstStatement = 0;    // into statements
  std::uint32_t statementEnd = 0;

  std::uint32_t ContactCount() const { return inputCount + outputCount + localCount; }
  /// Number of the k-th output (from 0).
  std::uint8_t Output(std::uint32_t k) const { return static_cast<std::uint8_t>(inputCount + k + 1); }
};

/// Flat tables, names kept as one text, so that a large source costs
/// little more than its records.
class CompiledSchemes {
 public:
  std::vector<CompiledScheme> schemes;  // in list order; the first is the main scheme
  std::vector<CompiledStatement> statements;
  std::vector<std::uint8_t> contactNumbers;
  std::vector<NameSpan> contactNames;  // as written, each scheme's in a row

  bool Empty() const { return schemes.empty(); }
  std::span<const CompiledStatement> StatementsOf(const CompiledScheme& scheme) const;
  std::span<const std::uint8_t> Arguments(const CompiledStatement& statement) const;
  std::span<const std::uint8_t> Results(const CompiledStatement& statement) const;
  std::string_view NameOf(const CompiledScheme& scheme) const { return Text(scheme.name); }
  std::string_view CalledNameOf(const CompiledStatement& statement) const { return Text(statement.calledName); }
  /// The name of contact `number` (from 1) of the scheme.
  std::string_view ContactName(const CompiledScheme& scheme, std::uint32_t number) const {
    return Text(contactNames[scheme.firstContactName + number - 1]);
  }
  /// The first scheme whose name equals `name` without regard to case;
  /// kNoScheme when none does.
  std::int32_t FindScheme(std::string_view name) const;

  // Building, in list order: a header opens a scheme, its local part and
  // statements follow (before any header they are dropped); ResolveCallees
  // once every scheme is in.
  void AddScheme(std::int32_t record, std::string_view name, const std::vector<std::string_view>& inputs,
                 const std::vector<std::string_view>& outputs);
  void AddLocals(const std::vector<std::string_view>& locals);
  void AddStatement(std::int32_t record, std::string_view calledName, std::span<const std::uint8_t> arguments,
                    std::span<const std::uint8_t> results);
  /// Marks built-in calls and points every other call at its scheme.
  void ResolveCallees();
  /// Puts the statements of scheme `s` into `order` (element j: the
  /// statement, counted from the scheme's first, that goes to place j)
  /// and renumbers their records to the places.
  void ReorderStatements(std::size_t s, std::span<const std::size_t> order);

 private:
  std::string_view Text(NameSpan span) const { return std::string_view(nameText_).substr(span.begin, span.size); }
  NameSpan KeepName(std::string_view name);
  void KeepContactNames(const std::vector<std::string_view>& names);

  std::string nameText_;
};
