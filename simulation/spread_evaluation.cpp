// Spread evaluation: calls handed to idle threads and joined before their
// results are read; every thread has a stack of its own.
#include "simulation/spread_evaluation.h"

#include <algorithm>

#include "simulation/plan_gate_loops.h"

namespace {

// A callee of fewer gates per evaluation runs on the caller's thread.
constexpr std::size_t kGatesWorthAThread = std::size_t{1} << 16;

std::uint32_t SegmentStart(const PlanBody& body, std::size_t segment) {
  return segment == 0 ? 0 : body.segments[segment - 1].gateEnd;
}

// For each call, the first segment (its gates or its call) that reads one
// of its results; the segment count when only the outputs do.
std::vector<std::uint32_t> JoinSegments(const PlanBody& body, const PlanBodies& bodies) {
  // The segment count stands for "read by no segment"; such a call is joined at the end of Exec.
  const std::uint32_t end = static_cast<std::uint32_t>(body.segments.size());
  std::vector<std::uint32_t> firstRead(body.slots, end);
  // A literal's slot is its value without the lowest bit, so both forms of a literal count as
  // reads of the same slot.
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
    // The earliest read of any result decides: results first read in segments 4 and 2 give 2, and
    // segment 1 can run while the call is still out.
    std::uint32_t join = end;
    for (std::size_t k = 0; k < bodies[call.callee].outputs.size(); ++k)
      join = std::min(join, firstRead[body.results[call.results + k]]);
    joins.push_back(join);
  }
  return joins;
}

}  // namespace

// Adds up the stacks alone. One stack holds a body's slots plus its deepest callee, since calls
// made one after another reuse the same space: 100 slots calling bodies of 40 and 60 need 160
// words per thread. Callees must stand before their callers and the main body last, and the
// constructor sizes its stacks by the same sum.
std::size_t SpreadEvaluation::BytesNeeded(const PlanBodies& bodies, int threads) {
  std::vector<std::size_t> slots(bodies.size(), 0);
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    std::size_t deepest = 0;
    for (const PlanCall& call : bodies[b].calls) deepest = std::max(deepest, slots[call.callee]);
    slots[b] = bodies[b].slots + deepest;
  }
  return (bodies.empty() ? 0 : slots.back()) * sizeof(PlanWord) * static_cast<std::size_t>(threads);
}

SpreadEvaluation::SpreadEvaluation(const PlanBodies& bodies, int threads)
    : bodies_(bodies), joins_(bodies.size()), large_(bodies.size(), 0), stackSlots_(bodies.size(), 0) {
  std::vector<std::size_t> gates(bodies.size(), 0);  // per evaluation, calls counted in full
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    joins_[b].joinSegment = JoinSegments(bodies[b], bodies);
    gates[b] = bodies[b].gates.size();
    // Both terms are at most SIZE_MAX / 2, so the sum can't wrap before it is capped. A callee
    // counts once per call: 1000 gates plus two calls of 70000 make 141000, above the limit of
    // 65536.
    for (const PlanCall& call : bodies[b].calls) gates[b] = std::min(gates[b] + gates[call.callee], SIZE_MAX / 2);
    large_[b] = gates[b] >= kGatesWorthAThread;
    std::size_t deepest = 0;
    for (const PlanCall& call : bodies[b].calls) deepest = std::max(deepest, stackSlots_[call.callee]);
    stackSlots_[b] = bodies[b].slots + deepest;
  }
  const std::size_t stackWords = bodies.empty() ? 1 : stackSlots_.back();
  stack_.resize(stackWords);
  // Starts at 1 because the thread that calls Run is the first one; with one thread there are no
  // workers and every call runs in place.
  for (int t = 1; t < threads; ++t) {
    // Workers are held by pointer so that their addresses, kept by idle_ and by the thread's
    // lambda, survive growth of the vector.
    workers_.push_back(std::make_unique<Worker>());
    Worker& worker = *workers_.back();
    worker.stack.resize(stackWords);
    idle_.push_back(&worker);
    worker.thread = std::thread([this, &worker] { Serve(worker); });
  }
}

SpreadEvaluation::~SpreadEvaluation() {
  {
    // Set under the mutex so that a worker can't test the flag, miss the change and then sleep
    // through the notification. A stopping worker ignores a task it was given, so Run must have
    // returned first.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  for (auto& worker : workers_) worker->wake.notify_one();
  for (auto& worker : workers_) worker->thread.join();
}

void SpreadEvaluation::Serve(Worker& worker) {
  std::unique_lock lock(mutex_);
  for (;;) {
    worker.wake.wait(lock, [&] { return stopping_ || worker.task != nullptr; });
    if (stopping_) return;
    Task* task = worker.task;
    // Released while the body runs, so that other threads, and this one through nested calls, can
    // hand out work.
    lock.unlock();
    const PlanBody& body = bodies_[task->body];
    PlanWord* frame = worker.stack.data();
    frame[0] = 0;
    std::copy(task->inputs.begin(), task->inputs.end(), frame + 1);
    Exec(task->body, frame);
    // Results leave through the task because the next task overwrites this stack.
    for (std::size_t k = 0; k < body.outputs.size(); ++k) task->outputs[k] = ReadLiteral(frame, body.outputs[k]);
    lock.lock();
    // Cleared before the next wait, whose condition would otherwise run the same task again.
    worker.task = nullptr;
    idle_.push_back(&worker);
    task->done.store(true);
    task->done.notify_one();
  }
}

// Hands the call to an idle thread; false when none is idle.
bool SpreadEvaluation::Hand(const PlanBody& body, const PlanCall& call, const PlanWord* frame, Task& task) {
  const PlanBody& callee = bodies_[call.callee];
  std::lock_guard lock(mutex_);
  if (idle_.empty()) return false;
  Worker* worker = idle_.back();
  idle_.pop_back();
  task.body = call.callee;
  task.inputs.resize(callee.inputs);
  task.outputs.resize(callee.outputs.size());
  for (std::uint32_t k = 0; k < callee.inputs; ++k) task.inputs[k] = ReadLiteral(frame, body.args[call.args + k]);
  task.done.store(false);
  worker->task = &task;
  worker->wake.notify_one();
  return true;
}

void SpreadEvaluation::Join(const PlanBody& body, const Pending& pending, PlanWord* frame) {
  pending.task->done.wait(false);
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
  // Owns the tasks until Exec returns; pending points into them, and unique_ptr keeps their
  // addresses fixed as the vector grows.
  std::vector<std::unique_ptr<Task>> tasks;
  auto joinUpTo = [&](std::uint32_t segment) {
    for (std::size_t p = 0; p < pending.size();) {
      // At segment 2 a call with join segment 2 is waited for, while one with 5 stays pending.
      // After an erase, p already points at the next entry.
      if (joins_[b].joinSegment[pending[p].call] > segment) {
        ++p;
        continue;
      }
      Join(body, pending[p], frame);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(p));
    }
  };
  for (std::uint32_t s = 0; s < body.segments.size(); ++s) {
    // Comes before the gates, as they or the segment's own call may read the results.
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
      // No thread was idle, so the unused task is dropped and the call runs below like a small
      // one.
      tasks.pop_back();
    }
    const PlanBody& callee = bodies_[call.callee];
    // The callee's frame starts right after this body's slots, inside the stack depth computed in
    // the constructor. Slot 0 is zeroed and the inputs follow from slot 1, the same layout Serve
    // and Run prepare. Results are copied out at once because the next call made here reuses the
    // space.
    PlanWord* calleeFrame = frame + body.slots;
    calleeFrame[0] = 0;
    for (std::uint32_t k = 0; k < callee.inputs; ++k) calleeFrame[1 + k] = ReadLiteral(frame, body.args[call.args + k]);
    Exec(call.callee, calleeFrame);
    for (std::size_t k = 0; k < callee.outputs.size(); ++k)
      frame[body.results[call.results + k]] = ReadLiteral(calleeFrame, callee.outputs[k]);
  }
  // Collects the calls whose results only the outputs read, or nothing reads; the caller takes the
  // outputs from this frame right after.
  joinUpTo(static_cast<std::uint32_t>(body.segments.size()));
}

// Needs at least one body, the main one being last. The frame lies in stack_, so runs of one
// object must not overlap.
void SpreadEvaluation::Run(const PlanWord* inputs, PlanWord* outputs) {
  const PlanBody& main = bodies_.back();
  PlanWord* frame = stack_.data();
  frame[0] = 0;
  std::copy_n(inputs, main.inputs, frame + 1);
  Exec(static_cast<std::uint32_t>(bodies_.size() - 1), frame);
  for (std::size_t k = 0; k < main.outputs.size(); ++k) outputs[k] = ReadLiteral(frame, main.outputs[k]);
}
