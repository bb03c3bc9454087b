// One vector evaluated on several threads: a call whose callee is large
// is handed to an idle thread while the caller goes on, and its results
// are taken back just before the first gate or call that reads them. Each
// body is first reordered so that calls come as early as their arguments
// allow and gates that read call results as late as possible, so that the
// calls of a tree of circuits, which do not read each other, are all
// handed out before the first of them is waited for.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "simulation/plan/plan_program.h"

class SpreadEvaluation {
 public:
  /// Over single-assignment bodies; `threads` counts the calling thread.
  SpreadEvaluation(const PlanBodies& bodies, int threads);
  ~SpreadEvaluation();
  SpreadEvaluation(const SpreadEvaluation&) = delete;
  SpreadEvaluation& operator=(const SpreadEvaluation&) = delete;

  /// Bytes of the reordered bodies and of the stacks, one per thread.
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
  // While a run lasts the workers spin on `task`, so a hand-off costs no
  // wake-up; between runs they sleep.
  struct Worker {
    std::thread thread;
    std::atomic<Task*> task{nullptr};
    std::atomic<bool> idle{true};
    std::vector<PlanWord> stack;
  };
  struct Pending {
    std::uint32_t call;
    Task* task;
  };

  void Exec(std::uint32_t b, PlanWord* frame);
  bool Hand(const PlanBody& body, const PlanCall& call, const PlanWord* frame, Task& task);
  static void Join(const PlanBody& body, const Pending& pending, PlanWord* frame);
  void Serve(Worker& worker);

  PlanBodies bodies_;
  std::vector<std::vector<std::uint32_t>> joinSegment_;  // per body and call
  std::vector<char> large_;                              // a body worth a thread of its own
  std::vector<PlanWord> stack_;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::mutex mutex_;
  std::condition_variable runStarted_;
  std::atomic<bool> running_{false};
  bool stopping_ = false;
};
