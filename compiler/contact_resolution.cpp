// Contact resolution. Each scheme has its own table, filled by its header
// and local record; statements may only refer to names in it.
#include "compiler/contact_resolution.h"

#include <algorithm>
#include <array>
#include <utility>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace {

// Walks the record list once, scheme by scheme, and builds a second list in which contact names
// have become numbered references. Header and local records add their names to the table, which is
// checked at once; statements only look names up, so a declaration must precede its use. The table
// is emptied when a scheme begins, while the spellings as written go to the compiled schemes. The
// compilation's failure state is tested after each record, and a failure ends the walk.
constexpr std::array<std::string_view, 3> kReservedNames = {"END", "SCHEME", "LOCAL"};

// The words are views into `text`, so they hold only while the caller's string lives unchanged.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// The contacts written in a record: both groups of a header or statement,
// or the words of a local record's names.
std::vector<std::string> RecordContacts(std::string_view record) {
  std::string text = TrimBlanks(record);
  // The added blank keeps the last input and the first output apart as two words.
  if (text.find('(') != std::string::npos) text = InputList(text) + ' ' + OutputList(text);
  std::vector<std::string_view> words = SplitWords(text);
  return std::vector<std::string>(words.begin(), words.end());
}

std::string Reference(int number) { return '$' + std::to_string(number); }

bool IsBlankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string RewriteHeader(Compilation& compilation, std::string_view record, ContactTable& table,
                          std::int32_t position) {
  std::string_view body = record.substr(1);
  std::string inputs = InputList(body);
  std::string outputs = OutputList(body);
  // The spellings must be stored first, because DeclareContacts overwrites both lists with
  // references. Inputs are declared before outputs, so "(a b)S(c)" becomes "($1 $2)S($3)".
  compilation.compiled.AddContactNames(SplitWords(inputs));
  compilation.compiled.AddContactNames(SplitWords(outputs));
  DeclareContacts(inputs, table);
  DeclareContacts(outputs, table);
  CheckContactTable(compilation, table, body, position);
  return HeaderMarker + ("(" + inputs + ")") + RecordName(body) + "(" + outputs + ")";
}

std::string RewriteLocal(Compilation& compilation, std::string_view record, ContactTable& table,
                         std::int32_t position) {
  std::string names(record.substr(1));
  compilation.compiled.AddContactNames(SplitWords(names));
  DeclareContacts(names, table);
  CheckContactTable(compilation, table, record.substr(1), position);
  return LocalMarker + names;
}

std::string RewriteStatement(Compilation& compilation, std::string_view record, const ContactTable& table,
                             std::int32_t position) {
  std::string arguments = InputList(record);
  std::string results = OutputList(record);
  if (!IsBlankText(arguments)) ResolveReferences(compilation, arguments, record, position, table);
  // Results are tried only once the arguments have resolved, so an unknown argument is reported
  // ahead of an unknown result. A blank group is skipped and keeps its text.
  if (!compilation.Failed() && !IsBlankText(results)) ResolveReferences(compilation, results, record, position, table);
  return "(" + arguments + ")" + RecordName(record) + "(" + results + ")";
}

std::string RewriteRecord(Compilation& compilation, std::string_view record, ContactTable& table,
                          std::int32_t position) {
  if (IsHeaderRecord(record)) return RewriteHeader(compilation, record, table, position);
  if (IsLocalRecord(record)) return RewriteLocal(compilation, record, table, position);
  return RewriteStatement(compilation, record, table, position);
}

}  // namespace

int ContactTable::Declare(const std::string& upperName) {
  names_.push_back(upperName);
  int number = static_cast<int>(names_.size());
  // A repeated name keeps its first number here, since emplace does not overwrite, yet names_
  // still grows by one. That extra entry is how CheckContactTable sees the duplicate.
  numbers_.emplace(upperName, number);
  return number;
}

int ContactTable::Find(const std::string& upperName) const {
  auto found = numbers_.find(upperName);
  return found == numbers_.end() ? 0 : found->second;
}

void ContactTable::Clear() {
  names_.clear();
  numbers_.clear();
}

void DeclareContacts(std::string& list, ContactTable& table) {
  std::string references;
  for (std::string_view word : SplitWords(list)) {
    if (!references.empty()) references += ' ';
    references += Reference(table.Declare(UpCaseText(word)));
  }
  // Replaced only after the loop, because the words being read are views into `list`.
  list = std::move(references);
}

void ResolveReferences(Compilation& compilation, std::string& list, std::string_view record,
                       std::int32_t position, const ContactTable& table) {
  std::string references;
  for (std::string_view word : SplitWords(list)) {
    int number = table.Find(UpCaseText(word));
    if (number == 0) {
      // The name is looked up as written in the unrewritten statement: an unknown q in "(a b)S(q)"
      // gives selector 3.
      compilation.Fail(ErrorMessage::UnknownContactName, RecordPosition{position, ContactOrdinal(word, record)});
      return;
    }
    if (!references.empty()) references += ' ';
    references += Reference(number);
  }
  list = std::move(references);
}

void CheckContactTable(Compilation& compilation, const ContactTable& table, std::string_view recordText,
                       std::int32_t position) {
  const auto& names = table.Names();
  // Sorting views leaves the declaration order in the table untouched and brings equal names
  // together. Only the first kMaxContacts names take part in the reserved and duplicate checks.
  std::vector<std::string_view> sorted(names.begin(), names.begin() + std::min(names.size(), kMaxContacts));
  std::sort(sorted.begin(), sorted.end());
  ErrorMessage message = ErrorMessage::None;
  int column = 0;
  if (names.size() > kMaxContacts) {
    message = ErrorMessage::TooManyContacts;
    // Points at the record's last contact: 60 header contacts and 40 locals make 100, and the
    // error falls on local 40.
    column = static_cast<int>(RecordContacts(recordText).size());
  }
  std::string upperRecord = UpCaseText(recordText);
  auto reserved = std::find_if(sorted.begin(), sorted.end(), [](std::string_view name) {
    return std::find(kReservedNames.begin(), kReservedNames.end(), name) != kReservedNames.end();
  });
  if (reserved != sorted.end()) {
    message = ErrorMessage::WrongContactName;
    column = ContactOrdinal(*reserved, upperRecord);
  }
  // Runs last so that its message replaces the earlier ones. With several duplicates the
  // alphabetically first is reported, at its first place in this record: after a header with input
  // a, the local names "b a" give column 2.
  auto duplicate = std::adjacent_find(sorted.begin(), sorted.end());
  if (duplicate != sorted.end()) {
    message = ErrorMessage::DuplicateContactName;
    column = ContactOrdinal(*duplicate, upperRecord);
  }
  if (message != ErrorMessage::None) compilation.Fail(message, RecordPosition{position, column});
}

// The comparison is case-sensitive, so callers pass name and record in the same case, both as
// written or both upper-cased.
int ContactOrdinal(std::string_view name, std::string_view record) {
  std::vector<std::string> contacts = RecordContacts(record);
  auto found = std::find(contacts.begin(), contacts.end(), name);
  return found == contacts.end() ? 0 : static_cast<int>(found - contacts.begin()) + 1;
}

void ResolveContacts(Compilation& compilation) {
  const std::vector<std::string>& records = compilation.schemeList.Entries();
  compilation.compiled = CompiledSchemes();
  if (records.empty()) return;
  StringList work;
  work.Reserve(records.size() + 2);
  // The copy of the first record fills index 0, so records[i] lands at index i + 1, the position
  // passed on for errors.
  work.Append(records[0]);
  ContactTable table;
  std::size_t i = 0;
  do {
    table.Clear();
    compilation.compiled.BeginContactNames();
    for (; i < records.size() && !IsEndRecord(records[i]); ++i) {
      std::string rewritten = RewriteRecord(compilation, records[i], table, static_cast<std::int32_t>(i + 1));
      if (compilation.Failed()) {
        // The faulty record is kept as written, so the index in the error still finds it in the
        // shortened list.
        work.Append(records[i]);
        compilation.schemeList = std::move(work);
        return;
      }
      work.Append(rewritten);
    }
    // Stands for the end record the inner loop stopped at, or supplies one when the list ran out
    // first; the increment then steps past it.
    work.Append(std::string(1, EndMarker));
    ++i;
  } while (i < records.size());
  compilation.schemeList = std::move(work);
}
