// One vector evaluated on several threads: a call whose callee is large
// is handed to an idle thread while the caller goes on, and its results
// are taken back just before the first gate or call that reads them. A tree
// of circuits, whose calls of one level do not read each other, then runs
// on every core, which keeps a recompute on the run screen quick.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "simulation/plan_program.h"

class SpreadEvaluation {
 public:
  /// Over single-assignment bodies (kept by reference); `threads` counts
  /// the calling thread.
  SpreadEvaluation(const PlanBodies& bodies, int threads);
  ~SpreadEvaluation();
  SpreadEvaluation(const SpreadEvaluation&) = delete;
  SpreadEvaluation& operator=(const SpreadEvaluation&) = delete;

  /// Bytes of the stacks: one per thread.
  static std::size_t BytesNeeded(const PlanBodies& bodies, int threads);

  /// One word per slot: inputs[k] and outputs[k] as for a plan's Evaluate.
  void Run(const PlanWord* inputs, PlanWord* outputs);

 private:
  struct Task {
    std::uint32_t body = 0;
    std::vector<PlanWord> inputs;
    std::vector<PlanWord> outputs;
    std::atomic<bool> done{true};
  };
  struct Worker {
    std::thread thread;
    std::condition_variable wake;
    Task* task = nullptr;
    std::vector<PlanWord> stack;
  };
  // Per body: the segment before which each call's results are needed.
  struct CallJoins {
    std::vector<std::uint32_t> joinSegment;
  };
  struct Pending {
    std::uint32_t call;
    Task* task;
  };

  void Exec(std::uint32_t b, PlanWord* frame);
  bool Hand(const PlanBody& body, const PlanCall& call, const PlanWord* frame, Task& task);
  void Join(const PlanBody& body, const Pending& pending, PlanWord* frame);
  void Serve(Worker& worker);

  const PlanBodies& bodies_;
  std::vector<CallJoins> joins_;
  std::vector<char> large_;  // a body worth a thread of its own
  std::vector<std::size_t> stackSlots_;
  std::vector<PlanWord> stack_;
  std::mutex mutex_;
  std::vector<Worker*> idle_;
  std::vector<std::unique_ptr<Worker>> workers_;
  bool stopping_ = false;
};
