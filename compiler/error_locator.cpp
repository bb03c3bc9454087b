// Error location. The scan walks the source once, unit by unit, in five
// states: a record's start, its lead before the first group (LOCAL and
// its names), its first group, the name between the groups, its second
// group. Throughout, P's first character stands in column C + 1.
#include "compiler/error_locator.h"

#include <algorithm>
#include <string>

#include "compiler/statement_ordering.h"
#include "compiler/text_helpers.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool BeginsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Units whose lead holds no contact: statements, ends and headers.
bool LeadHasNoNames(std::string_view unit) {
  return BeginsWith(unit, "(") || BeginsWith(unit, "END") || BeginsWith(unit, "SCHEME");
}

class SourceScan {
 public:
  SourceScan(std::int32_t record, std::int32_t selector) : record_(record), selector_(selector) {}

  /// Scans one more line; true when the wanted position is on it.
  bool ScanLine(std::string_view line);
  std::int32_t Column() const { return column_; }

 private:
  enum class Step { kGoOn, kNextLine, kFound };

  Step StartRecord();
  Step InLead();
  Step InGroup(int nextState);
  Step BetweenGroups();
  bool SearchLead(bool beforeGroup);
  void SkipKeyword();
  void PassGroupMark(char mark);
  bool WantsContact() const { return records_ == record_ && selector_ > 0; }

  std::int32_t record_, selector_;
  std::int32_t records_ = 0;   // N: records begun so far
  std::int32_t contacts_ = 0;  // K: contacts of the wanted record counted so far
  std::int32_t column_ = 0;    // C
  int state_ = 0;
  bool keywordAhead_ = false;  // the unit's LOCAL keyword is still in P
  std::string upper_;
  std::string_view rest_;      // P
};

bool SourceScan::ScanLine(std::string_view line) {
  upper_ = UpCaseText(line);
  std::size_t first = upper_.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  column_ = static_cast<std::int32_t>(first);
  rest_ = std::string_view(upper_).substr(first);
  for (;;) {
    if (Trimmed(rest_).empty()) return false;
    Step step = state_ == 0 ? StartRecord()
                : state_ == 1 ? InLead()
                : state_ == 2 ? InGroup(3)
                : state_ == 3 ? BetweenGroups()
                              : InGroup(0);
    if (step == Step::kFound) return true;
    if (step == Step::kNextLine) return false;
  }
}

// A LOCAL unit and an END unit each count two records: the local record
// and the statement after it, the end and the header after it.
SourceScan::Step SourceScan::StartRecord() {
  ++records_;
  std::string_view unit = Trimmed(rest_);
  keywordAhead_ = false;
  if (unit[0] == 'E' || unit[0] == 'L') {
    ++records_;
    keywordAhead_ = unit[0] == 'L';
  } else if (unit[0] == ':') {
    --records_;
    std::string_view afterColon = Trimmed(unit.substr(1));
    if (afterColon.empty()) return Step::kNextLine;
    if (afterColon[0] == 'L') {
      records_ += 2;
      keywordAhead_ = true;
    }
  }
  if (rest_.find('(') == std::string_view::npos) {
    state_ = 1;
    return Step::kGoOn;
  }
  if (records_ == record_ + 1 && !LeadHasNoNames(unit) && SearchLead(true)) return Step::kFound;
  PassGroupMark('(');
  state_ = 2;
  return Step::kGoOn;
}

SourceScan::Step SourceScan::InLead() {
  bool groupHere = rest_.find('(') != std::string_view::npos;
  if (records_ == record_ + 1 && !LeadHasNoNames(Trimmed(rest_)) && SearchLead(groupHere)) return Step::kFound;
  if (!groupHere) return Step::kNextLine;
  PassGroupMark('(');
  state_ = 2;
  return Step::kGoOn;
}

SourceScan::Step SourceScan::InGroup(int nextState) {
  std::size_t close = rest_.find(')');
  if (WantsContact() && FindContactColumn(selector_, rest_.substr(0, close), contacts_, column_))
    return Step::kFound;
  if (close == std::string_view::npos) return Step::kNextLine;
  PassGroupMark(')');
  state_ = nextState;
  return Step::kGoOn;
}

SourceScan::Step SourceScan::BetweenGroups() {
  if (records_ == record_ && selector_ == 0) {
    column_ += static_cast<std::int32_t>(rest_.find_first_not_of(' ') + 1);
    return Step::kFound;
  }
  if (rest_.find('(') == std::string_view::npos) return Step::kNextLine;
  PassGroupMark('(');
  state_ = 4;
  return Step::kGoOn;
}

// Looks for the wanted local name among the words of the lead, after the
// LOCAL keyword when it is still ahead. P is left trimmed, hence the
// final step back of C.
bool SourceScan::SearchLead(bool beforeGroup) {
  if (keywordAhead_) {
    SkipKeyword();
    keywordAhead_ = false;
  } else {
    std::size_t first = rest_.find_first_not_of(' ');
    column_ += static_cast<std::int32_t>(first + 1);
    rest_.remove_prefix(first);
  }
  bool found = FindContactColumn(selector_, rest_.substr(0, beforeGroup ? rest_.find('(') : rest_.size()),
                                 contacts_, column_);
  --column_;
  return found;
}

// Passes over an optional ":", the blanks and the keyword LOCAL, and the
// blanks after it, so that P begins at the first local name (column C).
void SourceScan::SkipKeyword() {
  std::size_t keyword = rest_.find('L');
  std::size_t keywordEnd = keyword == std::string_view::npos ? 0 : std::min(keyword + 5, rest_.size());
  column_ += static_cast<std::int32_t>(keywordEnd);
  rest_.remove_prefix(keywordEnd);
  std::size_t first = std::min(rest_.find_first_not_of(' '), rest_.size());
  column_ += static_cast<std::int32_t>(first + 1);
  rest_.remove_prefix(first);
}

void SourceScan::PassGroupMark(char mark) {
  std::size_t at = rest_.find(mark);
  column_ += static_cast<std::int32_t>(at + 1);
  rest_.remove_prefix(at + 1);
}

// The index mapping: headers, local and end records stay, statements
// go back to where they stood within their scheme.
std::int32_t IndexBeforeOrdering(std::int32_t position, const StringList& records) {
  if (position == 0) return 1;
  if (position < 0) return position;
  auto at = static_cast<std::size_t>(position);
  for (StatementRange range : StatementRanges(records)) {
    if (at < range.begin || at >= range.end) continue;
    std::span<const std::string> statements(records.Entries().data() + range.begin, range.end - range.begin);
    return static_cast<std::int32_t>(range.begin + StatementOrder(statements)[at - range.begin]);
  }
  return position;
}

}  // namespace

bool FindContactColumn(std::int32_t target, std::string_view text, std::int32_t& contactCounter,
                       std::int32_t& column) {
  std::int32_t at = column;  // column of the character before the rest of the text
  std::string_view rest = text.substr(0, text.find_last_not_of(' ') + 1);
  for (;;) {
    std::size_t first = rest.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    at += static_cast<std::int32_t>(first + 1);
    rest.remove_prefix(first);
    if (++contactCounter == target) {
      column = at;
      return true;
    }
    std::size_t blank = std::min(rest.find(' '), rest.size());
    at += static_cast<std::int32_t>(blank) - 1;
    rest.remove_prefix(blank);
  }
}

SourcePosition LocateInSource(RecordPosition position, const StringList& sourceLines) {
  SourceScan scan(position.record, position.selector);
  std::int32_t lineNumber = 0;
  for (std::size_t i = 0; i < sourceLines.Count(); ++i) {
    lineNumber = static_cast<std::int32_t>(i + 1);
    if (scan.ScanLine(sourceLines.At(i))) break;
  }
  return {lineNumber, scan.Column()};
}

RecordPosition RecordIndexBeforeOrdering(OrderedRecordPosition position, const StringList& records) {
  return {IndexBeforeOrdering(position.record, records), position.selector};
}
