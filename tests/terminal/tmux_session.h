// A shell in a detached 80 x 25 tmux pane on a tmux server of its own, for
// driving the built binary through a real terminal: keys in, the pane's
// text and cursor out, and waiting with a deadline instead of sleeping;
// plus the fixture that gives each terminal test such a shell.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/scratch_directory.h"

class TmuxSession {
 public:
  static bool TmuxAvailable() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  /// Starts the server and a shell with the prompt "qv$ " in `directory`.
  explicit TmuxSession(const std::string& directory)
      : socket_("quorvex-" + std::to_string(getpid()) + "-" + std::to_string(++sessionCount_)) {
    Tmux({"-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-c", directory,
          "exec env -u TMUX TERM=xterm-256color LANG=C.UTF-8 PS1='qv$ ' sh"});
    socketPath_ = Format("#{socket_path}");
  }
  /// Ends the server, its pane and whatever runs there; the socket goes too.
  ~TmuxSession() {
    Tmux({"kill-server"});
    if (!socketPath_.empty()) unlink(socketPath_.c_str());
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  /// Types the text as it stands, then Enter.
  void TypeLine(const std::string& text) {
    Tmux({"send-keys", "-l", text});
    Tmux({"send-keys", "Enter"});
  }
  /// Any other tmux command on this server, such as "resize-window".
  std::string Command(const std::vector<std::string>& args) { return Tmux(args); }
  /// Presses keys by their tmux names ("Enter", "Down", "Escape").
  void Press(const std::string& key) { Tmux({"send-keys", key}); }

  /// The 25 rows of the pane as UTF-8, trailing blanks dropped.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    std::string text = Tmux({"capture-pane", "-p"});
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      rows.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    rows.resize(25);
    return rows;
  }
  /// A tmux format of the pane, such as "#{cursor_x}".
  std::string Format(const std::string& format) {
    std::string value = Tmux({"display-message", "-p", format});
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  /// Polls the pane until `ready` holds for its rows; false after the
  /// deadline, with the last rows printed for the failure report.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& ready,
               std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::vector<std::string> rows;
    for (;;) {
      rows = Rows();
      if (ready(rows)) return true;
      if (std::chrono::steady_clock::now() > end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string picture;
    for (const std::string& row : rows) picture += "|" + row + "\n";
    ADD_FAILURE() << "the pane never got ready; it shows:\n" << picture;
    return false;
  }
  bool WaitForText(const std::string& text) {
    return WaitFor([&](const std::vector<std::string>& rows) {
      for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
      return false;
    });
  }

 private:
  static std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }

  std::string Tmux(const std::vector<std::string>& args) {
    std::string command = "tmux -L " + Quoted(socket_);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, count);
      pclose(pipe);
    }
    return output;
  }

  static inline int sessionCount_ = 0;
  std::string socket_;
  std::string socketPath_;
};

inline bool AnyRowHas(const std::vector<std::string>& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh temporary directory with a shell at its prompt in a pane started
// there, both gone after each test; the test is skipped where tmux is missing.
class TmuxShellTest : public ::testing::Test {
 protected:
  explicit TmuxShellTest(const std::string& directoryPrefix) : scratch_(directoryPrefix), dir_(scratch_.dir) {}

  void SetUp() override {
    if (!TmuxSession::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    PrepareDirectory();
    session_ = std::make_unique<TmuxSession>(dir_.string());
    ASSERT_TRUE(session_->WaitForText("qv$"));
  }
  void TearDown() override { session_.reset(); }

  /// Puts the files the shell should find in the directory before it starts.
  virtual void PrepareDirectory() {}
  /// False once SetUp skipped the test or failed; a longer SetUp stops there.
  bool ShellReady() const { return !IsSkipped() && !HasFatalFailure(); }

  ScratchDirectory scratch_;
  const std::filesystem::path dir_;
  std::unique_ptr<TmuxSession> session_;
};
