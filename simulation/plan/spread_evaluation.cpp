// Spread evaluation: calls handed to idle threads and joined before their
// results are read; every thread has a stack of its own.
#include "simulation/plan/spread_evaluation.h"

#include <algorithm>

#include "simulation/plan/plan_gate_loops.h"

namespace {

// A callee of fewer gates per evaluation runs on the caller's thread.
constexpr std::size_t kGatesWorthAThread = std::size_t{1} << 12;

std::uint32_t SegmentStart(const PlanBody& body, std::size_t segment) {
  return segment == 0 ? 0 : body.segments[segment - 1].gateEnd;
}

// The body's gates and calls in a new order that every value still comes
// before its readers: by the number of calls a step waits for on its
// longest path, the written order among equals.
PlanBody CallsFirst(const PlanBody& body, const PlanBodies& bodies) {
  struct Step {
    std::uint32_t level;
    std::int64_t op;  // a gate index, or -(call + 1)
  };
  // Inputs and the constant wait for no call, hence level 0. Two calls reading only inputs are
  // both level 0 and their results level 1, so a gate joining those results sorts behind both
  // calls.
  std::vector<std::uint32_t> level(body.slots, 0);
  std::vector<Step> steps;
  for (std::size_t s = 0; s < body.segments.size(); ++s) {
    const PlanSegment& segment = body.segments[s];
    for (std::uint32_t g = SegmentStart(body, s); g < segment.gateEnd; ++g) {
      const PlanGate& gate = body.gates[g];
      level[gate.dst] = std::max(level[gate.a >> 1], level[gate.b >> 1]);
      steps.push_back({level[gate.dst], g});
    }
    if (segment.call == PlanSegment::kNoCall) continue;
    const PlanCall& call = body.calls[segment.call];
    std::uint32_t waits = 0;
    for (std::uint32_t k = 0; k < bodies[call.callee].inputs; ++k)
      waits = std::max(waits, level[body.args[call.args + k] >> 1]);
    for (std::size_t k = 0; k < bodies[call.callee].outputs.size(); ++k) level[body.results[call.results + k]] = waits + 1;
    // The shift by one keeps call 0 apart from gate 0.
    steps.push_back({waits, -static_cast<std::int64_t>(segment.call) - 1});
  }
  // Must be stable: a gate and its reader may share a level, and only the written order keeps the
  // writer first.
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.level < b.level; });
  PlanBody ordered = body;
  ordered.gates.clear();
  ordered.segments.clear();
  ordered.calls.clear();
  for (const Step& step : steps) {
    if (step.op >= 0) {
      ordered.gates.push_back(body.gates[static_cast<std::size_t>(step.op)]);
      continue;
    }
    // Calls are renumbered in their new order, so segment s ends in call s; a last segment without
    // a call takes the remaining gates, even if there are none.
    ordered.segments.push_back({static_cast<std::uint32_t>(ordered.gates.size()), static_cast<std::int32_t>(ordered.calls.size())});
    ordered.calls.push_back(body.calls[static_cast<std::size_t>(-step.op - 1)]);
  }
  ordered.segments.push_back({static_cast<std::uint32_t>(ordered.gates.size()), PlanSegment::kNoCall});
  return ordered;
}

// For each call, the first segment (its gates or its call) that reads one
// of its results; the segment count when only the outputs do.
std::vector<std::uint32_t> JoinSegments(const PlanBody& body, const PlanBodies& bodies) {
  const std::uint32_t end = static_cast<std::uint32_t>(body.segments.size());
  // Outputs are not entered as reads: a result that only they use keeps `end` and is joined after
  // the last segment.
  std::vector<std::uint32_t> firstRead(body.slots, end);
  auto read = [&](PlanLiteral literal, std::uint32_t s) { firstRead[literal >> 1] = std::min(firstRead[literal >> 1], s); };
  for (std::uint32_t s = 0; s < end; ++s) {
    const PlanSegment& segment = body.segments[s];
    for (std::uint32_t g = SegmentStart(body, s); g < segment.gateEnd; ++g) {
      read(body.gates[g].a, s);
      read(body.gates[g].b, s);
    }
    if (segment.call == PlanSegment::kNoCall) continue;
    const PlanCall& call = body.calls[segment.call];
    for (std::uint32_t k = 0; k < bodies[call.callee].inputs; ++k) read(body.args[call.args + k], s);
  }
  std::vector<std::uint32_t> joins;
  for (const PlanCall& call : body.calls) {
    // The earliest read of any result decides, as Join brings back all results at once: first
    // reads in segments 2 and 3 give 2. A call without outputs keeps `end`.
    std::uint32_t join = end;
    for (std::size_t k = 0; k < bodies[call.callee].outputs.size(); ++k)
      join = std::min(join, firstRead[body.results[call.results + k]]);
    joins.push_back(join);
  }
  return joins;
}

}  // namespace

// Adds up the slots of the deepest call chain, which works because callees precede callers. Each
// thread gets a stack of that depth, so 1000 slots on 4 threads take 32000 bytes.
std::size_t SpreadEvaluation::BytesNeeded(const PlanBodies& bodies, int threads) {
  std::vector<std::size_t> slots(bodies.size(), 0);
  std::size_t bodyBytes = 0;
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    std::size_t deepest = 0;
    for (const PlanCall& call : bodies[b].calls) deepest = std::max(deepest, slots[call.callee]);
    slots[b] = bodies[b].slots + deepest;
    bodyBytes += 16 * (bodies[b].gates.size() + bodies[b].calls.size() + bodies[b].args.size() + bodies[b].results.size());
  }
  return bodyBytes + (bodies.empty() ? 0 : slots.back()) * sizeof(PlanWord) * static_cast<std::size_t>(threads);
}

// The bodies must be single-assignment: CallsFirst moves steps past each other and Join writes
// results late, which a slot with several writers would not survive.
SpreadEvaluation::SpreadEvaluation(const PlanBodies& bodies, int threads)
    : joinSegment_(bodies.size()), large_(bodies.size(), 0) {
  std::vector<std::size_t> gates(bodies.size(), 0);  // per evaluation, calls counted in full
  std::vector<std::size_t> stackSlots(bodies.size(), 0);
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    bodies_.push_back(CallsFirst(bodies[b], bodies));
    joinSegment_[b] = JoinSegments(bodies_[b], bodies);
    gates[b] = bodies[b].gates.size();
    std::size_t deepest = 0;
    for (const PlanCall& call : bodies[b].calls) {
      // The cap at half the range keeps the next sum from overflowing, however often calls
      // multiply. A body of 100 gates that calls one of 2000 twice counts 4100, which reaches the
      // 4096 of a large body.
      gates[b] = std::min(gates[b] + gates[call.callee], SIZE_MAX / 2);
      deepest = std::max(deepest, stackSlots[call.callee]);
    }
    large_[b] = gates[b] >= kGatesWorthAThread;
    stackSlots[b] = bodies[b].slots + deepest;
  }
  const std::size_t stackWords = bodies.empty() ? 1 : stackSlots.back();
  stack_.resize(stackWords);
  for (int t = 1; t < threads; ++t) {
    // Held by pointer, as the thread keeps a reference to its Worker while `workers_` still grows.
    // With `threads` at 1 none is started, and Hand then finds nobody.
    workers_.push_back(std::make_unique<Worker>());
    Worker& worker = *workers_.back();
    // A worker may run any called body from the bottom of its own stack; the main body's depth
    // bounds them all.
    worker.stack.resize(stackWords);
    worker.thread = std::thread([this, &worker] { Serve(worker); });
  }
}

SpreadEvaluation::~SpreadEvaluation() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so that a worker cannot test the flag and then miss the notification
    // before it sleeps. No Run may be in progress.
    stopping_ = true;
  }
  runStarted_.notify_all();
  for (auto& worker : workers_) worker->thread.join();
}

void SpreadEvaluation::Serve(Worker& worker) {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      runStarted_.wait(lock, [&] { return stopping_ || running_.load(); });
      if (stopping_) return;
    }
    while (running_.load(std::memory_order_acquire)) {
      // The exchange empties `task` before the worker is marked idle again, so it cannot wipe out
      // a later hand-off; acquire makes the task's fields visible.
      Task* task = worker.task.exchange(nullptr, std::memory_order_acquire);
      if (task == nullptr) {
        std::this_thread::yield();
        continue;
      }
      const PlanBody& body = bodies_[task->body];
      PlanWord* frame = worker.stack.data();
      frame[0] = 0;
      std::copy(task->inputs.begin(), task->inputs.end(), frame + 1);
      Exec(task->body, frame);
      for (std::size_t k = 0; k < body.outputs.size(); ++k) task->outputs[k] = ReadLiteral(frame, body.outputs[k]);
      // Idle first, so a caller that sees `done` can find this worker free again. `done` is the
      // last touch of the task, as its owner may destroy it from then on.
      worker.idle.store(true, std::memory_order_release);
      task->done.store(true, std::memory_order_release);
    }
  }
}

// Hands the call to an idle thread; false when none is idle.
bool SpreadEvaluation::Hand(const PlanBody& body, const PlanCall& call, const PlanWord* frame, Task& task) {
  for (auto& worker : workers_) {
    // Reset for each worker, because a failed exchange overwrites it with the value found.
    bool idle = true;
    if (!worker->idle.compare_exchange_strong(idle, false, std::memory_order_acq_rel)) continue;
    const PlanBody& callee = bodies_[call.callee];
    task.body = call.callee;
    task.inputs.resize(callee.inputs);
    task.outputs.resize(callee.outputs.size());
    // Arguments are copied with their inversions applied, so the worker never reads the caller's
    // frame, which keeps changing.
    for (std::uint32_t k = 0; k < callee.inputs; ++k) task.inputs[k] = ReadLiteral(frame, body.args[call.args + k]);
    task.done.store(false, std::memory_order_relaxed);
    worker->task.store(&task, std::memory_order_release);
    return true;
  }
  return false;
}

void SpreadEvaluation::Join(const PlanBody& body, const Pending& pending, PlanWord* frame) {
  while (!pending.task->done.load(std::memory_order_acquire)) std::this_thread::yield();
  const PlanCall& call = body.calls[pending.call];
  for (std::size_t k = 0; k < pending.task->outputs.size(); ++k)
    frame[body.results[call.results + k]] = pending.task->outputs[k];
}

// The body's segments in order on this thread; large calls may go to other
// threads, smaller ones run here in the frame above this one.
void SpreadEvaluation::Exec(std::uint32_t b, PlanWord* frame) {
  const PlanBody& body = bodies_[b];
  const GateLoop loop = GateLoopOf(GateLoopKind::Word);
  std::vector<Pending> pending;
  // Tasks are held by pointer so that their addresses stay put while workers use them; they live
  // until Exec returns, after the final join.
  std::vector<std::unique_ptr<Task>> tasks;
  auto joinUpTo = [&](std::uint32_t segment) {
    for (std::size_t p = 0; p < pending.size();) {
      if (joinSegment_[b][pending[p].call] > segment) {
        ++p;
        continue;
      }
      Join(body, pending[p], frame);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(p));
    }
  };
  for (std::uint32_t s = 0; s < body.segments.size(); ++s) {
    joinUpTo(s);
    const PlanSegment& segment = body.segments[s];
    const std::uint32_t first = SegmentStart(body, s);
    loop(body.gates.data() + first, segment.gateEnd - first, frame);
    if (segment.call == PlanSegment::kNoCall) continue;
    const PlanCall& call = body.calls[segment.call];
    if (large_[call.callee]) {
      tasks.push_back(std::make_unique<Task>());
      if (Hand(body, call, frame, *tasks.back())) {
        pending.push_back({static_cast<std::uint32_t>(segment.call), tasks.back().get()});
        continue;
      }
      tasks.pop_back();
    }
    const PlanBody& callee = bodies_[call.callee];
    // The callee's frame starts above all slots of this one, so pending results can still be
    // written back below it.
    PlanWord* calleeFrame = frame + body.slots;
    calleeFrame[0] = 0;
    for (std::uint32_t k = 0; k < callee.inputs; ++k) calleeFrame[1 + k] = ReadLiteral(frame, body.args[call.args + k]);
    Exec(call.callee, calleeFrame);
    for (std::size_t k = 0; k < callee.outputs.size(); ++k)
      frame[body.results[call.results + k]] = ReadLiteral(calleeFrame, callee.outputs[k]);
  }
  // No join segment exceeds the segment count, so nothing stays pending when the outputs are read
  // and `tasks` is destroyed.
  joinUpTo(static_cast<std::uint32_t>(body.segments.size()));
}

// One run at a time, as stack_, running_ and the workers are shared. A worker still asleep can be
// handed a task; it takes it once awake, since running_ stays set until all calls are joined.
void SpreadEvaluation::Run(const PlanWord* inputs, PlanWord* outputs) {
  {
    std::lock_guard lock(mutex_);
    running_.store(true);
  }
  runStarted_.notify_all();
  const PlanBody& main = bodies_.back();
  PlanWord* frame = stack_.data();
  frame[0] = 0;
  std::copy_n(inputs, main.inputs, frame + 1);
  Exec(static_cast<std::uint32_t>(bodies_.size() - 1), frame);
  for (std::size_t k = 0; k < main.outputs.size(); ++k) outputs[k] = ReadLiteral(frame, main.outputs[k]);
  running_.store(false, std::memory_order_release);
}
