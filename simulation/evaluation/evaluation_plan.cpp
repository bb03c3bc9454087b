// Evaluation plan: records taken apart once, then each reached scheme,
// callees first, compiled into its body by the body builder.
#include "simulation/evaluation/evaluation_plan.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "base/heap_limit.h"
#include "simulation/evaluation/evaluation_cost.h"
#include "simulation/evaluation/thread_count.h"

namespace {

// The groups and the name of "(inputs)NAME(outputs)", cut as the record
// accessors cut them, without copying.
struct RecordParts {
  std::string_view inputs;
  std::string_view name;
  std::string_view outputs;
};

RecordParts SplitRecord(std::string_view record) {
  RecordParts parts;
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

// A one-vector pass of fewer gates runs on one thread.
constexpr std::size_t kGatesWorthSpreading = std::size_t{1} << 20;

std::size_t SaturatingAdd(std::size_t a, std::size_t b) {
  return a > SIZE_MAX - b ? SIZE_MAX : a + b;
}

}  // namespace

// A scheme's records taken apart: the called scheme (or built-in) of
// every statement and its contact numbers, arguments then results.
struct EvaluationPlan::SchemeParts {
  enum class Kind : std::uint8_t { User, Zero, One, Not, And, Or };
  struct Statement {
    Kind kind = Kind::User;
    int callee = -1;
    std::size_t refs = 0;  // into refPool
    int inCount = 0;
    int outCount = 0;
  };
  struct SchemeText {
    int inputs = 0;
    std::size_t outputRefs = 0;
    int outCount = 0;
    std::size_t firstStatement = 0;
    std::size_t statementEnd = 0;
    int contacts = 0;  // highest contact number used
  };
  std::vector<SchemeText> texts;
  std::vector<Statement> statements;
  std::vector<std::uint8_t> refPool;

  explicit SchemeParts(const StringList& schemeList);
  std::vector<int> ReachedOrder() const;
  std::vector<PlanLiteral> CompileBody(int scheme, PlanBodyBuilder& builder, const std::vector<int>& bodyOfScheme) const;
  template <typename Visit>
  void ForEachCallee(int scheme, Visit visit) const {
    for (std::size_t s = texts[scheme].firstStatement; s < texts[scheme].statementEnd; ++s)
      if (statements[s].kind == Kind::User) visit(statements[s].callee);
  }
};
EvaluationPlan::EvaluationPlan(const StringList& schemeList, PlanLimits limits, const std::function<bool()>& lowMemory) {
  SchemeParts parts(schemeList);
  std::vector<int> order = parts.ReachedOrder();
  std::vector<int> callsLeft(parts.texts.size(), 0);
  for (int scheme : order) parts.ForEachCallee(scheme, [&](int callee) { ++callsLeft[callee]; });
  std::vector<int> bodyOfScheme(parts.texts.size(), -1);
  std::vector<char> called;
  for (int scheme : order) {
    PlanBodyBuilder builder(singleBodies_, limits, static_cast<std::uint32_t>(parts.texts[scheme].inputs));
    std::vector<PlanLiteral> outputs = parts.CompileBody(scheme, builder, bodyOfScheme);
    bodyOfScheme[scheme] = static_cast<int>(singleBodies_.size());
    singleBodies_.push_back(builder.Finish(outputs));
    called.push_back(0);
    CountGates();
    for (const PlanCall& call : singleBodies_.back().calls) called[call.callee] = 1;
    // A body copied into all its callers is not needed any more.
    parts.ForEachCallee(scheme, [&](int callee) {
      if (--callsLeft[callee] == 0 && !called[bodyOfScheme[callee]]) singleBodies_[bodyOfScheme[callee]] = PlanBody{};
    });
    if (lowMemory && lowMemory()) {
      outOfMemory_ = true;
      break;
    }
  }
  if (outOfMemory_ || singleBodies_.empty()) singleBodies_.assign(1, PlanBody{});
  KeepCalledBodies();
  for (const PlanBody& body : singleBodies_) bodies_.push_back(ReuseSlots(body, bodies_));
  const std::optional<std::uint64_t> builtins = GateEvaluationsOf(schemeList);
  builtinsPerEvaluation_ = builtins ? static_cast<std::size_t>(std::min<std::uint64_t>(*builtins, SIZE_MAX)) : 0;
  inputs_ = static_cast<int>(bodies_.back().inputs);
  outputs_ = static_cast<int>(bodies_.back().outputs.size());
}

// Gates of one evaluation of the body just made, its calls counted in full.
void EvaluationPlan::CountGates() {
  std::size_t gates = singleBodies_.back().gates.size();
  for (const PlanCall& call : singleBodies_.back().calls) gates = SaturatingAdd(gates, gates_[call.callee]);
  gates_.push_back(gates);
  gatesPerEvaluation_ = gates;
}

// Drops the bodies no kept call reaches and renumbers the calls.
void EvaluationPlan::KeepCalledBodies() {
  std::vector<char> called(singleBodies_.size(), 0);
  called.back() = 1;
  for (std::size_t b = singleBodies_.size(); b-- > 0;)
    if (called[b])
      for (const PlanCall& call : singleBodies_[b].calls) called[call.callee] = 1;
  std::vector<std::uint32_t> renamed(singleBodies_.size(), 0);
  std::size_t kept = 0;
  for (std::size_t b = 0; b < singleBodies_.size(); ++b) {
    if (!called[b]) continue;
    renamed[b] = static_cast<std::uint32_t>(kept);
    if (kept != b) singleBodies_[kept] = std::move(singleBodies_[b]);
    for (PlanCall& call : singleBodies_[kept].calls) call.callee = renamed[call.callee];
    ++kept;
  }
  singleBodies_.resize(kept);
  gates_.clear();
}

std::size_t EvaluationPlan::GateCount() const {
  std::size_t count = 0;
  for (const PlanBody& body : bodies_) count += body.gates.size();
  return count;
}

// Every header from record 1 on, with its statements up to the end record;
// a called name resolves to the first header that bears it.
EvaluationPlan::SchemeParts::SchemeParts(const StringList& schemeList) {
  std::unordered_map<std::string, int> schemeByName;
  std::vector<std::string> calledNames;
  for (std::size_t i = 1; i < schemeList.Count(); ++i) {
    const std::string& record = schemeList.At(i);
    if (!IsHeaderRecord(record)) continue;
    RecordParts header = SplitRecord(std::string_view(record).substr(1));
    SchemeText text;
    int highest = 0;
    AppendReferences(header.inputs, refPool, text.inputs, highest);
    text.outputRefs = refPool.size();
    AppendReferences(header.outputs, refPool, text.outCount, highest);
    schemeByName.emplace(UpCaseText(header.name), static_cast<int>(texts.size()));
    std::size_t r = i + 1;
    if (IsLocalRecord(schemeList.At(r))) ++r;
    text.firstStatement = statements.size();
    for (; r < schemeList.Count() && !IsEndRecord(schemeList.At(r)); ++r) {
      RecordParts line = SplitRecord(schemeList.At(r));
      Statement statement;
      statement.refs = refPool.size();
      AppendReferences(line.inputs, refPool, statement.inCount, highest);
      AppendReferences(line.outputs, refPool, statement.outCount, highest);
      calledNames.push_back(UpCaseText(line.name));
      statements.push_back(statement);
    }
    text.statementEnd = statements.size();
    text.contacts = highest;
    texts.push_back(text);
  }
  static constexpr const char* kBuiltins[] = {"ZERO", "ONE", "NOT", "AND", "OR"};
  for (std::size_t s = 0; s < statements.size(); ++s) {
    const std::string& name = calledNames[s];
    for (std::size_t b = 0; b < std::size(kBuiltins); ++b)
      if (name == kBuiltins[b]) statements[s].kind = static_cast<Kind>(b + 1);
    auto found = schemeByName.find(name);
    if (found != schemeByName.end()) statements[s].callee = found->second;
  }
}

// The schemes reached from the main one, callees first (the reached calls
// form no cycle: the first evaluation went through all of them).
std::vector<int> EvaluationPlan::SchemeParts::ReachedOrder() const {
  std::vector<int> order;
  if (texts.empty()) return order;
  std::vector<char> seen(texts.size(), 0);
  std::vector<std::pair<int, std::size_t>> pending{{0, texts[0].firstStatement}};
  seen[0] = 1;
  while (!pending.empty()) {
    auto& [scheme, next] = pending.back();
    const SchemeText& text = texts[scheme];
    while (next < text.statementEnd &&
           (statements[next].kind != Kind::User || statements[next].callee < 0 || seen[statements[next].callee]))
      ++next;
    if (next == text.statementEnd) {
      order.push_back(scheme);
      pending.pop_back();
      continue;
    }
    int callee = statements[next].callee;
    seen[callee] = 1;
    pending.emplace_back(callee, texts[callee].firstStatement);
  }
  return order;
}

// Contacts map to literals as the statements run in list order: a contact
// driven twice reads the later value from then on.
std::vector<PlanLiteral> EvaluationPlan::SchemeParts::CompileBody(int scheme, PlanBodyBuilder& builder,
                                                                  const std::vector<int>& bodyOfScheme) const {
  const SchemeText& text = texts[scheme];
  std::vector<PlanLiteral> contact(static_cast<std::size_t>(text.contacts) + 1, kPlanFalse);
  for (int k = 0; k < text.inputs; ++k) contact[k + 1] = PlanBodyBuilder::Input(k);
  PlanLiteral args[kParamPlaces];
  PlanLiteral results[kParamPlaces];
  for (std::size_t s = text.firstStatement; s < text.statementEnd; ++s) {
    const Statement& statement = statements[s];
    const std::uint8_t* refs = refPool.data() + statement.refs;
    const std::uint8_t* outs = refs + statement.inCount;
    switch (statement.kind) {
      case Kind::Zero: contact[outs[0]] = kPlanFalse; break;
      case Kind::One: contact[outs[0]] = kPlanTrue; break;
      case Kind::Not: contact[outs[0]] = contact[refs[0]] ^ 1; break;
      case Kind::And: contact[outs[0]] = builder.And(contact[refs[0]], contact[refs[1]]); break;
      case Kind::Or: contact[outs[0]] = builder.And(contact[refs[0]] ^ 1, contact[refs[1]] ^ 1) ^ 1; break;
      case Kind::User:
        for (int k = 0; k < statement.inCount; ++k) args[k] = contact[refs[k]];
        builder.Call(static_cast<std::uint32_t>(bodyOfScheme[statement.callee]), args, results);
        for (int k = 0; k < statement.outCount; ++k) contact[outs[k]] = results[k];
        break;
    }
  }
  std::vector<PlanLiteral> outputs;
  for (int k = 0; k < text.outCount; ++k) outputs.push_back(contact[refPool[text.outputRefs + k]]);
  return outputs;
}

void EvaluationPlan::Evaluate(const PlanWord* inputs, PlanWord* outputs) {
  if (!wordRunner_) wordRunner_ = std::make_unique<PlanRunner>(bodies_, GateLoopKind::Word);
  wordRunner_->Run(inputs, outputs);
}

// Kept values serve while a change reaches little; once one reaches much,
// every later vector is a full pass.
bool EvaluationPlan::EvaluateFlip(const ContactValue* inputs, ContactValue* outputs) {
  if (!flipTried_) {
    flipTried_ = true;
    const std::size_t needed = FlipEvaluation::BytesNeeded(singleBodies_);
    if (needed <= FreeHeapBytes() && FreeHeapBytes() - needed >= kSafetyPoolSize)
      flip_ = std::make_unique<FlipEvaluation>(singleBodies_);
  }
  if (!flip_) return false;
  if (!flip_->SetInputs(inputs, std::max<std::size_t>(gatesPerEvaluation_ / 8, 1024))) {
    flip_.reset();
    return false;
  }
  for (int k = 0; k < outputs_; ++k) outputs[k] = flip_->Output(k);
  return true;
}

// One vector in full: spread over the cores when the circuit is large.
void EvaluationPlan::EvaluatePass(const PlanWord* inputs, PlanWord* outputs) {
  if (!spreadTried_ && gatesPerEvaluation_ >= kGatesWorthSpreading) {
    spreadTried_ = true;
    const int threads = DefaultThreadCount();
    const std::size_t needed = SpreadEvaluation::BytesNeeded(singleBodies_, threads);
    if (threads > 1 && needed <= FreeHeapBytes() && FreeHeapBytes() - needed >= kSafetyPoolSize)
      spread_ = std::make_unique<SpreadEvaluation>(singleBodies_, threads);
  }
  if (spread_) spread_->Run(inputs, outputs);
  else Evaluate(inputs, outputs);
}

void EvaluationPlan::EvaluateVector(const ContactValue* inputs, ContactValue* outputs) {
  if (EvaluateFlip(inputs, outputs)) return;
  PlanWord inputWords[kParamPlaces];
  PlanWord outputWords[kParamPlaces];
  for (int k = 0; k < inputs_; ++k) inputWords[k] = inputs[k];
  EvaluatePass(inputWords, outputWords);
  for (int k = 0; k < outputs_; ++k) outputs[k] = static_cast<ContactValue>(outputWords[k] & 1);
}
