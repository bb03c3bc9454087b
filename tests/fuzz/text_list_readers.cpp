// The record-text readers, as they were before the typed form.
#include "tests/fuzz/text_list_readers.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace {

constexpr std::uint8_t kRecursiveDefinitions = 2;
constexpr std::uint8_t kUnknownScheme = 4;
constexpr std::uint8_t kValueNotDefined = 5;
constexpr std::uint8_t kParameterCount = 8;

struct BuiltinShape {
  std::string_view name;
  int inputs;
};
// The order matters: ParseStatement turns the index plus one into a CallKind, so NOT at index 2
// becomes kind 3.
constexpr BuiltinShape kBuiltins[] = {{"ZERO", 0}, {"ONE", 0}, {"NOT", 1}, {"AND", 2}, {"OR", 2}};

// Operands reach these three only after ExecuteBuiltin has turned undefined ones away.
ContactValue NotValue(ContactValue a) { return a != 1 ? 1 : 0; }
ContactValue AndValue(ContactValue a, ContactValue b) { return a == 1 && b == 1 ? 1 : 0; }
ContactValue OrValue(ContactValue a, ContactValue b) { return a != 0 || b != 0 ? 1 : 0; }

}  // namespace

// Works in three passes, because a statement may call a scheme whose header comes later in the
// list. Record 0 is not looked at.
void TextListEvaluation::BuildHeaderIndex(const StringList& schemeList) {
  FreeHeaderIndex();
  for (std::size_t i = 1; i < schemeList.Count(); ++i)
    if (IsHeaderRecord(schemeList.At(i))) AddScheme(schemeList, static_cast<int>(i));
  // emplace keeps the entry already there, so of several schemes with one name the first is the
  // one called.
  for (int s = 0; s < static_cast<int>(schemes_.size()); ++s)
    schemeByName_.emplace(UpCaseText(RecordName(schemes_[s].header)), s);
  // An unknown name gives -1 here and becomes an error only if the statement is actually run.
  for (ParsedStatement& statement : statements_)
    if (statement.kind == CallKind::User) statement.callee = LookUpScheme(names_[statement.nameText]);
}

// The interned names and keys stay, so their numbers hold across rebuilds. The cached entry must
// go, since it holds an index into schemes_.
void TextListEvaluation::FreeHeaderIndex() {
  schemes_.clear();
  statements_.clear();
  refPool_.clear();
  schemeByName_.clear();
  entry_.valid = false;
}

// A scheme's statements run from after its header (and local record) up to
// its end record; a list that stops short ends with one empty record, the
// text that reading past the list yields.
void TextListEvaluation::AddScheme(const StringList& schemeList, int headerRecord) {
  ParsedScheme scheme;
  scheme.record = headerRecord;
  scheme.header = schemeList.At(headerRecord).substr(1);
  scheme.inCount = WordCount(InputList(scheme.header));
  scheme.outCount = WordCount(OutputList(scheme.header));
  // Starts at the input count because the inputs fill slots 1 to inCount of the value table, even
  // if no statement reads them.
  int maxRef = scheme.inCount;
  scheme.outputRefs = ParseReferences(OutputList(scheme.header), scheme.outCount, maxRef);
  std::size_t count = schemeList.Count();
  std::size_t r = static_cast<std::size_t>(headerRecord) + 1;
  if (r < count && IsLocalRecord(schemeList.At(r))) ++r;
  // Statements of all schemes share one vector; a scheme owns the half-open range from
  // firstStatement to statementEnd.
  scheme.firstStatement = statements_.size();
  for (; r < count && !IsEndRecord(schemeList.At(r)); ++r)
    statements_.push_back(ParseStatement(schemeList.At(r), static_cast<int>(r), maxRef));
  if (r == count) statements_.push_back(ParseStatement("", static_cast<int>(r), maxRef));
  scheme.statementEnd = statements_.size();
  // Contact numbers index the table directly, so a highest number of 7 needs 8 slots, 0 to 7.
  scheme.slotCount = maxRef + 1;
  schemes_.push_back(std::move(scheme));
}

TextListEvaluation::ParsedStatement TextListEvaluation::ParseStatement(std::string_view record, int recordIndex,
                                                       int& maxRef) {
  ParsedStatement statement;
  statement.record = recordIndex;
  std::string name = RecordName(record);
  std::string inputs = InputList(record);
  std::string outputs = OutputList(record);
  statement.inCount = WordCount(inputs);
  statement.outCount = WordCount(outputs);
  statement.refs = ParseReferences(inputs, statement.inCount, maxRef);
  // Must directly follow the call for the inputs: the outputs are later found at refs + inCount,
  // with no start of their own kept.
  ParseReferences(outputs, statement.outCount, maxRef);
  std::string upper = UpCaseText(name);
  for (std::size_t b = 0; b < std::size(kBuiltins); ++b) {
    if (upper != kBuiltins[b].name) continue;
    statement.kind = static_cast<CallKind>(b + 1);
    // A wrong count is only noted here; ExecuteBuiltin raises the error when the statement is
    // reached.
    statement.countsFit = statement.inCount == kBuiltins[b].inputs && statement.outCount == 1;
  }
  // The text keeps the spelling for messages and look-up, while the key is trimmed and
  // upper-cased, so spellings that differ in case share one recursion flag.
  statement.nameText = InternName(name);
  statement.nameKey = InternKey(name);
  return statement;
}

// Appends the contact numbers of the list's first `count` words to the pool
// (a word missing at the end reads as number 0, as an empty word does).
std::size_t TextListEvaluation::ParseReferences(std::string_view list, int count, int& maxRef) {
  std::size_t start = refPool_.size();
  std::size_t at = 0;
  for (int k = 0; k < count; ++k) {
    // find gives npos when nothing is left; min turns that into the list's size, so a missing word
    // becomes an empty one and not a bad substr.
    at = std::min(list.find_first_not_of(' ', at), list.size());
    std::size_t end = std::min(list.find(' ', at), list.size());
    int number = ContactNumber(list.substr(at, end - at));
    at = end;
    maxRef = std::max(maxRef, number);
    refPool_.push_back(static_cast<std::uint8_t>(number));
  }
  return start;
}

// Gives equal names the same number, which is also the index in names_. The size is read before
// the name is added, so it is the new entry's place.
int TextListEvaluation::InternName(std::string_view name) {
  auto [it, added] = nameIds_.emplace(std::string(name), static_cast<int>(names_.size()));
  if (added) names_.emplace_back(name);
  return it->second;
}

// keyActive_ grows together with keyIds_, so each key number has its flag.
int TextListEvaluation::InternKey(std::string_view name) {
  auto [it, added] = keyIds_.emplace(UpCaseText(TrimBlanks(name)), static_cast<int>(keyActive_.size()));
  if (added) keyActive_.push_back(0);
  return it->second;
}

int TextListEvaluation::LookUpScheme(std::string_view name) const {
  auto it = schemeByName_.find(UpCaseText(name));
  return it == schemeByName_.end() ? -1 : it->second;
}

// Clears what a failed evaluation leaves behind. Without it the schemes still in the chain would
// be taken for recursion at the next start.
void TextListEvaluation::CreateActiveSchemes() {
  activeSchemes_.clear();
  std::fill(keyActive_.begin(), keyActive_.end(), 0);
}

// Lists the outermost scheme first, each in the spelling it was entered with.
StringList TextListEvaluation::ActiveSchemes() const {
  StringList chain;
  for (const ActiveEntry& entry : activeSchemes_) chain.Append(names_[entry.nameText]);
  return chain;
}

bool TextListEvaluation::EnterScheme(std::string_view name) {
  return EnterKey(InternKey(name), InternName(name));
}

// Returns true if the scheme is already active, and then leaves the chain as it is; otherwise
// marks it and adds it to the end.
bool TextListEvaluation::EnterKey(int nameKey, int nameText) {
  if (keyActive_[nameKey]) return true;
  keyActive_[nameKey] = 1;
  activeSchemes_.push_back({nameKey, nameText});
  return false;
}

// A count mismatch sets the error, yet the header is still returned as found.
SchemeHeaderMatch TextListEvaluation::FindSchemeHeader(std::string_view name) {
  int s = LookUpScheme(name);
  if (s < 0) return {};
  const ParsedScheme& scheme = schemes_[s];
  if (scheme.inCount != paramInCount || scheme.outCount != paramOutCount)
    error = {kParameterCount, 0, 0};
  return {true, scheme.header, scheme.record};
}

// The loop does not stop at a hit, so the last undefined output is the one reported. Its place
// counts on from the inputs: with 2 inputs, output 3 is reported as 5.
void TextListEvaluation::CheckOutputsDefined(int recordIndex) {
  int count = std::min(paramOutCount, kParamPlaces);
  for (int k = 1; k <= count; ++k)
    if (paramValues[k] == Undefined) error = {kValueNotDefined, recordIndex, paramInCount + k};
}

void TextListEvaluation::ClearInputParams(std::string_view referenceList) {
  int count = std::min(WordCount(referenceList), kParamPlaces);
  std::fill(paramValues.begin() + 1, paramValues.begin() + 1 + count, ContactValue{0});
}

// The caller fills paramValues and both counts first; outputs come back in paramValues. The
// look-up is cached, so running one scheme again and again does not search for its name each time.
void TextListEvaluation::EvaluateScheme(std::string_view name) {
  if (!entry_.valid || entry_.name != name) {
    entry_ = {std::string(name), LookUpScheme(name), InternKey(name), InternName(name), true};
  }
  if (BeginActivation(entry_.scheme, entry_.nameKey, entry_.nameText)) RunActivations();
}

// The entry steps of an activation: recursion check, look-up, count check.
bool TextListEvaluation::BeginActivation(int scheme, int nameKey, int nameText) {
  error = {};
  if (EnterKey(nameKey, nameText)) {
    error.code = kRecursiveDefinitions;
    return false;
  }
  // From here on the name is already in the chain and a failure leaves it there.
  if (scheme < 0) {
    error.code = kUnknownScheme;
    return false;
  }
  const ParsedScheme& parsed = schemes_[scheme];
  if (parsed.inCount != paramInCount || parsed.outCount != paramOutCount ||
      paramInCount > kParamPlaces || paramOutCount > kParamPlaces) {
    error.code = kParameterCount;
    return false;
  }
  // This failure sets outOfMemory and no error code, so callers have to test both.
  if (!PushFrame(scheme)) return false;
  // Each activation that starts allows one new error to be placed at a call.
  errorPlaced_ = false;
  return true;
}

// Growing storage asks the low-memory test first.
bool TextListEvaluation::HasRoom(std::size_t needed, std::size_t capacity) {
  // The low-memory callback is asked only if the storage would have to grow; without a callback
  // there is always room.
  if (needed <= capacity || !lowMemory || !lowMemory()) return true;
  outOfMemory = true;
  return false;
}

// Value tables are stacked in values_, which only grows; valuesTop_ marks
// the end of the tables in use.
bool TextListEvaluation::PushFrame(int scheme) {
  const ParsedScheme& parsed = schemes_[scheme];
  std::size_t base = valuesTop_;
  std::size_t needed = base + parsed.slotCount;
  if (!HasRoom(frames_.size() + 1, frames_.capacity())) return false;
  if (needed > values_.size()) {
    if (!HasRoom(needed, values_.capacity())) return false;
    // Doubling keeps regrowth rare: from 100 slots a need of 130 gives 200, and a need of 250
    // gives 250.
    values_.resize(std::max(needed, 2 * values_.size()));
  }
  ContactValue* table = values_.data() + base;
  // Old tables leave their values behind in the shared storage, so the slots are reset before the
  // inputs go into 1 to inCount.
  std::fill_n(table, parsed.slotCount, Undefined);
  std::copy_n(paramValues.begin() + 1, parsed.inCount, table + 1);
  valuesTop_ = needed;
  // The frame keeps an offset and not a pointer, since values_ may move when it grows.
  frames_.push_back({scheme, parsed.firstStatement, base});
  return true;
}

void TextListEvaluation::PopFrame() {
  valuesTop_ = frames_.back().base;
  frames_.pop_back();
}

// Runs nested calls on frames_ instead of the C++ stack. Each round does one of three things:
// drops everything for lack of memory, unwinds one frame after an error, or runs the top frame up
// to its next call or its end.
void TextListEvaluation::RunActivations() {
  while (!frames_.empty()) {
    if (--stepsToQuestion_ == 0) {
      stepsToQuestion_ = kStepsPerQuestion;
      if (lowMemory && lowMemory()) outOfMemory = true;
    }
    if (outOfMemory) {
      frames_.clear();
      valuesTop_ = 0;
      return;
    }
    if (error.code != 0) {
      AbandonActivation();
      continue;
    }
    // Fetched anew each round, because a call may have moved both frames_ and values_.
    Frame& frame = frames_.back();
    std::size_t end = schemes_[frame.scheme].statementEnd;
    ContactValue* values = values_.data() + frame.base;
    if (!RunBuiltins(frame, end, values)) continue;
    if (frame.current == end) {
      // A false return means no frame was pushed, so the reference to the caller's frame still
      // holds for CompleteCall.
      FinishActivation();
    } else if (!CallUserScheme(statements_[frame.current], values) && !outOfMemory) {
      CompleteCall(frame);
    }
  }
}

// Runs the built-in statements from the current one up to the next call of
// a user scheme or the end; false when one of them failed. Works on local
// copies: the value tables are bytes, which the compiler must assume alias
// everything else.
bool TextListEvaluation::RunBuiltins(Frame& frame, std::size_t end, ContactValue* values) {
  const ParsedStatement* statements = statements_.data();
  const std::uint8_t* pool = refPool_.data();
  std::size_t current = frame.current;
  bool ok = true;
  for (; current < end && statements[current].kind != CallKind::User; ++current) {
    if (!ExecuteBuiltin(statements[current], pool + statements[current].refs, values)) {
      ok = false;
      break;
    }
  }
  // Written back on failure too, which leaves the frame at the statement that failed.
  frame.current = current;
  return ok;
}

bool TextListEvaluation::ExecuteBuiltin(const ParsedStatement& statement, const std::uint8_t* refs,
                                ContactValue* values) {
  // Tested before any reference is read, as the code below counts on the right number of inputs
  // and exactly one output.
  if (!statement.countsFit) {
    error = {kParameterCount, statement.record, 0};
    return false;
  }
  int inCount = statement.inCount;
  ContactValue first = inCount > 0 ? values[refs[0]] : 0;
  ContactValue second = inCount > 1 ? values[refs[1]] : 0;
  if (inCount > 0 && (first == Undefined || second == Undefined)) {
    // The place is that of the operand; if both are undefined the first is reported.
    error = {kValueNotDefined, statement.record, first == Undefined ? 1 : 2};
    return false;
  }
  ContactValue result = 0;
  switch (statement.kind) {
    case CallKind::Zero: result = 0; break;
    case CallKind::One: result = 1; break;
    case CallKind::Not: result = NotValue(first); break;
    case CallKind::And: result = AndValue(first, second); break;
    case CallKind::Or: result = OrValue(first, second); break;
    case CallKind::User: break;
  }
  // The output follows the inputs in the pool: for AND with references 3, 5, 7 this reads contacts
  // 3 and 5 and writes 7.
  values[refs[inCount]] = result;
  return true;
}

// Parameter k (from 1) := the value of the k-th listed contact.
void TextListEvaluation::CopyContactsToParams(const std::uint8_t* refs, int count, const ContactValue* values) {
  for (int k = 0; k < count; ++k) paramValues[k + 1] = values[refs[k]];
}

// The value of the k-th listed contact := parameter k.
void TextListEvaluation::CopyParamsToContacts(const std::uint8_t* refs, int count, ContactValue* values) const {
  // If a contact is listed twice, the later parameter wins.
  for (int k = 0; k < count; ++k) values[refs[k]] = paramValues[k + 1];
}

// Passes the arguments and starts the called activation; false when the
// call failed before its statements could run.
bool TextListEvaluation::CallUserScheme(const ParsedStatement& statement, const ContactValue* values) {
  paramInCount = statement.inCount;
  paramOutCount = statement.outCount;
  if (paramInCount > kParamPlaces || paramOutCount > kParamPlaces) {
    error = {kParameterCount, statement.record, 0};  // more than the vector holds
    // True although nothing was started: the error already carries its line, so RunActivations
    // goes straight to abandoning the caller.
    return true;
  }
  const std::uint8_t* refs = refPool_.data() + statement.refs;
  // Has to come before BeginActivation, which copies the parameters into the new table and may
  // move the storage that values points into.
  CopyContactsToParams(refs, paramInCount, values);
  return BeginActivation(statement.callee, statement.nameKey, statement.nameText);
}

// Back at the calling statement of `caller`: take the results or place the
// error at the call.
void TextListEvaluation::CompleteCall(Frame& caller) {
  const ParsedStatement& statement = statements_[caller.current];
  // Sets the counts again, because calls made inside the callee have overwritten them.
  paramInCount = statement.inCount;
  paramOutCount = statement.outCount;
  if (error.code == 0) CheckOutputsDefined(statement.record);
  if (error.code == 0) {
    const std::uint8_t* refs = refPool_.data() + statement.refs + statement.inCount;
    ContactValue* values = values_.data() + caller.base;
    CopyParamsToContacts(refs, paramOutCount, values);
    // The caller stays at the call while the callee runs and moves on only once the results are
    // stored.
    ++caller.current;
    return;
  }
  bool enteredAndFailed = error.code != kValueNotDefined && error.code != kParameterCount;
  bool countMismatch = error.code == kParameterCount && error.line == 0;
  if ((enteredAndFailed || countMismatch) && !errorPlaced_) {
    error.line = statement.record;
    error.column = 0;
    errorPlaced_ = true;
  }
}

// The statements ran without error: hand out the outputs and return.
void TextListEvaluation::FinishActivation() {
  const ParsedScheme& scheme = schemes_[frames_.back().scheme];
  const std::uint8_t* refs = refPool_.data() + scheme.outputRefs;
  const ContactValue* values = values_.data() + frames_.back().base;
  CopyContactsToParams(refs, scheme.outCount, values);
  // Lets the scheme be called again after it has returned; only a call while it is still active
  // counts as recursion.
  keyActive_[activeSchemes_.back().nameKey] = 0;
  activeSchemes_.pop_back();
  // The outputs were copied to the parameters above, since the table is given up here. The
  // caller's frame is then on top and takes them.
  PopFrame();
  if (!frames_.empty()) CompleteCall(frames_.back());
}

// An error ended the activation: return without outputs, leaving the chain
// of active schemes as it is.
void TextListEvaluation::AbandonActivation() {
  // CompleteCall does not advance the caller while an error is set, so RunActivations abandons
  // that one next, down to the last frame. The chain left behind shows where the error arose.
  PopFrame();
  if (!frames_.empty()) CompleteCall(frames_.back());
}

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

struct SchemeWork {
  std::uint64_t builtins = 0;
  // One entry per call, repeats included, so a scheme called twice is paid for twice.
  std::vector<std::string> callees;  // upper-cased names of user schemes
};

// Compares against the space left above a, because a + b itself could wrap around.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return b > kSaturated - a ? kSaturated : a + b; }

bool IsBuiltinName(const std::string& name) {
  return name == "ZERO" || name == "ONE" || name == "NOT" || name == "AND" || name == "OR";
}

// Every scheme's work by upper-cased name; the main scheme's name in `main`.
std::unordered_map<std::string, SchemeWork> GatherWork(const StringList& schemeList, std::string& main) {
  std::unordered_map<std::string, SchemeWork> work;
  // Stays valid while schemes are added, as unordered_map does not move its elements when it
  // rehashes.
  SchemeWork* current = nullptr;
  for (std::size_t i = 1; i < schemeList.Count(); ++i) {
    std::string_view record = schemeList.At(i);
    if (IsHeaderRecord(record)) {
      std::string name = UpCaseText(TrimBlanks(RecordName(record.substr(1))));
      // The first header with a name gives the main scheme.
      if (main.empty()) main = name;
      current = &work[name];
    } else if (current != nullptr && !IsLocalRecord(record) && !IsEndRecord(record) && !record.empty()) {
      std::string callee = UpCaseText(TrimBlanks(RecordName(record)));
      if (IsBuiltinName(callee))
        ++current->builtins;
      else
        current->callees.push_back(std::move(callee));
    }
  }
  return work;
}

}  // namespace

// Counts the built-in statements one run of the main scheme executes: 3 of its own plus two calls
// of a scheme costing 4 make 11. Recursion gives no value, and a callee without a header costs 0.
std::optional<std::uint64_t> TextListGateEvaluations(const StringList& schemeList) {
  std::string main;
  std::unordered_map<std::string, SchemeWork> work = GatherWork(schemeList, main);
  std::unordered_map<std::string, std::uint64_t> cost;
  std::unordered_set<std::string> open;  // schemes whose callees are being summed
  // Depth-first, callees before callers; a scheme is summed once all its
  // callees have their cost. A callee still open is a recursion.
  std::vector<std::string> pending{main};
  while (!pending.empty()) {
    // A copy, since pushing callees below may move the strings in pending.
    const std::string name = pending.back();
    // Two callers may both have queued a scheme before it was summed; the later entry is just
    // dropped.
    if (cost.count(name) != 0) {
      pending.pop_back();
      continue;
    }
    open.insert(name);
    std::uint64_t total = work[name].builtins;
    bool ready = true;
    for (const std::string& callee : work[name].callees) {
      // Being queued does not make a scheme open, only having been visited does, so two callers
      // sharing a callee are not mistaken for recursion.
      if (open.count(callee) != 0) return std::nullopt;
      auto known = cost.find(callee);
      if (known == cost.end()) {
        ready = false;
        pending.push_back(callee);
      } else {
        total = SaturatingAdd(total, known->second);
      }
    }
    // The partial total is thrown away; the scheme stays in pending below its callees and is
    // summed afresh once they have their costs.
    if (!ready) continue;
    open.erase(name);
    cost[name] = total;
    pending.pop_back();
  }
  return cost[main];
}
