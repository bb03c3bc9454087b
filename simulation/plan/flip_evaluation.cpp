// Flip evaluation: the activations laid out one after another (a call's
// values inside its caller's), the full first pass, and the update that
// follows changes through the readers.
#include "simulation/plan/flip_evaluation.h"

#include <algorithm>

namespace {

// Calls nested deeper than this are left to the runner: the update follows
// them by recursion.
constexpr std::size_t kDeepestNesting = 4096;

// Clamping matters because sizes multiply: a body that calls the previous one twice doubles the
// total at each level, and 64 such levels would wrap a 64-bit size to a small number.
std::size_t SaturatingAdd(std::size_t a, std::size_t b) { return a > SIZE_MAX - b ? SIZE_MAX : a + b; }

// Gate ends 3, 3, 7 give the ranges 0 to 3, nothing, and 3 to 7, each end excluded.
std::uint32_t SegmentStart(const PlanBody& body, std::size_t segment) {
  return segment == 0 ? 0 : body.segments[segment - 1].gateEnd;
}

}  // namespace

std::size_t FlipEvaluation::BytesNeeded(const PlanBodies& bodies) {
  std::vector<std::size_t> size(bodies.size(), 0);
  std::vector<std::size_t> depth(bodies.size(), 1);
  std::size_t indexBytes = 0;
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    const PlanBody& body = bodies[b];
    // The size covers one activation and all those nested in it, so a callee called twice counts
    // twice. Callees must stand before their callers in `bodies`, since their totals are read
    // here.
    size[b] = body.slots;
    for (const PlanCall& call : body.calls) {
      size[b] = SaturatingAdd(size[b], size[call.callee]);
      depth[b] = std::max(depth[b], depth[call.callee] + 1);
    }
    indexBytes += 16 * (body.slots + 2 * body.Ops() + body.args.size());
  }
  if (bodies.empty() || depth.back() > kDeepestNesting) return SIZE_MAX;
  return SaturatingAdd(size.back(), indexBytes);
}

FlipEvaluation::FlipEvaluation(const PlanBodies& bodies)
    : bodies_(bodies), main_(bodies.back()), index_(bodies.size()) {
  for (std::uint32_t b = 0; b < bodies.size(); ++b) IndexBody(b);
  // Slot 0 is never written after this, so it stays the constant: literal 0 reads 0 and literal 1
  // reads 1.
  values_.assign(index_.back().activationSize, 0);
}

void FlipEvaluation::IndexBody(std::uint32_t b) {
  const PlanBody& body = bodies_[b];
  BodyIndex& index = index_[b];
  std::vector<std::vector<std::uint32_t>> readersOf(body.slots);
  // A body's own slots come first, then its calls' activations: 10 slots and callees of sizes 5
  // and 7 give offsets 10 and 15 and a size of 22.
  std::size_t offset = body.slots;
  for (std::size_t s = 0; s < body.segments.size(); ++s) {
    const PlanSegment& segment = body.segments[s];
    for (std::uint32_t g = SegmentStart(body, s); g < segment.gateEnd; ++g) {
      const std::uint32_t step = static_cast<std::uint32_t>(index.stepOp.size());
      readersOf[body.gates[g].a >> 1].push_back(step);
      readersOf[body.gates[g].b >> 1].push_back(step);
      index.stepOp.push_back(static_cast<std::int32_t>(g));
    }
    if (segment.call == PlanSegment::kNoCall) continue;
    const PlanCall& call = body.calls[segment.call];
    const std::uint32_t step = static_cast<std::uint32_t>(index.stepOp.size());
    for (std::uint32_t k = 0; k < bodies_[call.callee].inputs; ++k) readersOf[body.args[call.args + k] >> 1].push_back(step);
    // Call 0 is stored as -1 and call 2 as -3, which keeps call 0 apart from gate 0; -op - 1 turns
    // the number back.
    index.stepOp.push_back(-segment.call - 1);
    index.callStep.push_back(step);
    index.callOffset.push_back(offset);
    offset += index_[call.callee].activationSize;
  }
  index.activationSize = offset;
  for (std::vector<std::uint32_t>& readers : readersOf) {
    index.readerStart.push_back(static_cast<std::uint32_t>(index.readers.size()));
    // Steps were added in rising order, so repeats stand side by side, as unique needs.
    readers.erase(std::unique(readers.begin(), readers.end()), readers.end());  // a call reading a slot twice
    index.readers.insert(index.readers.end(), readers.begin(), readers.end());
  }
  // The extra entry gives the last slot an end too: lists of 2, 0 and 1 readers make the starts 0,
  // 2, 2, 3.
  index.readerStart.push_back(static_cast<std::uint32_t>(index.readers.size()));
  index.queued.assign(index.stepOp.size(), 0);
}

bool FlipEvaluation::SetInputs(const std::uint8_t* inputs, std::size_t stepBudget) {
  const std::uint32_t main = static_cast<std::uint32_t>(bodies_.size() - 1);
  for (std::uint32_t k = 0; k < main_.inputs; ++k) {
    // The first call stores every input and queues nothing, because EvaluateAll runs all steps
    // anyway.
    if (evaluated_ && values_[1 + k] == inputs[k]) continue;
    values_[1 + k] = inputs[k];
    if (evaluated_) QueueReaders(index_[main], 1 + k);
  }
  stepsLeft_ = stepBudget;
  if (evaluated_) Update(main, 0);
  else EvaluateAll(main, 0);
  evaluated_ = true;
  return stepsLeft_ > 0;
}

void FlipEvaluation::EvaluateAll(std::uint32_t b, std::size_t base) {
  const PlanBody& body = bodies_[b];
  for (std::uint32_t step = 0; step < index_[b].stepOp.size(); ++step) {
    const std::int32_t op = index_[b].stepOp[step];
    if (op >= 0) {
      const PlanGate& gate = body.gates[op];
      values_[base + gate.dst] = Read(base, gate.a) & Read(base, gate.b);
      continue;
    }
    const std::uint32_t c = static_cast<std::uint32_t>(-op - 1);
    // Nothing is queued in the full pass: every callee step runs next, and queued ones would
    // linger until a later Update.
    PassArguments(b, base, c, false);
    EvaluateAll(body.calls[c].callee, base + index_[b].callOffset[c]);
    TakeResults(b, base, c, false);
  }
}

void FlipEvaluation::QueueReaders(BodyIndex& index, std::uint32_t slot) {
  for (std::uint32_t r = index.readerStart[slot]; r < index.readerStart[slot + 1]; ++r) {
    const std::uint32_t step = index.readers[r];
    // A step whose two operands both changed is queued once, so it also costs the budget one step.
    if (index.queued[step]) continue;
    index.queued[step] = 1;
    index.queue.push(step);
  }
}

// The callee's inputs := the arguments; true when one of them changed, its
// readers inside the callee then queued when `queue` says so.
bool FlipEvaluation::PassArguments(std::uint32_t b, std::size_t base, std::uint32_t c, bool queue) {
  const PlanBody& body = bodies_[b];
  const PlanCall& call = body.calls[c];
  const std::size_t calleeBase = base + index_[b].callOffset[c];
  bool changed = false;
  for (std::uint32_t k = 0; k < bodies_[call.callee].inputs; ++k) {
    const std::uint8_t value = Read(base, body.args[call.args + k]);
    if (values_[calleeBase + 1 + k] == value) continue;
    values_[calleeBase + 1 + k] = value;
    if (queue) QueueReaders(index_[call.callee], 1 + k);
    changed = true;
  }
  return changed;
}

// Read resolves an inverted output literal here, so the caller's slot holds the plain value and
// its readers apply only their own inversion.
void FlipEvaluation::TakeResults(std::uint32_t b, std::size_t base, std::uint32_t c, bool queue) {
  const PlanBody& body = bodies_[b];
  const PlanCall& call = body.calls[c];
  const PlanBody& callee = bodies_[call.callee];
  const std::size_t calleeBase = base + index_[b].callOffset[c];
  for (std::size_t k = 0; k < callee.outputs.size(); ++k) {
    const std::uint32_t slot = body.results[call.results + k];
    const std::uint8_t value = Read(calleeBase, callee.outputs[k]);
    if (values_[base + slot] == value) continue;
    values_[base + slot] = value;
    if (queue) QueueReaders(index_[b], slot);
  }
}

// Steps come off the queue in plan order, so every step runs after all the
// steps it reads from.
void FlipEvaluation::Update(std::uint32_t b, std::size_t base) {
  const PlanBody& body = bodies_[b];
  BodyIndex& index = index_[b];
  // The queue belongs to the body, not to one activation, so it must be drained before another
  // call of the same body uses it. Stopping on the budget leaves entries behind, which is why the
  // object cannot be used afterwards.
  while (!index.queue.empty() && stepsLeft_ > 0) {
    --stepsLeft_;
    const std::uint32_t step = index.queue.top();
    index.queue.pop();
    index.queued[step] = 0;
    const std::int32_t op = index.stepOp[step];
    if (op >= 0) {
      const PlanGate& gate = body.gates[op];
      const std::uint8_t value = Read(base, gate.a) & Read(base, gate.b);
      // An unchanged result ends the spread: with a at 0, flipping b from 0 to 1 leaves the AND at
      // 0 and no reader is queued.
      if (values_[base + gate.dst] == value) continue;
      values_[base + gate.dst] = value;
      QueueReaders(index, gate.dst);
      continue;
    }
    const std::uint32_t c = static_cast<std::uint32_t>(-op - 1);
    if (!PassArguments(b, base, c, true)) continue;
    Update(body.calls[c].callee, base + index.callOffset[c]);
    TakeResults(b, base, c, true);
  }
}
