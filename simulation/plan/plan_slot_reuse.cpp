// Slot reuse: a slot is free again once its last reader has run, so a
// body's working set is its widest point, not its length.
#include <algorithm>
#include <limits>

#include "simulation/plan/plan_body_builder.h"

namespace {

// Renumbers the slots of a single-assignment body so that its frame shrinks. LastReaders finds the
// step at which each slot is read last; ReuseSlots then replays the same steps, taking a slot from
// SlotPool for each result and giving it back after that last read. Both passes must count steps
// alike, one per gate and one per call, or slots would be freed too early. kEnd marks slots that
// are not to be given back.
constexpr std::size_t kEnd = std::numeric_limits<std::size_t>::max();

// For every slot, the step (gate or call, in order) that reads it last;
// outputs are read at the end.
std::vector<std::size_t> LastReaders(const PlanBody& body, const PlanBodies& done) {
  std::vector<std::size_t> last(body.slots, 0);
  std::size_t step = 0;
  std::uint32_t gate = 0;
  for (const PlanSegment& segment : body.segments) {
    for (; gate < segment.gateEnd; ++gate, ++step) {
      last[body.gates[gate].a >> 1] = step;
      last[body.gates[gate].b >> 1] = step;
    }
    if (segment.call == PlanSegment::kNoCall) continue;
    const PlanCall& call = body.calls[segment.call];
    for (std::uint32_t k = 0; k < done[call.callee].inputs; ++k) last[body.args[call.args + k] >> 1] = step;
    ++step;
  }
  for (PlanLiteral literal : body.outputs) last[literal >> 1] = kEnd;
  last[0] = kEnd;
  return last;
}

class SlotPool {
 public:
  explicit SlotPool(std::uint32_t taken) : count_(taken) {}
  std::uint32_t Take() {
    if (free_.empty()) return count_++;
    std::uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  void Give(std::uint32_t slot) { free_.push_back(slot); }
  // The high-water mark: it grows only when no returned slot is free.
  std::uint32_t Count() const { return count_; }

 private:
  std::uint32_t count_;
  std::vector<std::uint32_t> free_;
};

}  // namespace

// With inputs 1 and 2, gates 3 = 1 AND 2 and 4 = 3 AND 1, and output 4: slot 2 is free after the
// first gate and takes value 3, then value 4 lands in slot 1, so 5 slots become 3.
PlanBody ReuseSlots(const PlanBody& body, const PlanBodies& done) {
  std::vector<std::size_t> last = LastReaders(body, done);
  PlanBody reused = body;
  std::vector<std::uint32_t> slotOf(body.slots, 0);
  SlotPool pool(body.inputs + 1);
  for (std::uint32_t s = 1; s <= body.inputs; ++s) slotOf[s] = s;
  auto physical = [&](PlanLiteral literal) { return (slotOf[literal >> 1] << 1) | (literal & 1); };
  // A slot read twice by one call is given back once.
  auto release = [&](PlanLiteral literal, std::size_t step) {
    if (last[literal >> 1] != step) return;
    pool.Give(slotOf[literal >> 1]);
    last[literal >> 1] = kEnd;
  };
  std::size_t step = 0;
  std::uint32_t g = 0;
  for (const PlanSegment& segment : body.segments) {
    for (; g < segment.gateEnd; ++g, ++step) {
      const PlanGate& gate = body.gates[g];
      reused.gates[g] = {0, physical(gate.a), physical(gate.b)};
      release(gate.a, step);
      release(gate.b, step);
      // The result may take over an operand's slot, since the gate loop loads both operands before
      // it stores.
      slotOf[gate.dst] = pool.Take();
      reused.gates[g].dst = slotOf[gate.dst];
    }
    if (segment.call == PlanSegment::kNoCall) continue;
    const PlanCall& call = body.calls[segment.call];
    const PlanBody& callee = done[call.callee];
    for (std::uint32_t k = 0; k < callee.inputs; ++k) reused.args[call.args + k] = physical(body.args[call.args + k]);
    for (std::uint32_t k = 0; k < callee.inputs; ++k) release(body.args[call.args + k], step);
    for (std::size_t k = 0; k < callee.outputs.size(); ++k) {
      const std::uint32_t result = body.results[call.results + k];
      slotOf[result] = pool.Take();
      reused.results[call.results + k] = slotOf[result];
    }
    ++step;
    // Results that no step reads go back only now, so no two results of this call share a slot.
    for (std::size_t k = 0; k < callee.outputs.size(); ++k) {
      const std::uint32_t result = body.results[call.results + k];
      if (last[result] < step) pool.Give(slotOf[result]);
    }
  }
  for (PlanLiteral& literal : reused.outputs) literal = physical(literal);
  reused.slots = pool.Count();
  std::size_t deepest = 0;
  for (const PlanCall& call : body.calls) deepest = std::max(deepest, done[call.callee].stackSlots);
  // Only one callee is active at a time, so the deepest counts: 12 own slots and callees needing
  // 30 and 45 give 57.
  reused.stackSlots = reused.slots + deepest;
  return reused;
}
