// Evaluation plan: records taken apart once, each reached scheme compiled
// into gates over its own slots, then either inlined into one flat list or
// run as frames per call; both executors share one frame walker.
#include "simulation/evaluation_plan.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace {

using Literal = std::uint32_t;

// Turns scheme records into AND gates with optional inversion and evaluates them on 64 vectors at
// once. The constructor parses the records, compiles the reached bodies and counts the gates that
// full inlining would give; within the limit one symbolic walk writes a flat list, otherwise every
// evaluation walks the bodies. Gates store no result number: each result goes to the next slot, so
// compiling and executing must hand out slots in the same order. Evaluations share the buffer
// words_, so two on one plan must not overlap.
constexpr Literal kFalse = 0;
// A literal is twice a slot number, plus 1 when the value is read inverted. Slot 0 holds zero, so
// literal 0 is false and literal 1 is true; slot 3 inverted is literal 7.
constexpr Literal kTrue = 1;

// AND of two literals with the constants and the repeats folded away; 0
// when a gate is needed.
bool FoldAnd(Literal a, Literal b, Literal& result) {
  // Literals that differ only in the lowest bit, such as 6 and 7, are a value and its complement,
  // whose AND is false.
  if (a == kFalse || b == kFalse || a == (b ^ 1)) result = kFalse;
  else if (a == kTrue || a == b) result = b;
  else if (b == kTrue) result = a;
  else return false;
  return true;
}

// The groups and the name of "(inputs)NAME(outputs)", cut as the record
// accessors cut them, without copying.
struct RecordParts {
  std::string_view inputs;
  std::string_view name;
  std::string_view outputs;
};

RecordParts SplitRecord(std::string_view record) {
  RecordParts parts;
  // A missing parenthesis counts as standing at the record's end, which leaves the later parts
  // empty. "($1 $2)AND($3)" has close 6 and open 10 and gives "$1 $2", "AND" and "$3".
  std::size_t close = std::min(record.find(')'), record.size());
  if (record.size() > 1 && close > 0) parts.inputs = record.substr(1, close - 1);
  if (close == record.size()) return parts;
  std::size_t open = std::min(record.find('(', close + 1), record.size());
  parts.name = record.substr(close + 1, open - close - 1);
  if (open == record.size()) return parts;
  std::size_t end = std::min(record.find(')', open + 1), record.size());
  parts.outputs = record.substr(open + 1, end - open - 1);
  return parts;
}

// Contact numbers of a list of references "$n $m ...".
void AppendReferences(std::string_view list, std::vector<std::uint8_t>& pool, int& count, int& highest) {
  // The count starts anew for each list, but highest carries over from call to call and ends as
  // the largest contact number of the scheme.
  count = 0;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = std::min(list.find(' ', start), list.size());
    if (end > start) {
      int number = ContactNumber(list.substr(start, end - start));
      pool.push_back(static_cast<std::uint8_t>(number));
      highest = std::max(highest, number);
      ++count;
    }
    start = end + 1;
  }
}

std::size_t SaturatingAdd(std::size_t a, std::size_t b) {
  // Compared by subtraction because a + b could already have wrapped. Totals can double with each
  // level of calls, so deep nesting reaches the limit with few records.
  return a > SIZE_MAX - b ? SIZE_MAX : a + b;
}

}  // namespace

// Values of 64 vectors; an inverted literal reads the complement.
struct EvaluationPlan::WordDomain {
  using Value = PlanWord;
  const PlanWord* inputs;
  PlanWord* outputs;

  static Value Zero() { return 0; }
  Value Input(int k) const { return inputs[k]; }
  // 0 - 1 is all ones, so an inverted read flips all 64 bits and a plain read flips none.
  static Value Read(Value value, Literal inverted) { return value ^ (PlanWord{0} - inverted); }
  static Value And(Value a, Value b) { return a & b; }
  void Finish(const Value* frame, const std::vector<Literal>& literals) const {
    for (std::size_t k = 0; k < literals.size(); ++k)
      outputs[k] = Read(frame[literals[k] >> 1], literals[k] & 1);
  }
};

// Values are literals of the flat list, whose gates are appended as the
// frames are walked: walking once inlines every call.
struct EvaluationPlan::InliningDomain {
  using Value = Literal;
  std::vector<Gate>& gates;
  Literal firstGateSlot;
  std::vector<Literal>& outputs;

  static Value Zero() { return kFalse; }
  static Value Input(int k) { return static_cast<Literal>(k + 1) << 1; }
  static Value Read(Value value, Literal inverted) { return value ^ inverted; }
  Value And(Value a, Value b) {
    Literal folded;
    if (FoldAnd(a, b, folded)) return folded;
    gates.push_back({a, b});
    // The place in the list fixes the slot: with 2 inputs firstGateSlot is 3, so the first gate
    // returns literal 6.
    return (firstGateSlot + static_cast<Literal>(gates.size()) - 1) << 1;
  }
  void Finish(const Value* frame, const std::vector<Literal>& literals) const {
    outputs.clear();
    for (Literal literal : literals) outputs.push_back(Read(frame[literal >> 1], literal & 1));
  }
};

EvaluationPlan::EvaluationPlan(const StringList& schemeList, std::size_t flatLimit) {
  ParseSchemes(schemeList);
  inputs_ = texts_.empty() ? 0 : texts_[0].inputs;
  outputs_ = texts_.empty() ? 0 : texts_[0].outCount;
  CompileBodies();
  if (CountFlatGates(flatLimit)) Flatten();
  std::size_t stackSize = 0;
  // The flat executor does not grow the buffer, so it must hold the zero, the inputs and every
  // gate; the frame walker enlarges it as calls need.
  if (flat_) stackSize = 1 + inputs_ + flatGates_.size();
  words_.resize(std::max<std::size_t>(stackSize, 64));
}

std::size_t EvaluationPlan::GateCount() const {
  if (flat_) return flatGates_.size();
  std::size_t count = 0;
  for (const Body& body : bodies_)
    for (const Gate& gate : body.gates) count += gate.a != kCallMark;
  return count;
}

// Every header from record 1 on, with its statements up to the end record;
// a called name resolves to the first header that bears it.
void EvaluationPlan::ParseSchemes(const StringList& schemeList) {
  std::unordered_map<std::string, int> schemeByName;
  std::vector<std::string> calledNames;
  for (std::size_t i = 1; i < schemeList.Count(); ++i) {
    const std::string& record = schemeList.At(i);
    if (!IsHeaderRecord(record)) continue;
    RecordParts header = SplitRecord(std::string_view(record).substr(1));
    SchemeText text;
    int highest = 0;
    AppendReferences(header.inputs, refPool_, text.inputs, highest);
    text.outputRefs = refPool_.size();
    AppendReferences(header.outputs, refPool_, text.outCount, highest);
    schemeByName.emplace(UpCaseText(header.name), static_cast<int>(texts_.size()));
    std::size_t r = i + 1;
    if (IsLocalRecord(schemeList.At(r))) ++r;
    text.firstStatement = statements_.size();
    for (; r < schemeList.Count() && !IsEndRecord(schemeList.At(r)); ++r) {
      RecordParts line = SplitRecord(schemeList.At(r));
      Statement statement;
      // A statement's output references directly follow its input references in the pool, so this
      // start and inCount locate both.
      statement.refs = refPool_.size();
      AppendReferences(line.inputs, refPool_, statement.inCount, highest);
      AppendReferences(line.outputs, refPool_, statement.outCount, highest);
      calledNames.push_back(UpCaseText(line.name));
      statements_.push_back(statement);
    }
    text.statementEnd = statements_.size();
    text.contacts = highest;
    texts_.push_back(text);
  }
  static constexpr const char* kBuiltins[] = {"ZERO", "ONE", "NOT", "AND", "OR"};
  // Names are resolved after all headers are read, so a statement may call a scheme that stands
  // later in the list.
  for (std::size_t s = 0; s < statements_.size(); ++s) {
    const std::string& name = calledNames[s];
    // The position plus 1 is cast to Kind, so the two orders must match. A built-in name wins over
    // a scheme of the same name, because compiling looks at the kind first.
    for (std::size_t b = 0; b < std::size(kBuiltins); ++b)
      if (name == kBuiltins[b]) statements_[s].kind = static_cast<Kind>(b + 1);
    auto found = schemeByName.find(name);
    if (found != schemeByName.end()) statements_[s].callee = found->second;
  }
}

// The schemes reached from the main one, callees first (the reached calls
// form no cycle: the first evaluation went through all of them).
void EvaluationPlan::CompileBodies() {
  if (texts_.empty()) return;
  bodyOfScheme_.assign(texts_.size(), -1);
  std::vector<char> seen(texts_.size(), 0);
  // Each entry is a scheme and its next statement to look at. A scheme is listed once no unseen
  // callee is left: if main calls A and A calls B, the order is B, A, main.
  std::vector<std::pair<int, std::size_t>> pending{{0, texts_[0].firstStatement}};
  seen[0] = 1;
  while (!pending.empty()) {
    auto& [scheme, next] = pending.back();
    const SchemeText& text = texts_[scheme];
    while (next < text.statementEnd &&
           (statements_[next].kind != Kind::User || statements_[next].callee < 0 ||
            seen[statements_[next].callee]))
      ++next;
    if (next == text.statementEnd) {
      reachedOrder_.push_back(scheme);
      pending.pop_back();
      continue;
    }
    // Copied out first, as emplace_back may move the entry that next refers to.
    int callee = statements_[next].callee;
    seen[callee] = 1;
    pending.emplace_back(callee, texts_[callee].firstStatement);
  }
  for (int scheme : reachedOrder_) {
    // A caller finds its callees' body numbers already set, and the main scheme becomes the last
    // body, which later steps take as bodies_.back().
    bodyOfScheme_[scheme] = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
    CompileBody(scheme);
  }
}

// Contacts map to literals as the statements run in list order: a contact
// driven twice reads the later value from then on.
void EvaluationPlan::CompileBody(int scheme) {
  const SchemeText& text = texts_[scheme];
  Body& body = bodies_.back();
  body.inputs = text.inputs;
  // Contacts count from 1, hence the extra place; one read before it is driven is false.
  std::vector<Literal> contact(static_cast<std::size_t>(text.contacts) + 1, kFalse);
  for (int k = 1; k <= text.inputs; ++k) contact[k] = static_cast<Literal>(k) << 1;
  Literal slot = static_cast<Literal>(text.inputs) + 1;
  // A folded result takes no slot, or the later slot numbers would drift from those RunFrames
  // counts up.
  auto andOf = [&](Literal a, Literal b) {
    Literal folded;
    if (FoldAnd(a, b, folded)) return folded;
    body.gates.push_back({a, b});
    return slot++ << 1;
  };
  for (std::size_t s = text.firstStatement; s < text.statementEnd; ++s) {
    const Statement& statement = statements_[s];
    const std::uint8_t* refs = refPool_.data() + statement.refs;
    const std::uint8_t* results = refs + statement.inCount;
    body.builtins += statement.kind != Kind::User;
    switch (statement.kind) {
      case Kind::Zero: contact[results[0]] = kFalse; break;
      case Kind::One: contact[results[0]] = kTrue; break;
      case Kind::Not: contact[results[0]] = contact[refs[0]] ^ 1; break;
      case Kind::And: contact[results[0]] = andOf(contact[refs[0]], contact[refs[1]]); break;
      // By De Morgan, OR is the inverted AND of the inverted operands. Inputs 1 and 2, literals 2
      // and 4, give gate {3, 5}; in slot 3 that is literal 6, read inverted as 7.
      case Kind::Or: contact[results[0]] = andOf(contact[refs[0]] ^ 1, contact[refs[1]] ^ 1) ^ 1; break;
      case Kind::User: {
        body.gates.push_back({kCallMark, static_cast<Literal>(calls_.size())});
        calls_.push_back({bodyOfScheme_[statement.callee], argumentPool_.size()});
        // All arguments are taken before any result is mapped, since one contact may be both.
        for (int k = 0; k < statement.inCount; ++k) argumentPool_.push_back(contact[refs[k]]);
        // Reserves one slot per result for RunFrames to fill on return, so outCount has to equal
        // the callee's number of outputs.
        for (int k = 0; k < statement.outCount; ++k) contact[results[k]] = (slot + k) << 1;
        slot += statement.outCount;
        break;
      }
    }
  }
  const std::uint8_t* outputs = refPool_.data() + text.outputRefs;
  for (int k = 0; k < text.outCount; ++k) body.outputs.push_back(contact[outputs[k]]);
  body.slotCount = slot;
}

// Whether the main scheme inlined stays within `limit` gates.
bool EvaluationPlan::CountFlatGates(std::size_t limit) {
  for (Body& body : bodies_) {
    std::size_t count = 0;
    std::size_t builtins = body.builtins;
    for (const Gate& gate : body.gates) {
      // Callees stand earlier in bodies_, so their totals are final: 2 own gates and 3 calls of a
      // 5-gate body give 17.
      const Body* callee = gate.a == kCallMark ? &bodies_[calls_[gate.b].callee] : nullptr;
      count = SaturatingAdd(count, callee ? callee->flatGates : 1);
      if (callee) builtins = SaturatingAdd(builtins, callee->flatBuiltins);
    }
    body.flatGates = count;
    body.flatBuiltins = builtins;
  }
  if (!bodies_.empty()) builtinsPerEvaluation_ = bodies_.back().flatBuiltins;
  return !bodies_.empty() && bodies_.back().flatGates <= limit;
}

void EvaluationPlan::Flatten() {
  // An upper bound, as constant or repeated arguments can fold more gates away during the walk.
  flatGates_.reserve(bodies_.back().flatGates);
  InliningDomain domain{flatGates_, static_cast<Literal>(inputs_) + 1, outputLiterals_};
  std::vector<Literal> stack;
  RunFrames(domain, stack);
  flat_ = true;
  KeepLiveGates();
  // The walk above needed these; from here on the flat gates and outputLiterals_ are enough.
  bodies_.clear();
  calls_.clear();
  argumentPool_.clear();
}

// Drops the gates that no output depends on and numbers the rest densely.
void EvaluationPlan::KeepLiveGates() {
  const std::size_t firstGate = 1 + static_cast<std::size_t>(inputs_);
  std::vector<char> live(firstGate + flatGates_.size(), 0);
  for (Literal literal : outputLiterals_) live[literal >> 1] = 1;
  // Operands refer to earlier slots only, so one backward pass marks everything an output needs.
  for (std::size_t i = flatGates_.size(); i-- > 0;) {
    if (!live[firstGate + i]) continue;
    live[flatGates_[i].a >> 1] = 1;
    live[flatGates_[i].b >> 1] = 1;
  }
  std::vector<Literal> slotOf(live.size());
  for (std::size_t s = 0; s < firstGate; ++s) slotOf[s] = static_cast<Literal>(s);
  auto renamed = [&](Literal literal) { return (slotOf[literal >> 1] << 1) | (literal & 1); };
  std::size_t kept = 0;
  for (std::size_t i = 0; i < flatGates_.size(); ++i) {
    if (!live[firstGate + i]) continue;
    slotOf[firstGate + i] = static_cast<Literal>(firstGate + kept);
    // Writing in place works because kept never passes i, and live operands already have their new
    // numbers. With 2 inputs and the gate in slot 4 dead, slot 5 becomes 4.
    flatGates_[kept++] = {renamed(flatGates_[i].a), renamed(flatGates_[i].b)};
  }
  flatGates_.resize(kept);
  flatGates_.shrink_to_fit();
  for (Literal& literal : outputLiterals_) literal = renamed(literal);
}

// Walks the main body and, at every call, the callee's body in a frame of
// its own on `stack`, with an explicit stack of frames.
template <typename Domain>
void EvaluationPlan::RunFrames(Domain& domain, std::vector<typename Domain::Value>& stack) const {
  using Value = typename Domain::Value;
  const int mainBody = bodyOfScheme_[0];
  if (stack.size() < bodies_[mainBody].slotCount) stack.resize(bodies_[mainBody].slotCount);
  stack[0] = domain.Zero();
  for (int k = 0; k < inputs_; ++k) stack[1 + k] = domain.Input(k);
  std::vector<Frame> frames{{mainBody, 0, 1 + static_cast<std::size_t>(inputs_), 0}};
  auto read = [&](const Value* frame, Literal literal) { return domain.Read(frame[literal >> 1], literal & 1); };
  for (;;) {
    Frame frame = frames.back();
    const Body& body = bodies_[frame.body];
    Value* values = stack.data() + frame.base;
    const std::size_t end = body.gates.size();
    for (; frame.gate < end && body.gates[frame.gate].a != kCallMark; ++frame.gate) {
      const Gate& gate = body.gates[frame.gate];
      values[frame.slot++] = domain.And(read(values, gate.a), read(values, gate.b));
    }
    // Stored before a callee is pushed, so that the caller later resumes at this call with the
    // right slot.
    frames.back() = frame;
    if (frame.gate < end) {
      const Call& call = calls_[body.gates[frame.gate].b];
      const Body& callee = bodies_[call.callee];
      // The callee's frame starts past all the caller's slots, even those not yet computed, so no
      // caller value is overwritten. Successive calls reuse the space.
      std::size_t base = frame.base + body.slotCount;
      if (stack.size() < base + callee.slotCount) stack.resize(std::max(base + callee.slotCount, 2 * stack.size()));
      // The resize may have moved the stack, so the pointer is taken again before arguments are
      // read.
      values = stack.data() + frame.base;
      stack[base] = domain.Zero();
      for (int k = 0; k < callee.inputs; ++k)
        stack[base + 1 + k] = read(values, argumentPool_[call.arguments + k]);
      frames.push_back({call.callee, 0, 1 + static_cast<std::size_t>(callee.inputs), base});
      continue;
    }
    if (frames.size() == 1) {
      domain.Finish(values, body.outputs);
      return;
    }
    // The callee's outputs go into the slots reserved for the call, and then the caller steps past
    // the call mark.
    Frame& caller = frames[frames.size() - 2];
    Value* callerValues = stack.data() + caller.base;
    for (Literal literal : body.outputs) callerValues[caller.slot++] = read(values, literal);
    ++caller.gate;
    frames.pop_back();
  }
}

void EvaluationPlan::Evaluate(const PlanWord* inputs, PlanWord* outputs) {
  if (!flat_) {
    WordDomain domain{inputs, outputs};
    RunFrames(domain, words_);
    return;
  }
  PlanWord* words = words_.data();
  words[0] = 0;
  std::copy_n(inputs, inputs_, words + 1);
  // Gates are stored in slot order, so advancing this pointer gives each result its slot, with its
  // operands already computed.
  PlanWord* slot = words + 1 + inputs_;
  for (const Gate& gate : flatGates_) {
    PlanWord a = words[gate.a >> 1] ^ (PlanWord{0} - (gate.a & 1));
    PlanWord b = words[gate.b >> 1] ^ (PlanWord{0} - (gate.b & 1));
    *slot++ = a & b;
  }
  for (std::size_t k = 0; k < outputLiterals_.size(); ++k) {
    Literal literal = outputLiterals_[k];
    outputs[k] = words[literal >> 1] ^ (PlanWord{0} - (literal & 1));
  }
}

void EvaluationPlan::EvaluateParams(std::array<ContactValue, kParamPlaces + 1>& params) {
  PlanWord inputs[kParamPlaces];
  PlanWord outputs[kParamPlaces];
  // The single vector travels in bit 0; the other 63 evaluate all-zero inputs and are dropped by
  // the mask on the results. NOT of 1 gives a word with only bit 0 clear, hence 0.
  for (int k = 0; k < inputs_; ++k) inputs[k] = params[k + 1] & 1;
  Evaluate(inputs, outputs);
  // Results overwrite params from place 1, where the inputs stood, so the inputs had to be copied
  // out first.
  for (int k = 0; k < outputs_; ++k) params[k + 1] = static_cast<ContactValue>(outputs[k] & 1);
}
