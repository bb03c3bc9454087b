// The current-state pointer: set by each state as it is made, given back to
// the one before as it goes.
#include "framework/core/framework_state.h"

#include <cstdio>
#include <cstdlib>

#include "framework/core/commands.h"

TFrameworkState* TFrameworkState::current_ = nullptr;

unsigned short DefaultEditorDialog(int, void*) { return cmCancel; }

TFrameworkState::TFrameworkState() : previous_(current_) { current_ = this; }

TFrameworkState::~TFrameworkState() {
  if (current_ == this) current_ = previous_;
}

TFrameworkState& TFrameworkState::Current() {
  if (current_ == nullptr) {
    std::fputs("framework used without a TFrameworkState\n", stderr);
    std::abort();
  }
  return *current_;
}

TFrameworkState* TFrameworkState::CurrentOrNull() { return current_; }
