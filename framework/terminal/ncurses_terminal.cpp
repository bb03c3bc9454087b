// ncursesw backend. ncurses keeps the screen image and sends the changes;
// keyboard and mouse bytes bypass it (keypad off) and go through our own
// decoder, so the same decoding is tested on recorded bytes.
#include "framework/terminal/ncurses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "framework/terminal/terminal_restore.h"

namespace {

constexpr std::uint32_t kUnknownCell = 0xFFFFFFFF;
constexpr std::string_view kModesOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr std::string_view kModesOff = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";

void WriteBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

std::string UnfitTerminal() {
  const char* type = std::getenv("TERM");
  return std::string("the terminal (TERM=") + (type != nullptr ? type : "") + ") cannot show the environment";
}

bool ColorsAllowed() {
  const char* noColor = std::getenv("NO_COLOR");
  return (noColor == nullptr || *noColor == '\0') && has_colors();
}

}  // namespace

NcursesTerminal::NcursesTerminal() : ttyFd_(STDIN_FILENO), outFd_(STDOUT_FILENO) {
  std::setlocale(LC_ALL, "");
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!isatty(ttyFd_) || !isatty(outFd_) || tcgetattr(ttyFd_, &shellState_) != 0)
    throw std::runtime_error("standard input and output must be a terminal");
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) throw std::runtime_error(UnfitTerminal());
  set_term(screen_);
  // A terminal that cannot place the cursor (TERM=dumb) cannot show a screen.
  if (TerminfoString("cup").empty() || TerminfoString("clear").empty()) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    throw std::runtime_error(UnfitTerminal());
  }
  MakeRaw();
  SetUpColors();
  const std::string reset = std::string(kModesOff) + TerminfoString("sgr0") +
                            TerminfoString("cnorm") + TerminfoString("rmcup");
  ArmTerminalRestore(ttyFd_, outFd_, shellState_, reset);
  WriteBytes(outFd_, kModesOn);
  PickUpSize();
}

NcursesTerminal::~NcursesTerminal() {
  if (!suspended_) {
    WriteBytes(outFd_, kModesOff);
    endwin();
  }
  tcsetattr(ttyFd_, TCSADRAIN, &shellState_);
  tcflush(ttyFd_, TCIFLUSH);
  DisarmTerminalRestore();
  delscreen(screen_);
}

// Every key is a key: no signals, no flow control, no line ends changed.
void NcursesTerminal::MakeRaw() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  tcgetattr(ttyFd_, &programState_);
  programState_.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  programState_.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  programState_.c_cc[VMIN] = 1;
  programState_.c_cc[VTIME] = 0;
  tcsetattr(ttyFd_, TCSADRAIN, &programState_);
  def_prog_mode();
}

void NcursesTerminal::SetUpColors() {
  const bool allowed = ColorsAllowed();
  if (allowed) start_color();
  depth_ = DepthForColorCount(allowed ? COLORS : 0, allowed);
}

// Back from a stop: modes, the alternate screen and a full repaint.
void NcursesTerminal::EnterProgramModes() {
  tcsetattr(ttyFd_, TCSADRAIN, &programState_);
  WriteBytes(outFd_, TerminfoString("smcup"));
  WriteBytes(outFd_, kModesOn);
  SetProgramModeActive(true);
  clearok(curscr, TRUE);
  refresh();
}

// A new size starts from an empty screen that the application redraws.
void NcursesTerminal::PickUpSize() {
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
    resize_term(size.ws_row, size.ws_col);
  if (COLS == columns_ && LINES == rows_ && !shown_.empty()) return;
  columns_ = COLS;
  rows_ = LINES;
  shown_.assign(static_cast<std::size_t>(columns_) * rows_, kUnknownCell);
  erase();
  // The terminal may have rewrapped or cropped what it showed, so curses'
  // copy of the screen is no guide: the next refresh repaints every cell.
  clearok(curscr, TRUE);
}

void NcursesTerminal::HandleSignals() {
  DrainTerminalWakeFd();
  const bool continued = TakeContinueRequest();
  if (!TakeResizeRequest() && !continued) return;
  if (continued) EnterProgramModes();
  PickUpSize();
  TTerminalInput resize;
  resize.kind = TTerminalInput::Kind::Resize;
  signalled_.push_back(resize);
}

void NcursesTerminal::WriteCells(int x, int y, const TScreenCell* cells, int count) {
  if (y < 0 || y >= rows_) return;
  for (int i = 0; i < count; ++i)
    if (x + i >= 0 && x + i < columns_) PutCell(x + i, y, cells[i]);
}

void NcursesTerminal::PutCell(int x, int y, TScreenCell cell) {
  std::uint32_t& shown = shown_[static_cast<std::size_t>(y) * columns_ + x];
  const std::uint32_t key = cell.ch | (cell.attr << 8);
  if (shown == key) return;
  shown = key;
  const TCellStyle style = StyleForAttribute(cell.attr, depth_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  const wchar_t text[2] = {cell.ch == 0 ? L' ' : static_cast<wchar_t>(Cp866ToUnicode(cell.ch)), 0};
  cchar_t shape;
  setcchar(&shape, text, attributes, PairFor(style), nullptr);
  mvadd_wch(y, x, &shape);
}

// Pairs are made on first use, so a terminal with few pairs still serves
// the handful of attributes a screen really shows.
short NcursesTerminal::PairFor(const TCellStyle& style) {
  if (style.foreground < 0) return 0;
  short& pair = pairs_[(style.background << 4) | style.foreground];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    init_pair(nextPair_, static_cast<short>(style.foreground), static_cast<short>(style.background));
    pair = nextPair_++;
  }
  return pair;
}

void NcursesTerminal::SetCursor(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}

void NcursesTerminal::Flush() {
  const bool visible = cursorVisible_ && cursorX_ >= 0 && cursorX_ < columns_ &&
                       cursorY_ >= 0 && cursorY_ < rows_;
  if (visible) move(cursorY_, cursorX_);
  leaveok(stdscr, visible ? FALSE : TRUE);
  // The "very visible" cursor is terminfo's block (or at least a
  // different) cursor, the closest a terminal offers to the overwrite cursor.
  const int cursorState = visible ? (blockCursor_ ? 2 : 1) : 0;
  if (shownCursorState_ != cursorState) {
    if (curs_set(cursorState) == ERR && cursorState == 2) curs_set(1);
    shownCursorState_ = cursorState;
  }
  refresh();
}

bool NcursesTerminal::ReadInput(TTerminalInput& input, int timeoutMs) {
  const std::uint64_t start = NowMilliseconds();
  for (;;) {
    HandleSignals();
    if (!signalled_.empty()) {
      input = std::move(signalled_.front());
      signalled_.pop_front();
      return true;
    }
    if (decoder_.Next(input)) return true;
    if (inputClosed_ && decoder_.PendingTimeoutMs() < 0) return false;  // nothing will come
    const std::uint64_t now = NowMilliseconds();
    const int pendingMs = decoder_.PendingTimeoutMs();
    if (pendingMs >= 0 && now >= lastByteMs_ + static_cast<std::uint64_t>(pendingMs)) {
      decoder_.Expire();
      continue;
    }
    const std::uint64_t elapsed = now - start;
    if (timeoutMs >= 0 && elapsed >= static_cast<std::uint64_t>(timeoutMs)) return false;
    int wait = timeoutMs < 0 ? -1 : timeoutMs - static_cast<int>(elapsed);
    if (pendingMs >= 0) {
      const int escapeWait = static_cast<int>(lastByteMs_ + pendingMs - now);
      if (wait < 0 || escapeWait < wait) wait = escapeWait;
    }
    WaitForBytes(wait);
  }
}

// Waits for tty bytes or a signal's wake-up, and feeds what came in.
void NcursesTerminal::WaitForBytes(int timeoutMs) {
  pollfd fds[2] = {{ttyFd_, POLLIN, 0}, {TerminalWakeFd(), POLLIN, 0}};
  if (inputClosed_) fds[0].fd = -1;  // a hung-up tty would wake us for ever
  if (poll(fds, 2, timeoutMs) <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
  char buffer[4096];
  const ssize_t count = read(ttyFd_, buffer, sizeof buffer);
  if (count > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)));
    lastByteMs_ = NowMilliseconds();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    // The terminal went away without a hang-up signal (its other side
    // closed while it is not our controlling terminal): end as a hang-up
    // does, with the emergency save and the terminal restored.
    inputClosed_ = true;
    raise(SIGHUP);
  }
}

std::uint64_t NcursesTerminal::NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec / 1000000);
}

std::tm NcursesTerminal::LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm result{};
  localtime_r(&now, &result);
  return result;
}

// Around a shell command: the shell gets a clean terminal and none of the
// keys typed before it.
void NcursesTerminal::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  SetProgramModeActive(false);
  WriteBytes(outFd_, kModesOff);
  endwin();
  tcflush(ttyFd_, TCIFLUSH);
  decoder_ = TInputDecoder();
}

void NcursesTerminal::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  shownCursorState_ = -1;  // the shell had the cursor in its own shape
  EnterProgramModes();
  TakeContinueRequest();  // a stop while the shell ran needs nothing more
  PickUpSize();
  TTerminalInput resize;
  resize.kind = TTerminalInput::Kind::Resize;
  signalled_.push_back(resize);
}
