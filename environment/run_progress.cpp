// The progress box is drawn straight onto the terminal: the run holds the
// event loop, so no view could draw it; the whole screen is repainted
// after the run anyway.
#include "environment/run_progress.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/terminal/key_codes.h"

namespace {

constexpr int kBoxWidth = 36;
constexpr std::uint8_t kBoxColour = 0x70;  // black on light grey, as dialogs are
constexpr std::string_view kLines[] = {"", "Running the scheme...", "Esc cancels the run", ""};

// One row of the box: the frame's characters (code page 866) round `text`,
// centred.
std::vector<TScreenCell> BoxRow(char left, char fill, char right, std::string_view text) {
  std::vector<TScreenCell> cells(kBoxWidth, TScreenCell{static_cast<std::uint8_t>(fill), kBoxColour});
  cells.front().ch = static_cast<std::uint8_t>(left);
  cells.back().ch = static_cast<std::uint8_t>(right);
  std::size_t at = (kBoxWidth - text.size()) / 2;
  for (std::size_t i = 0; i < text.size(); ++i) cells[at + i].ch = static_cast<std::uint8_t>(text[i]);
  return cells;
}

}  // namespace

TRunProgress::TRunProgress(Terminal& terminal) : terminal_(terminal), start_(terminal.NowMilliseconds()) {}

bool TRunProgress::operator()() {
  if (lowMemory_()) return true;
  const std::uint64_t now = terminal_.NowMilliseconds();
  if (!shown_ && now - start_ < kQuietMilliseconds) return false;
  if (!shown_) ShowBox();
  // The keyboard is looked at a few times a second, each look a short wait.
  if (now - lastLook_ < kLookMilliseconds) return false;
  lastLook_ = now;
  cancelled_ = EscapePressed();
  return cancelled_;
}

void TRunProgress::ShowBox() {
  shown_ = true;
  const int left = std::max(0, (terminal_.Columns() - kBoxWidth) / 2);
  int top = std::max(0, (terminal_.Rows() - 6) / 2);
  std::vector<std::vector<TScreenCell>> rows{BoxRow('\xC9', '\xCD', '\xBB', "")};
  for (std::string_view line : kLines) rows.push_back(BoxRow('\xBA', ' ', '\xBA', line));
  rows.push_back(BoxRow('\xC8', '\xCD', '\xBC', ""));
  for (const std::vector<TScreenCell>& row : rows) {
    int width = std::min(kBoxWidth, terminal_.Columns() - left);
    if (top < terminal_.Rows() && width > 0) terminal_.WriteCells(left, top, row.data(), width);
    ++top;
  }
  terminal_.ShowCursor(false);
  terminal_.Flush();
}

// Takes every input waiting; other keys are dropped, as the run holds the
// screen.
bool TRunProgress::EscapePressed() {
  TTerminalInput input;
  while (terminal_.ReadInput(input, 1)) {
    if (input.kind == TTerminalInput::Kind::Key && input.keyCode == kbEsc) return true;
  }
  return false;
}
