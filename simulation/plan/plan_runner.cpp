// Plan runner: the frame walk around the gate loops, the copies of
// arguments into a callee's frame and of its results back.
#include "simulation/plan/plan_runner.h"

#include <algorithm>

// Evaluates a plan without recursion: Run loads the main inputs into the bottom frame, then walks
// the segments, running the gates of each and letting EnterCall and Return grow and shrink
// frames_. A frame is a stretch of stack_ found by its base, with a callee directly above its
// caller. The bodies are only referenced, so they must outlive the runner unchanged, and the last
// one must be the main body.
PlanRunner::PlanRunner(const PlanBodies& bodies, GateLoopKind kind)
    : bodies_(bodies), loop_(GateLoopOf(kind)), words_(WordsOf(kind)) {
  storage_.resize(ScratchBytes(bodies, kind) / sizeof(Block));
  stack_ = storage_.front().words;
}

std::size_t PlanRunner::ScratchBytes(const PlanBodies& bodies, GateLoopKind kind) {
  std::size_t slots = bodies.empty() ? 1 : bodies.back().stackSlots;
  std::size_t words = slots * static_cast<std::size_t>(WordsOf(kind));
  // Rounds up to whole 64-byte blocks: 10 one-word slots give (10 + 7) / 8 = 2 blocks, 128 bytes.
  return (words + kWideWords - 1) / kWideWords * sizeof(Block);
}

void PlanRunner::CopyLiteral(PlanWord* to, std::size_t fromBase, PlanLiteral literal) {
  const PlanWord* from = Slot(fromBase, literal >> 1);
  const PlanWord mask = PlanWord{0} - (literal & 1);
  for (int w = 0; w < words_; ++w) to[w] = from[w] ^ mask;
}

void PlanRunner::EnterCall(const Frame& caller, const PlanCall& call) {
  const PlanBody& body = bodies_[caller.body];
  const PlanBody& callee = bodies_[call.callee];
  // The callee starts past all slots of the caller: 5 slots of 8 words put it 40 words higher.
  const std::size_t base = caller.base + std::size_t{body.slots} * words_;
  std::fill_n(Slot(base, 0), words_, PlanWord{0});
  for (std::uint32_t k = 0; k < callee.inputs; ++k) CopyLiteral(Slot(base, 1 + k), caller.base, body.args[call.args + k]);
  frames_.push_back({call.callee, 0, base, &call, caller.base});
}

void PlanRunner::Return(const Frame& callee) {
  const PlanBody& body = bodies_[callee.body];
  const PlanBody& caller = bodies_[frames_[frames_.size() - 2].body];
  for (std::size_t k = 0; k < body.outputs.size(); ++k)
    CopyLiteral(Slot(callee.callerBase, caller.results[callee.returnTo->results + k]), callee.base, body.outputs[k]);
}

void PlanRunner::Run(const PlanWord* inputs, PlanWord* outputs) {
  const PlanBody& main = bodies_.back();
  std::fill_n(stack_, words_, PlanWord{0});
  std::copy_n(inputs, std::size_t{main.inputs} * words_, stack_ + words_);
  frames_.assign(1, {static_cast<std::uint32_t>(bodies_.size() - 1), 0, 0, nullptr, 0});
  for (;;) {
    Frame& frame = frames_.back();
    const PlanBody& body = bodies_[frame.body];
    if (frame.segment == body.segments.size()) {
      if (frames_.size() == 1) break;
      Return(frame);
      frames_.pop_back();
      continue;
    }
    const PlanSegment& segment = body.segments[frame.segment];
    const std::uint32_t first = frame.segment == 0 ? 0 : body.segments[frame.segment - 1].gateEnd;
    loop_(body.gates.data() + first, segment.gateEnd - first, stack_ + frame.base);
    // Advance before EnterCall: its push_back may move frames_ and leave `frame` dangling, and the
    // caller must resume after the call.
    ++frame.segment;
    if (segment.call != PlanSegment::kNoCall) EnterCall(frame, body.calls[segment.call]);
  }
  for (std::size_t k = 0; k < main.outputs.size(); ++k) CopyLiteral(outputs + k * words_, 0, main.outputs[k]);
}
