// Evaluator: the activation loop that runs a scheme's typed statements in
// list order, and the recursion keys of the names it calls.
#include "simulation/evaluation/evaluator.h"

#include <algorithm>

#include "compiler/text_helpers.h"

namespace {

// A scheme's numbered header without its marker, as the records of a
// compiled source hold it.
std::string HeaderText(const CompiledSchemes& compiled, const CompiledScheme& scheme) {
  std::string inputs;
  std::string outputs;
  for (std::uint32_t k = 1; k <= scheme.inputCount; ++k) inputs += (k > 1 ? " $" : "$") + std::to_string(k);
  for (std::uint8_t number : compiled.Outputs(scheme)) outputs += (outputs.empty() ? "$" : " $") + std::to_string(number);
  return "(" + inputs + ")" + std::string(compiled.NameOf(scheme)) + "(" + outputs + ")";
}

ContactValue NotValue(ContactValue a) { return a != 1 ? 1 : 0; }
ContactValue AndValue(ContactValue a, ContactValue b) { return a == 1 && b == 1 ? 1 : 0; }
ContactValue OrValue(ContactValue a, ContactValue b) { return a != 0 || b != 0 ? 1 : 0; }

}  // namespace

void Evaluation::BuildHeaderIndex(const CompiledSchemes& compiled) {
  FreeHeaderIndex();
  compiled_ = &compiled;
  calledNameKey_.assign(compiled.statements.size(), 0);
  calledNameText_.assign(compiled.statements.size(), 0);
  for (std::size_t s = 0; s < compiled.statements.size(); ++s) {
    const CompiledStatement& statement = compiled.statements[s];
    if (statement.gate) continue;
    calledNameKey_[s] = InternKey(compiled.CalledNameOf(statement));
    calledNameText_[s] = InternName(compiled.CalledNameOf(statement));
  }
}

void Evaluation::FreeHeaderIndex() {
  compiled_ = nullptr;
  calledNameKey_.clear();
  calledNameText_.clear();
  entry_.valid = false;
}

int Evaluation::InternName(std::string_view name) {
  auto [it, added] = nameIds_.emplace(std::string(name), static_cast<int>(names_.size()));
  if (added) names_.emplace_back(name);
  return it->second;
}

int Evaluation::InternKey(std::string_view name) {
  auto [it, added] = keyIds_.emplace(UpCaseText(TrimBlanks(name)), static_cast<int>(keyActive_.size()));
  if (added) keyActive_.push_back(0);
  return it->second;
}

void Evaluation::CreateActiveSchemes() {
  activeSchemes_.clear();
  std::fill(keyActive_.begin(), keyActive_.end(), 0);
}

StringList Evaluation::ActiveSchemes() const {
  StringList chain;
  for (const ActiveEntry& entry : activeSchemes_) chain.Append(names_[entry.nameText]);
  return chain;
}

bool Evaluation::EnterScheme(std::string_view name) {
  return EnterKey(InternKey(name), InternName(name));
}

bool Evaluation::EnterKey(int nameKey, int nameText) {
  if (keyActive_[nameKey]) return true;
  keyActive_[nameKey] = 1;
  activeSchemes_.push_back({nameKey, nameText});
  return false;
}

SchemeHeaderMatch Evaluation::FindSchemeHeader(std::string_view name) {
  int s = compiled_ != nullptr ? compiled_->FindScheme(name) : kNoScheme;
  if (s < 0) return {};
  const CompiledScheme& scheme = compiled_->schemes[s];
  if (static_cast<int>(scheme.inputCount) != paramInCount || static_cast<int>(scheme.outputCount) != paramOutCount)
    error = {ErrorMessage::ParameterCountMismatch, {0, 0}};
  return {true, HeaderText(*compiled_, scheme), scheme.record};
}

void Evaluation::CheckOutputsDefined(int recordIndex) {
  int count = std::min(paramOutCount, kParamPlaces);
  for (int k = 1; k <= count; ++k)
    if (paramValues[k] == Undefined) error = {ErrorMessage::ValueNotDefined, {recordIndex, paramInCount + k}};
}

void Evaluation::ClearInputParams(std::string_view referenceList) {
  int count = std::min(WordCount(referenceList), kParamPlaces);
  std::fill(paramValues.begin() + 1, paramValues.begin() + 1 + count, ContactValue{0});
}

void Evaluation::EvaluateScheme(std::string_view name) {
  if (!entry_.valid || entry_.name != name) {
    int scheme = compiled_ != nullptr ? compiled_->FindScheme(name) : kNoScheme;
    entry_ = {std::string(name), scheme, InternKey(name), InternName(name), true};
  }
  if (BeginActivation(entry_.scheme, entry_.nameKey, entry_.nameText)) RunActivations();
}

// The entry steps of an activation: recursion check, look-up, count check.
bool Evaluation::BeginActivation(int scheme, int nameKey, int nameText) {
  error = {};
  if (EnterKey(nameKey, nameText)) {
    error.message = ErrorMessage::RecursiveDefinitions;
    return false;
  }
  if (scheme < 0) {
    error.message = ErrorMessage::CallToUnknownScheme;
    return false;
  }
  const CompiledScheme& compiled = compiled_->schemes[scheme];
  if (static_cast<int>(compiled.inputCount) != paramInCount || static_cast<int>(compiled.outputCount) != paramOutCount ||
      paramInCount > kParamPlaces || paramOutCount > kParamPlaces) {
    error.message = ErrorMessage::ParameterCountMismatch;
    return false;
  }
  if (!PushFrame(scheme)) return false;
  errorPlaced_ = false;
  return true;
}

// Growing storage asks the low-memory test first.
bool Evaluation::HasRoom(std::size_t needed, std::size_t capacity) {
  if (needed <= capacity || !lowMemory || !lowMemory()) return true;
  outOfMemory = true;
  return false;
}

// Value tables are stacked in values_, which only grows; valuesTop_ marks
// the end of the tables in use.
bool Evaluation::PushFrame(int scheme) {
  const CompiledScheme& compiled = compiled_->schemes[scheme];
  const std::size_t slots = compiled.ContactCount() + 1;
  std::size_t base = valuesTop_;
  std::size_t needed = base + slots;
  if (!HasRoom(frames_.size() + 1, frames_.capacity())) return false;
  if (needed > values_.size()) {
    if (!HasRoom(needed, values_.capacity())) return false;
    values_.resize(std::max(needed, 2 * values_.size()));
  }
  ContactValue* table = values_.data() + base;
  std::fill_n(table, slots, Undefined);
  std::copy_n(paramValues.begin() + 1, compiled.inputCount, table + 1);
  valuesTop_ = needed;
  frames_.push_back({scheme, compiled.firstStatement, base});
  return true;
}

void Evaluation::PopFrame() {
  valuesTop_ = frames_.back().base;
  frames_.pop_back();
}

void Evaluation::RunActivations() {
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
    if (error) {
      AbandonActivation();
      continue;
    }
    Frame& frame = frames_.back();
    std::size_t end = compiled_->schemes[frame.scheme].statementEnd;
    ContactValue* values = values_.data() + frame.base;
    if (!RunBuiltins(frame, end, values)) continue;
    if (frame.current == end) {
      FinishActivation();
    } else if (!CallUserScheme(frame.current, values) && !outOfMemory) {
      CompleteCall(frame);
    }
  }
}

// Runs the built-in statements from the current one up to the next call of
// a user scheme or the end; false when one of them failed. Works on local
// copies: the value tables are bytes, which the compiler must assume alias
// everything else.
bool Evaluation::RunBuiltins(Frame& frame, std::size_t end, ContactValue* values) {
  const CompiledStatement* statements = compiled_->statements.data();
  std::size_t current = frame.current;
  bool ok = true;
  for (; current < end && statements[current].gate; ++current) {
    if (!ExecuteBuiltin(statements[current], values)) {
      ok = false;
      break;
    }
  }
  frame.current = current;
  return ok;
}

bool Evaluation::ExecuteBuiltin(const CompiledStatement& statement, ContactValue* values) {
  const BuiltinGate& gate = GateOf(*statement.gate);
  const int inCount = static_cast<int>(statement.argumentCount);
  if (inCount != gate.inputs || static_cast<int>(statement.resultCount) != gate.outputs) {
    error = {ErrorMessage::ParameterCountMismatch, {statement.record, 0}};
    return false;
  }
  const std::uint8_t* refs = compiled_->contactNumbers.data() + statement.firstContact;
  ContactValue first = inCount > 0 ? values[refs[0]] : 0;
  ContactValue second = inCount > 1 ? values[refs[1]] : 0;
  if (inCount > 0 && (first == Undefined || second == Undefined)) {
    error = {ErrorMessage::ValueNotDefined, {statement.record, first == Undefined ? 1 : 2}};
    return false;
  }
  ContactValue result = 0;
  switch (gate.kind) {
    case GateKind::Zero: result = 0; break;
    case GateKind::One: result = 1; break;
    case GateKind::Not: result = NotValue(first); break;
    case GateKind::And: result = AndValue(first, second); break;
    case GateKind::Or: result = OrValue(first, second); break;
  }
  values[refs[inCount]] = result;
  return true;
}

// Parameter k (from 1) := the value of the k-th listed contact.
void Evaluation::CopyContactsToParams(const std::uint8_t* refs, int count, const ContactValue* values) {
  for (int k = 0; k < count; ++k) paramValues[k + 1] = values[refs[k]];
}

// The value of the k-th listed contact := parameter k.
void Evaluation::CopyParamsToContacts(const std::uint8_t* refs, int count, ContactValue* values) const {
  for (int k = 0; k < count; ++k) values[refs[k]] = paramValues[k + 1];
}

// Passes the arguments and starts the called activation; false when the
// call failed before its statements could run.
bool Evaluation::CallUserScheme(std::size_t s, const ContactValue* values) {
  const CompiledStatement& statement = compiled_->statements[s];
  paramInCount = static_cast<int>(statement.argumentCount);
  paramOutCount = static_cast<int>(statement.resultCount);
  if (paramInCount > kParamPlaces || paramOutCount > kParamPlaces) {
    error = {ErrorMessage::ParameterCountMismatch, {statement.record, 0}};  // more than the vector holds
    return true;
  }
  CopyContactsToParams(compiled_->Arguments(statement).data(), paramInCount, values);
  return BeginActivation(statement.scheme, calledNameKey_[s], calledNameText_[s]);
}

// Back at the calling statement of `caller`: take the results or place the
// error at the call.
void Evaluation::CompleteCall(Frame& caller) {
  const CompiledStatement& statement = compiled_->statements[caller.current];
  paramInCount = static_cast<int>(statement.argumentCount);
  paramOutCount = static_cast<int>(statement.resultCount);
  if (!error) CheckOutputsDefined(statement.record);
  if (!error) {
    ContactValue* values = values_.data() + caller.base;
    CopyParamsToContacts(compiled_->Results(statement).data(), paramOutCount, values);
    ++caller.current;
    return;
  }
  bool enteredAndFailed =
      error.message != ErrorMessage::ValueNotDefined && error.message != ErrorMessage::ParameterCountMismatch;
  bool countMismatch = error.message == ErrorMessage::ParameterCountMismatch && error.position.record == 0;
  if ((enteredAndFailed || countMismatch) && !errorPlaced_) {
    error.position = {statement.record, 0};
    errorPlaced_ = true;
  }
}

// The statements ran without error: hand out the outputs and return.
void Evaluation::FinishActivation() {
  const CompiledScheme& scheme = compiled_->schemes[frames_.back().scheme];
  const ContactValue* values = values_.data() + frames_.back().base;
  CopyContactsToParams(compiled_->Outputs(scheme).data(), static_cast<int>(scheme.outputCount), values);
  keyActive_[activeSchemes_.back().nameKey] = 0;
  activeSchemes_.pop_back();
  PopFrame();
  if (!frames_.empty()) CompleteCall(frames_.back());
}

// An error ended the activation: return without outputs, leaving the chain
// of active schemes as it is.
void Evaluation::AbandonActivation() {
  PopFrame();
  if (!frames_.empty()) CompleteCall(frames_.back());
}
