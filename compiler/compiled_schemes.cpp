// The typed compiled form: building it in list order, and the callee
// look-up that runs once every header is known.
#include "compiler/compiled_schemes.h"

#include <algorithm>
#include <unordered_map>

#include "compiler/text_helpers.h"

std::span<const CompiledStatement> CompiledSchemes::StatementsOf(const CompiledScheme& scheme) const {
  return std::span(statements).subspan(scheme.firstStatement, scheme.statementEnd - scheme.firstStatement);
}

std::span<const std::uint8_t> CompiledSchemes::Arguments(const CompiledStatement& statement) const {
  return std::span(contactNumbers).subspan(statement.firstContact, statement.argumentCount);
}

std::span<const std::uint8_t> CompiledSchemes::Results(const CompiledStatement& statement) const {
  return std::span(contactNumbers).subspan(statement.firstContact + statement.argumentCount, statement.resultCount);
}

std::int32_t CompiledSchemes::FindScheme(std::string_view name) const {
  const std::string upper = UpCaseText(name);
  for (std::size_t s = 0; s < schemes.size(); ++s) {
    std::string_view candidate = NameOf(schemes[s]);
    if (candidate.size() == upper.size() && UpCaseText(candidate) == upper) return static_cast<std::int32_t>(s);
  }
  return kNoScheme;
}

NameSpan CompiledSchemes::KeepName(std::string_view name) {
  NameSpan span{static_cast<std::uint32_t>(nameText_.size()), static_cast<std::uint32_t>(name.size())};
  nameText_ += name;
  return span;
}

void CompiledSchemes::KeepContactNames(const std::vector<std::string_view>& names) {
  for (std::string_view name : names) contactNames.push_back(KeepName(name));
}

void CompiledSchemes::AddScheme(std::int32_t record, std::string_view name,
                                const std::vector<std::string_view>& inputs,
                                const std::vector<std::string_view>& outputs) {
  CompiledScheme scheme;
  scheme.record = record;
  scheme.name = KeepName(name);
  scheme.inputCount = static_cast<std::uint32_t>(inputs.size());
  scheme.outputCount = static_cast<std::uint32_t>(outputs.size());
  scheme.firstContactName = static_cast<std::uint32_t>(contactNames.size());
  scheme.firstStatement = scheme.statementEnd = static_cast<std::uint32_t>(statements.size());
  KeepContactNames(inputs);
  KeepContactNames(outputs);
  schemes.push_back(scheme);
}

void CompiledSchemes::AddLocals(const std::vector<std::string_view>& locals) {
  if (schemes.empty()) return;
  schemes.back().localCount += static_cast<std::uint32_t>(locals.size());
  KeepContactNames(locals);
}

void CompiledSchemes::AddStatement(std::int32_t record, std::string_view calledName,
                                   std::span<const std::uint8_t> arguments, std::span<const std::uint8_t> results) {
  if (schemes.empty()) return;
  CompiledStatement statement;
  statement.record = record;
  statement.calledName = KeepName(calledName);
  statement.firstContact = static_cast<std::uint32_t>(contactNumbers.size());
  statement.argumentCount = static_cast<std::uint32_t>(arguments.size());
  statement.resultCount = static_cast<std::uint32_t>(results.size());
  contactNumbers.insert(contactNumbers.end(), arguments.begin(), arguments.end());
  contactNumbers.insert(contactNumbers.end(), results.begin(), results.end());
  statements.push_back(statement);
  schemes.back().statementEnd = static_cast<std::uint32_t>(statements.size());
}

void CompiledSchemes::ResolveCallees() {
  std::unordered_map<std::string, std::int32_t> schemeByName;  // upper-cased, the first bearer
  schemeByName.reserve(schemes.size());
  for (std::size_t s = 0; s < schemes.size(); ++s)
    schemeByName.emplace(UpCaseText(NameOf(schemes[s])), static_cast<std::int32_t>(s));
  for (CompiledStatement& statement : statements) {
    std::string upper = UpCaseText(CalledNameOf(statement));
    if (const BuiltinGate* gate = FindBuiltinGate(upper)) {
      statement.gate = gate->kind;
      continue;
    }
    auto found = schemeByName.find(upper);
    if (found != schemeByName.end()) statement.scheme = found->second;
  }
  nameText_.shrink_to_fit();
}

void CompiledSchemes::ReorderStatements(std::size_t s, std::span<const std::size_t> order) {
  const CompiledScheme& scheme = schemes[s];
  auto first = statements.begin() + scheme.firstStatement;
  std::vector<CompiledStatement> placed;
  placed.reserve(order.size());
  for (std::size_t j = 0; j < order.size(); ++j) {
    placed.push_back(first[static_cast<std::ptrdiff_t>(order[j])]);
    placed.back().record = first[static_cast<std::ptrdiff_t>(j)].record;
  }
  std::copy(placed.begin(), placed.end(), first);
}
