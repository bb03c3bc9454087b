// The whole environment on the in-memory terminal, started in a fresh
// temporary directory of its own (the run file goes to the current
// directory); the application's state goes with it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "environment/run_command.h"
#include "environment/scheme_app.h"
#include "environment/scheme_commands.h"
#include "environment/scheme_edit_window.h"
#include "framework/core/desktop.h"
#include "framework/editor/editor.h"
#include "framework/editor/file_editor.h"
#include "framework/controls/history.h"
#include "framework/controls/static_text.h"
#include "base/heap_limit.h"
#include "framework/core/window.h"
#include "base/cp866.h"
#include "tests/framework/step_terminal.h"
#include "scheme_app_session.h"
#include "tests/scratch_directory.h"
#include "tests/shared_schemes.h"

class EnvironmentTest : public ::testing::Test {
 protected:
  ~EnvironmentTest() override { app.reset(); }

  /// Starts the application with `arguments`; the input scripted so far
  /// answers whatever start-up shows.
  void Start(const std::vector<std::string>& arguments) {
    app = std::make_unique<TSchemeApp>(terminal, arguments);
    Pump();
  }

  /// Handles every scripted input (and step), then paints.
  void Pump() { PumpScriptedInput(*app, terminal); }

  /// Row y as the terminal shows it, in UTF-8.
  std::string Row(int y) const { return Cp866ToUtf8(terminal.RowText(y)); }
  bool ScreenHas(std::string_view text) const {
    for (int y = 0; y < terminal.Rows(); ++y)
      if (Row(y).find(text) != std::string::npos) return true;
    return false;
  }
  std::string Screen() const {
    std::string picture;
    for (int y = 0; y < terminal.Rows(); ++y) picture += "|" + Row(y) + "\n";
    return picture;
  }

  /// Writes `text` to `name` in the test's directory; returns the full path.
  std::string WriteFile(const std::string& name, std::string_view text) const {
    std::filesystem::path path = std::filesystem::path(directory) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string PathOf(const std::string& name) const {
    return (std::filesystem::path(directory) / name).string();
  }

  /// The editor window in front, or null.
  static TSchemeEditWindow* FrontWindow() { return dynamic_cast<TSchemeEditWindow*>(TProgram::DeskTop()->current); }
  /// The visible editor windows, front first.
  static std::vector<TSchemeEditWindow*> VisibleWindows() {
    std::vector<TSchemeEditWindow*> windows;
    TProgram::DeskTop()->ForEach([&](TView* view) {
      auto* window = dynamic_cast<TSchemeEditWindow*>(view);
      if (window != nullptr && (window->state & sfVisible) != 0) windows.push_back(window);
    });
    return windows;
  }

  /// The modal view on top (a dialog or message box), or null.
  static TWindow* TopWindow() { return dynamic_cast<TWindow*>(Framework().views.topView); }
  /// The text of the message box on top.
  static std::string TopMessage() {
    std::string text;
    if (TWindow* box = TopWindow())
      box->ForEach([&](TView* view) {
        if (auto* message = dynamic_cast<TStaticText*>(view); message != nullptr && text.empty()) text = message->text;
      });
    return text;
  }
  static std::string TopTitle() { return TopWindow() != nullptr ? TopWindow()->GetTitle(80) : std::string(); }

  /// Queues a command as if a menu or key gave it.
  void Command(std::uint16_t command) { app->PutEvent(TEvent::Message(evCommand, command)); }

  ScratchDirectory scratch{"quorvex-env-"};
  std::string directory = scratch.dir.string();
  WorkingDirectoryChange inDirectory{scratch.dir};
  StepTerminal terminal{80, 25};
  std::unique_ptr<TSchemeApp> app;
};

/// While it lives, no file may grow past `bytes` and a write past it
/// fails (instead of raising SIGXFSZ), as on a full disk.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) : savedHandler_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit tight = saved_;
    tight.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  struct rlimit saved_ {};
  sighandler_t savedHandler_;
};

/// False where the C library's heap figures miss the program's allocations,
/// as under the sanitizers' own allocator: low memory cannot be provoked.
inline bool HeapFiguresSeeAllocations() {
  const std::size_t before = HeapBytesInUse();
  void* volatile block = std::malloc(1 << 20);
  const bool seen = HeapBytesInUse() >= before + (1 << 20);
  std::free(block);
  return seen;
}

// A small scheme that compiles and runs.
inline const std::string kHalfAdder = CrLfText(kHalfAdderLines);
