// A memory terminal that runs the test's next step whenever the scripted
// input has run out, so a test can look at the screen and go on typing while
// a modal loop (an open menu, a dialog) is still running. With no steps and
// no input left for long it fails the test and types Esc, so a loop that
// never ends cannot hang the test program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>

#include "framework/terminal/memory_terminal.h"

class StepTerminal : public MemoryTerminal {
 public:
  using MemoryTerminal::MemoryTerminal;

  /// Queues a step; steps run in order, one per time the input runs out.
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  bool StepsDone() const { return steps_.empty(); }
  /// Reads the painted screen: the program paints before it reads input.
  bool ReadInput(TTerminalInput& input, int timeoutMs) override {
    if (PendingInputs() == 0 && !steps_.empty()) {
      std::function<void()> step = std::move(steps_.front());
      steps_.pop_front();
      step();
    }
    idleReads_ = PendingInputs() == 0 ? idleReads_ + 1 : 0;
    if (idleReads_ > kPatience) {
      ADD_FAILURE() << "a modal loop waited for input that the test never gave";
      if (++escapes_ > kMaxEscapes) std::abort();
      idleReads_ = 0;
      PushKey(kbEsc);
    }
    return MemoryTerminal::ReadInput(input, timeoutMs);
  }

 private:
  static constexpr int kPatience = 5000;
  static constexpr int kMaxEscapes = 20;
  std::deque<std::function<void()>> steps_;
  int idleReads_ = 0;
  int escapes_ = 0;
};
