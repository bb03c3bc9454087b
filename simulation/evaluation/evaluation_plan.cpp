// Evaluation plan: each scheme reached from the main one, callees first,
// compiled from its typed statements into its body by the body builder.
#include "simulation/evaluation/evaluation_plan.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/heap_limit.h"
#include "simulation/evaluation/evaluation_cost.h"
#include "simulation/evaluation/thread_count.h"

namespace {

// A one-vector pass of fewer gates runs on one thread.
constexpr std::size_t kGatesWorthSpreading = std::size_t{1} << 20;

// Tests against SIZE_MAX - b because a + b could already have wrapped. With a = SIZE_MAX - 1 and b
// = 3 the sum stays at SIZE_MAX instead of wrapping to 1.
std::size_t SaturatingAdd(std::size_t a, std::size_t b) {
  return a > SIZE_MAX - b ? SIZE_MAX : a + b;
}

// Visits once per call statement, not once per distinct callee, so the counting up and the
// counting down in the constructor match. The callee is passed on unchecked and used as an index
// there, so no reached call may be to an unknown scheme.
template <typename Visit>
void ForEachCallee(const CompiledSchemes& compiled, int scheme, Visit visit) {
  for (const CompiledStatement& statement : compiled.StatementsOf(compiled.schemes[scheme]))
    if (!statement.gate) visit(statement.scheme);
}

// The schemes reached from the main one, callees first (the reached calls
// form no cycle: the first evaluation went through all of them).
std::vector<int> ReachedOrder(const CompiledSchemes& compiled) {
  // Depth-first with an explicit stack. If the main scheme calls A then B, and A calls B, the
  // order is B, A, main: the main scheme is always last.
  std::vector<int> order;
  if (compiled.Empty()) return order;
  std::vector<char> seen(compiled.schemes.size(), 0);
  std::vector<std::pair<int, std::size_t>> pending{{0, compiled.schemes[0].firstStatement}};
  seen[0] = 1;
  while (!pending.empty()) {
    // These are references into `pending`, and emplace_back can move its elements, so neither may
    // be used after the push below.
    auto& [scheme, next] = pending.back();
    const std::size_t end = compiled.schemes[scheme].statementEnd;
    auto passes = [&](const CompiledStatement& statement) {
      return statement.gate || statement.scheme == kNoScheme || seen[statement.scheme];
    };
    while (next < end && passes(compiled.statements[next])) ++next;
    if (next == end) {
      order.push_back(scheme);
      pending.pop_back();
      continue;
    }
    int callee = compiled.statements[next].scheme;
    // Marked when pushed, so a scheme enters the order once. `next` still points at this call;
    // when the caller is resumed, the mark lets it step over.
    seen[callee] = 1;
    pending.emplace_back(callee, compiled.schemes[callee].firstStatement);
  }
  return order;
}

// Contacts map to literals as the statements run in list order: a contact
// driven twice reads the later value from then on.
std::vector<PlanLiteral> CompileBody(const CompiledSchemes& compiled, int s, PlanBodyBuilder& builder,
                                     const std::vector<int>& bodyOfScheme) {
  const CompiledScheme& scheme = compiled.schemes[s];
  // Contact numbers start at 1, so entry 0 is spare. An undriven contact reads as false here, with
  // no Undefined check: the first evaluation has to have ruled out reads that matter.
  std::vector<PlanLiteral> contact(static_cast<std::size_t>(scheme.ContactCount()) + 1, kPlanFalse);
  for (std::uint32_t k = 0; k < scheme.inputCount; ++k) contact[k + 1] = PlanBodyBuilder::Input(k);
  PlanLiteral args[kParamPlaces];
  PlanLiteral results[kParamPlaces];
  for (const CompiledStatement& statement : compiled.StatementsOf(scheme)) {
    const std::uint8_t* refs = compiled.Arguments(statement).data();
    const std::uint8_t* outs = compiled.Results(statement).data();
    if (!statement.gate) {
      // All arguments are gathered before any result is stored, so a contact may be both argument
      // and result of one call.
      for (std::uint32_t k = 0; k < statement.argumentCount; ++k) args[k] = contact[refs[k]];
      builder.Call(static_cast<std::uint32_t>(bodyOfScheme[statement.scheme]), args, results);
      for (std::uint32_t k = 0; k < statement.resultCount; ++k) contact[outs[k]] = results[k];
      continue;
    }
    switch (*statement.gate) {
      case GateKind::Zero: contact[outs[0]] = kPlanFalse; break;
      case GateKind::One: contact[outs[0]] = kPlanTrue; break;
      // Flipping the inversion bit is enough, so a NOT adds no gate.
      case GateKind::Not: contact[outs[0]] = contact[refs[0]] ^ 1; break;
      case GateKind::And: contact[outs[0]] = builder.And(contact[refs[0]], contact[refs[1]]); break;
      // a OR b is NOT(NOT a AND NOT b): for a = 1, b = 0 the inverted inputs 0 and 1 give 0, which
      // inverts to 1.
      case GateKind::Or: contact[outs[0]] = builder.And(contact[refs[0]] ^ 1, contact[refs[1]] ^ 1) ^ 1; break;
    }
  }
  std::vector<PlanLiteral> outputs;
  for (std::uint8_t number : compiled.Outputs(scheme)) outputs.push_back(contact[number]);
  return outputs;
}

}  // namespace

EvaluationPlan::EvaluationPlan(const CompiledSchemes& compiled, PlanLimits limits,
                               const std::function<bool()>& lowMemory) {
  std::vector<int> order = ReachedOrder(compiled);
  std::vector<int> callsLeft(compiled.schemes.size(), 0);
  // Counts the call statements still to be compiled for each callee.
  for (int scheme : order) ForEachCallee(compiled, scheme, [&](int callee) { ++callsLeft[callee]; });
  std::vector<int> bodyOfScheme(compiled.schemes.size(), -1);
  std::vector<char> called;
  for (int scheme : order) {
    PlanBodyBuilder builder(singleBodies_, limits, compiled.schemes[scheme].inputCount);
    std::vector<PlanLiteral> outputs = CompileBody(compiled, scheme, builder, bodyOfScheme);
    bodyOfScheme[scheme] = static_cast<int>(singleBodies_.size());
    singleBodies_.push_back(builder.Finish(outputs));
    called.push_back(0);
    CountGates();
    // Must precede the release below: a body that is still the target of a kept call has to
    // survive.
    for (const PlanCall& call : singleBodies_.back().calls) called[call.callee] = 1;
    // A body copied into all its callers is not needed any more.
    ForEachCallee(compiled, scheme, [&](int callee) {
      // The body is emptied, not erased, so the body numbers held in bodyOfScheme, `called` and
      // the kept calls stay valid until KeepCalledBodies renumbers them.
      if (--callsLeft[callee] == 0 && !called[bodyOfScheme[callee]]) singleBodies_[bodyOfScheme[callee]] = PlanBody{};
    });
    if (lowMemory && lowMemory()) {
      outOfMemory_ = true;
      break;
    }
  }
  // One empty body keeps the later uses of back() valid, also when there are no schemes.
  if (outOfMemory_ || singleBodies_.empty()) singleBodies_.assign(1, PlanBody{});
  KeepCalledBodies();
  // Callees have lower numbers, so theirs are already in bodies_ when a caller is handled, and
  // both lists share one numbering.
  for (const PlanBody& body : singleBodies_) bodies_.push_back(ReuseSlots(body, bodies_));
  const std::optional<std::uint64_t> builtins = GateEvaluationsOf(compiled);
  builtinsPerEvaluation_ = builtins ? static_cast<std::size_t>(std::min<std::uint64_t>(*builtins, SIZE_MAX)) : 0;
  inputs_ = static_cast<int>(bodies_.back().inputs);
  outputs_ = static_cast<int>(bodies_.back().outputs.size());
}

// Gates of one evaluation of the body just made, its calls counted in full.
void EvaluationPlan::CountGates() {
  // A body of 5 gates with two calls to a body of 10 counts 25. The total is overwritten for each
  // body, and the main one comes last.
  std::size_t gates = singleBodies_.back().gates.size();
  for (const PlanCall& call : singleBodies_.back().calls) gates = SaturatingAdd(gates, gates_[call.callee]);
  gates_.push_back(gates);
  gatesPerEvaluation_ = gates;
}

// Drops the bodies no kept call reaches and renumbers the calls.
void EvaluationPlan::KeepCalledBodies() {
  // Callers have higher numbers than their callees, so one sweep from the main body downwards
  // marks everything reachable.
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
    // If body 1 of 0 to 3 is dropped, 2 becomes 1 and 3 becomes 2. A callee already has its new
    // number when its caller is reached.
    for (PlanCall& call : singleBodies_[kept].calls) call.callee = renamed[call.callee];
    ++kept;
  }
  singleBodies_.resize(kept);
  gates_.clear();
}

// A body called several times counts once here, unlike in gatesPerEvaluation_.
std::size_t EvaluationPlan::GateCount() const {
  std::size_t count = 0;
  for (const PlanBody& body : bodies_) count += body.gates.size();
  return count;
}

void EvaluationPlan::Evaluate(const PlanWord* inputs, PlanWord* outputs) {
  if (!wordRunner_) wordRunner_ = std::make_unique<PlanRunner>(bodies_, GateLoopKind::Word);
  wordRunner_->Run(inputs, outputs);
}

// Kept values serve while a change reaches little; once one reaches much,
// every later vector is a full pass.
bool EvaluationPlan::EvaluateFlip(const ContactValue* inputs, ContactValue* outputs) {
  if (!flipTried_) {
    // Set before the memory check, so a refused or later dropped flip evaluation is not tried
    // again.
    flipTried_ = true;
    const std::size_t needed = FlipEvaluation::BytesNeeded(singleBodies_);
    // The first comparison keeps the unsigned subtraction from wrapping; the second leaves the
    // safety pool free.
    if (needed <= FreeHeapBytes() && FreeHeapBytes() - needed >= kSafetyPoolSize)
      flip_ = std::make_unique<FlipEvaluation>(singleBodies_);
  }
  if (!flip_) return false;
  // The limit is an eighth of the gates but at least 1024: 80,000 gates give 10,000, while 4,000
  // give 1024 rather than 500.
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
    // With one thread or too little heap the choice falls to the plain runner for good, as
    // spreadTried_ is already set.
    if (threads > 1 && needed <= FreeHeapBytes() && FreeHeapBytes() - needed >= kSafetyPoolSize)
      spread_ = std::make_unique<SpreadEvaluation>(singleBodies_, threads);
  }
  if (spread_) spread_->Run(inputs, outputs);
  else Evaluate(inputs, outputs);
}

// Without flip evaluation, the vector travels in bit 0 of each word. Inversions also set the other
// 63 bits, so outputs are masked: NOT of input 1 gives a word with only bit 0 clear, read as 0.
void EvaluationPlan::EvaluateVector(const ContactValue* inputs, ContactValue* outputs) {
  if (EvaluateFlip(inputs, outputs)) return;
  PlanWord inputWords[kParamPlaces];
  PlanWord outputWords[kParamPlaces];
  for (int k = 0; k < inputs_; ++k) inputWords[k] = inputs[k];
  EvaluatePass(inputWords, outputWords);
  for (int k = 0; k < outputs_; ++k) outputs[k] = static_cast<ContactValue>(outputWords[k] & 1);
}
