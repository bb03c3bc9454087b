// The typed compiled form: every scheme of the compiled list with its
// contacts and statements, each statement with its resolved callee and its
// contact numbers. It is read once from the finished records, exactly as the
// evaluator takes them (so a header standing inside a scheme whose END was
// taken for a statement is one of that scheme's statements, as it always
// was); the evaluator, the plan and every part that runs or draws a circuit
// read this form instead of the records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/builtin_gates.h"
#include "compiler/string_list.h"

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

/// One scheme. Its inputs are bound by position to contacts 1 to
/// inputCount; its outputs are the contacts its header names, in order
/// (for a compiled source the numbers after the inputs, then the locals follow).
struct CompiledScheme {
  std::int32_t record = 0;  // the numbered header's index
  NameSpan name;            // as written
  std::uint32_t inputCount = 0;
  std::uint32_t outputCount = 0;
  std::uint32_t highestContact = 0;  // of its records and declarations, at least inputCount
  std::uint32_t firstOutput = 0;   // into contactNumbers
  std::uint32_t firstStatement = 0;  // into statements; the ranges of schemes in
  std::uint32_t statementEnd = 0;    // one END's reach may share a tail
  std::uint32_t firstContactName = 0;  // into contactNames
  std::uint32_t contactNameCount = 0;  // 0 for a list built without its source

  /// Its contacts are numbered 1 to ContactCount().
  std::uint32_t ContactCount() const { return highestContact; }
};

class CompiledSchemes {
 public:
  std::vector<CompiledScheme> schemes;  // in list order; the first is the main scheme
  std::vector<CompiledStatement> statements;
  std::vector<std::uint8_t> contactNumbers;
  std::vector<NameSpan> contactNames;  // as written, in the order of declaration

  bool Empty() const { return schemes.empty(); }
  std::span<const CompiledStatement> StatementsOf(const CompiledScheme& scheme) const;
  std::span<const std::uint8_t> Arguments(const CompiledStatement& statement) const;
  std::span<const std::uint8_t> Results(const CompiledStatement& statement) const;
  std::span<const std::uint8_t> Outputs(const CompiledScheme& scheme) const;
  std::string_view NameOf(const CompiledScheme& scheme) const { return Text(scheme.name); }
  std::string_view CalledNameOf(const CompiledStatement& statement) const { return Text(statement.calledName); }
  /// The name of contact `number` (from 1) as declared; empty when the
  /// list was built without its source.
  std::string_view ContactName(const CompiledScheme& scheme, std::uint32_t number) const;
  /// The first scheme whose name equals `name` without regard to case;
  /// kNoScheme when none does.
  std::int32_t FindScheme(std::string_view name) const;

  /// Contact resolution keeps the names each END's reach declares, in order.
  void BeginContactNames();
  void AddContactNames(const std::vector<std::string_view>& names);

  /// Reads the schemes of a finished list (headers from record 1 on),
  /// keeping the contact names gathered so far.
  void ReadSchemes(const StringList& records);

 private:
  struct NameGroup {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  class Reader;

  std::string_view Text(NameSpan span) const { return std::string_view(nameText_).substr(span.begin, span.size); }
  NameSpan KeepName(std::string_view name);
  void ResolveCallees();

  std::string nameText_;
  std::vector<NameGroup> nameGroups_;  // one per END's reach, while building
};

/// The typed form of a list with no source behind it (contacts unnamed).
CompiledSchemes CompiledSchemesOf(const StringList& records);
