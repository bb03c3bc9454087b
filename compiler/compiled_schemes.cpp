// The typed compiled form: the one reading of the finished records, which
// follows the record layout as the evaluator always took it, and the
// callee look-up that runs once every header is known.
#include "compiler/compiled_schemes.h"

#include <algorithm>
#include <unordered_map>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

// Walks the records once. Each header opens a scheme whose statements are
// the records after it (its local record skipped) up to the END; a header
// or local record that stands before that END inside another scheme is one
// of the other scheme's statements. A list that stops short ends with one
// empty statement, the text that reading past the list yields.
class CompiledSchemes::Reader {
 public:
  Reader(CompiledSchemes& out, const StringList& records) : out_(out), records_(records) {}

  void Read() {
    const std::size_t count = records_.Count();
    std::size_t group = 0;
    for (std::size_t r = 1; r < count; ++r) {
      const std::string& record = records_.At(r);
      if (IsEndRecord(record)) {
        CloseSchemes();
        ++group;
        continue;
      }
      if (!open_.empty()) AddStatement(r, record);
      if (!IsHeaderRecord(record)) continue;
      OpenScheme(r, group);
      if (r + 1 < count && IsLocalRecord(records_.At(r + 1))) {
        ++r;
        if (open_.size() > 1) AddStatement(r, records_.At(r));
      }
      out_.schemes.back().firstStatement = static_cast<std::uint32_t>(out_.statements.size());
    }
    if (open_.empty()) return;
    AddStatement(count, {});
    CloseSchemes();
  }

 private:
  // The contact numbers of the list's first `count` words (a missing or
  // unreadable word is number 0); returns the highest.
  std::uint32_t AppendNumbers(std::string_view list, int count) {
    std::uint32_t highest = 0;
    std::size_t at = 0;
    for (int k = 0; k < count; ++k) {
      at = std::min(list.find_first_not_of(' ', at), list.size());
      std::size_t end = std::min(list.find(' ', at), list.size());
      auto number = static_cast<std::uint8_t>(ContactNumber(list.substr(at, end - at)));
      at = end;
      highest = std::max<std::uint32_t>(highest, number);
      out_.contactNumbers.push_back(number);
    }
    return highest;
  }

  void OpenScheme(std::size_t h, std::size_t group) {
    const RecordParts header = SplitRecord(std::string_view(records_.At(h)).substr(1));
    CompiledScheme scheme;
    scheme.record = static_cast<std::int32_t>(h);
    scheme.name = out_.KeepName(header.name);
    scheme.inputCount = static_cast<std::uint32_t>(WordCount(header.inputs));
    scheme.outputCount = static_cast<std::uint32_t>(WordCount(header.outputs));
    scheme.firstOutput = static_cast<std::uint32_t>(out_.contactNumbers.size());
    scheme.highestContact =
        std::max(scheme.inputCount, AppendNumbers(header.outputs, static_cast<int>(scheme.outputCount)));
    if (group < out_.nameGroups_.size()) {
      scheme.firstContactName = out_.nameGroups_[group].first;
      scheme.contactNameCount = out_.nameGroups_[group].count;
      scheme.highestContact = std::max(scheme.highestContact, scheme.contactNameCount);
    }
    open_.push_back(out_.schemes.size());
    out_.schemes.push_back(scheme);
  }

  void AddStatement(std::size_t r, std::string_view record) {
    const RecordParts parts = SplitRecord(record);
    CompiledStatement statement;
    statement.record = static_cast<std::int32_t>(r);
    statement.calledName = out_.KeepName(parts.name);
    statement.firstContact = static_cast<std::uint32_t>(out_.contactNumbers.size());
    statement.argumentCount = static_cast<std::uint32_t>(WordCount(parts.inputs));
    statement.resultCount = static_cast<std::uint32_t>(WordCount(parts.outputs));
    std::uint32_t highest = AppendNumbers(parts.inputs, static_cast<int>(statement.argumentCount));
    highest = std::max(highest, AppendNumbers(parts.outputs, static_cast<int>(statement.resultCount)));
    out_.statements.push_back(statement);
    highestOf_.push_back(static_cast<std::uint8_t>(highest));
  }

  // The END (or the list's end) closes every open scheme; each uses the
  // contacts of its own tail of the statements.
  void CloseSchemes() {
    const auto end = static_cast<std::uint32_t>(out_.statements.size());
    std::uint32_t highest = 0;
    std::size_t at = end;
    for (auto s = open_.rbegin(); s != open_.rend(); ++s) {
      CompiledScheme& scheme = out_.schemes[*s];
      for (; at > scheme.firstStatement; --at) highest = std::max<std::uint32_t>(highest, highestOf_[at - 1]);
      scheme.statementEnd = end;
      scheme.highestContact = std::max(scheme.highestContact, highest);
    }
    open_.clear();
  }

  CompiledSchemes& out_;
  const StringList& records_;
  std::vector<std::size_t> open_;         // schemes before the next END
  std::vector<std::uint8_t> highestOf_;  // by statement: its highest contact number
};

std::span<const CompiledStatement> CompiledSchemes::StatementsOf(const CompiledScheme& scheme) const {
  return std::span(statements).subspan(scheme.firstStatement, scheme.statementEnd - scheme.firstStatement);
}

std::span<const std::uint8_t> CompiledSchemes::Arguments(const CompiledStatement& statement) const {
  return std::span(contactNumbers).subspan(statement.firstContact, statement.argumentCount);
}

std::span<const std::uint8_t> CompiledSchemes::Results(const CompiledStatement& statement) const {
  return std::span(contactNumbers).subspan(statement.firstContact + statement.argumentCount, statement.resultCount);
}

std::span<const std::uint8_t> CompiledSchemes::Outputs(const CompiledScheme& scheme) const {
  return std::span(contactNumbers).subspan(scheme.firstOutput, scheme.outputCount);
}

std::string_view CompiledSchemes::ContactName(const CompiledScheme& scheme, std::uint32_t number) const {
  if (number == 0 || number > scheme.contactNameCount) return {};
  return Text(contactNames[scheme.firstContactName + number - 1]);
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

void CompiledSchemes::BeginContactNames() {
  nameGroups_.push_back({static_cast<std::uint32_t>(contactNames.size()), 0});
}

void CompiledSchemes::AddContactNames(const std::vector<std::string_view>& names) {
  if (nameGroups_.empty()) BeginContactNames();
  for (std::string_view name : names) contactNames.push_back(KeepName(name));
  nameGroups_.back().count += static_cast<std::uint32_t>(names.size());
}

void CompiledSchemes::ReadSchemes(const StringList& records) {
  Reader(*this, records).Read();
  nameGroups_.clear();
  nameGroups_.shrink_to_fit();
  ResolveCallees();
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

CompiledSchemes CompiledSchemesOf(const StringList& records) {
  CompiledSchemes compiled;
  compiled.ReadSchemes(records);
  return compiled;
}
