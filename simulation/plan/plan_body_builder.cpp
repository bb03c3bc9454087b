// Plan bodies: folding, copying callees in, dropping dead gates and calls,
// and reusing slots after their last reader.
#include "simulation/plan/plan_body_builder.h"

#include <algorithm>

namespace {

// AND of two literals with the constants and the repeats folded away;
// false when a gate is needed.
bool FoldAnd(PlanLiteral a, PlanLiteral b, PlanLiteral& result) {
  // Literals that differ only in the lowest bit are a value and its inverse, so their AND is
  // false.
  if (a == kPlanFalse || b == kPlanFalse || a == (b ^ 1)) result = kPlanFalse;
  else if (a == kPlanTrue || a == b) result = b;
  else if (b == kPlanTrue) result = a;
  else return false;
  return true;
}

// The inversion bit is carried over: if slot 3 now stands for literal 9, then 6 becomes 9 and its
// inverse 7 becomes 8.
PlanLiteral Renamed(const std::vector<PlanLiteral>& literalOf, PlanLiteral literal) {
  return literalOf[literal >> 1] ^ (literal & 1);
}

std::uint32_t SegmentStart(const PlanBody& body, std::size_t segment) {
  return segment == 0 ? 0 : body.segments[segment - 1].gateEnd;
}

}  // namespace

PlanBodyBuilder::PlanBodyBuilder(const PlanBodies& done, PlanLimits limits, std::uint32_t inputs)
    : done_(done), limits_(limits) {
  body_.inputs = inputs;
  // Slot 0 is the constant and the inputs take slots 1 to `inputs`, so the first gate gets the one
  // after them.
  body_.slots = inputs + 1;
}

PlanLiteral PlanBodyBuilder::And(PlanLiteral a, PlanLiteral b) {
  PlanLiteral folded;
  if (FoldAnd(a, b, folded)) return folded;
  body_.gates.push_back({body_.slots, a, b});
  // With two inputs the first gate gets slot 3 and returns literal 6; 7 is its inverse.
  return body_.slots++ << 1;
}

void PlanBodyBuilder::Call(std::uint32_t callee, const PlanLiteral* args, PlanLiteral* results) {
  if (Copies(done_[callee])) CopyIn(done_[callee], args, results);
  else KeepCall(callee, args, results);
}

// Wiring alone is always copied; otherwise small callees while the body
// stays within its bound.
bool PlanBodyBuilder::Copies(const PlanBody& callee) const {
  const std::size_t ops = callee.Ops();
  if (ops == 0) return true;
  // The middle test keeps the unsigned subtraction from wrapping. With bodyOps at 100 and 90 ops
  // here, a callee of 10 is copied if inlineOps allows it, and one of 11 stays a call.
  return ops <= limits_.inlineOps && body_.Ops() <= limits_.bodyOps && ops <= limits_.bodyOps - body_.Ops();
}

// Replays the callee's gates through And with the caller's literals in place of its inputs, so
// constant or repeated arguments can fold gates away.
void PlanBodyBuilder::CopyIn(const PlanBody& callee, const PlanLiteral* args, PlanLiteral* results) {
  std::vector<PlanLiteral> literalOf(callee.slots, kPlanFalse);
  for (std::uint32_t k = 0; k < callee.inputs; ++k) literalOf[1 + k] = args[k];
  std::vector<PlanLiteral> innerArgs;
  std::vector<PlanLiteral> innerResults;
  for (std::size_t s = 0; s < callee.segments.size(); ++s) {
    const PlanSegment& segment = callee.segments[s];
    for (std::uint32_t g = SegmentStart(callee, s); g < segment.gateEnd; ++g) {
      const PlanGate& gate = callee.gates[g];
      literalOf[gate.dst] = And(Renamed(literalOf, gate.a), Renamed(literalOf, gate.b));
    }
    if (segment.call == PlanSegment::kNoCall) continue;
    const PlanCall& call = callee.calls[segment.call];
    const PlanBody& inner = done_[call.callee];
    innerArgs.resize(inner.inputs);
    innerResults.resize(inner.outputs.size());
    for (std::uint32_t k = 0; k < inner.inputs; ++k) innerArgs[k] = Renamed(literalOf, callee.args[call.args + k]);
    // A nested call is decided afresh against the present size of this body, so one that the
    // callee kept may be copied here. The inner vectors belong to this level of recursion, so
    // deeper copies leave them alone.
    Call(call.callee, innerArgs.data(), innerResults.data());
    for (std::size_t k = 0; k < innerResults.size(); ++k) literalOf[callee.results[call.results + k]] = innerResults[k];
  }
  for (std::size_t k = 0; k < callee.outputs.size(); ++k) results[k] = Renamed(literalOf, callee.outputs[k]);
}

void PlanBodyBuilder::KeepCall(std::uint32_t callee, const PlanLiteral* args, PlanLiteral* results) {
  const PlanBody& body = done_[callee];
  // Closes a segment: the gates so far run before the call, later ones after it. After 3 gates and
  // no earlier call this is {3, 0}.
  body_.segments.push_back({static_cast<std::uint32_t>(body_.gates.size()), static_cast<std::int32_t>(body_.calls.size())});
  body_.calls.push_back({callee, static_cast<std::uint32_t>(body_.args.size()), static_cast<std::uint32_t>(body_.results.size())});
  body_.args.insert(body_.args.end(), args, args + body.inputs);
  for (std::size_t k = 0; k < body.outputs.size(); ++k) {
    // Each result gets a slot of its own, which keeps the body single-assignment.
    body_.results.push_back(body_.slots);
    results[k] = body_.slots++ << 1;
  }
}

// Slots an output depends on, found backwards; a call is needed when one
// of its results is.
std::vector<char> PlanBodyBuilder::LiveSlots() const {
  std::vector<char> live(body_.slots, 0);
  for (PlanLiteral literal : body_.outputs) live[literal >> 1] = 1;
  // Readers come after what they read, so one backward pass is enough. A segment's call runs after
  // its gates and is therefore looked at before them.
  for (std::size_t s = body_.segments.size(); s-- > 0;) {
    const PlanSegment& segment = body_.segments[s];
    if (segment.call != PlanSegment::kNoCall) {
      const PlanCall& call = body_.calls[segment.call];
      const std::size_t count = done_[call.callee].outputs.size();
      bool needed = false;
      for (std::size_t k = 0; k < count; ++k) needed = needed || live[body_.results[call.results + k]];
      // A call is kept or dropped whole, so one needed result marks all its results, and its
      // arguments with them.
      for (std::size_t k = 0; needed && k < count; ++k) live[body_.results[call.results + k]] = 1;
      for (std::uint32_t k = 0; needed && k < done_[call.callee].inputs; ++k) live[body_.args[call.args + k] >> 1] = 1;
    }
    for (std::uint32_t g = segment.gateEnd; g-- > SegmentStart(body_, s);) {
      const PlanGate& gate = body_.gates[g];
      if (!live[gate.dst]) continue;
      live[gate.a >> 1] = 1;
      live[gate.b >> 1] = 1;
    }
  }
  return live;
}

PlanBody PlanBodyBuilder::Finish(const std::vector<PlanLiteral>& outputs) {
  body_.outputs = outputs;
  // Gates after the last call belong to no segment yet; without this one the walks over segments
  // here and in LiveSlots would miss them.
  body_.segments.push_back({static_cast<std::uint32_t>(body_.gates.size()), PlanSegment::kNoCall});
  const std::vector<char> live = LiveSlots();
  PlanBody kept;
  kept.inputs = body_.inputs;
  kept.slots = body_.inputs + 1;
  std::vector<PlanLiteral> literalOf(body_.slots, kPlanFalse);
  // The constant and the inputs keep their numbers even when nothing reads them, since arguments
  // are passed by position.
  for (std::uint32_t s = 0; s <= body_.inputs; ++s) literalOf[s] = s << 1;
  // Numbers slots anew in plan order, so dropped gates leave no gaps. A slot must be renamed here
  // before its readers are, or they would see the initial false.
  auto fresh = [&](std::uint32_t slot) {
    literalOf[slot] = kept.slots << 1;
    return kept.slots++;
  };
  for (std::size_t s = 0; s < body_.segments.size(); ++s) {
    const PlanSegment& segment = body_.segments[s];
    for (std::uint32_t g = SegmentStart(body_, s); g < segment.gateEnd; ++g) {
      const PlanGate& gate = body_.gates[g];
      if (!live[gate.dst]) continue;
      const PlanLiteral a = Renamed(literalOf, gate.a);
      const PlanLiteral b = Renamed(literalOf, gate.b);
      kept.gates.push_back({fresh(gate.dst), a, b});
    }
    if (segment.call == PlanSegment::kNoCall) continue;
    const PlanCall& call = body_.calls[segment.call];
    const PlanBody& callee = done_[call.callee];
    if (std::none_of(body_.results.begin() + call.results, body_.results.begin() + call.results + callee.outputs.size(),
                     [&](std::uint32_t slot) { return live[slot] != 0; }))
      continue;
    kept.segments.push_back({static_cast<std::uint32_t>(kept.gates.size()), static_cast<std::int32_t>(kept.calls.size())});
    kept.calls.push_back({call.callee, static_cast<std::uint32_t>(kept.args.size()), static_cast<std::uint32_t>(kept.results.size())});
    for (std::uint32_t k = 0; k < callee.inputs; ++k) kept.args.push_back(Renamed(literalOf, body_.args[call.args + k]));
    // Results that nothing reads get slots as well, because the call still delivers one value per
    // callee output.
    for (std::size_t k = 0; k < callee.outputs.size(); ++k) kept.results.push_back(fresh(body_.results[call.results + k]));
  }
  // A call at the very end has already closed the last gates, so no empty segment follows it. A
  // body left with neither gates nor calls still gets one segment, ending at 0.
  if (kept.segments.empty() || kept.segments.back().gateEnd != kept.gates.size())
    kept.segments.push_back({static_cast<std::uint32_t>(kept.gates.size()), PlanSegment::kNoCall});
  for (PlanLiteral literal : body_.outputs) kept.outputs.push_back(Renamed(literalOf, literal));
  return kept;
}
