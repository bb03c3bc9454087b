// Columns are as wide as the names allow: every name is cut to the same
// width, the widest (up to 10) with which the whole row fits in 78 columns.
// Rows are evaluated through the plan 64 at a time as they come into view.
#include "simulation/run/truth_table_page.h"

#include <algorithm>

#include "compiler/text_helpers.h"
#include "simulation/evaluation/output_functions.h"
#include "simulation/run/run_screen_codes.h"

namespace {

using namespace run_screen_codes;

// Lays out and scrolls a page of truth table rows. The constructor fixes the name cut and the
// screen columns once; Show then centres the current row and reads keys, and a scroll key moves
// top_ through ScrollTo and redraws. DrawRow takes input digits from the bits of the row number
// and output digits from blockOutputs_, which OutputsOfBlock refills when a row belongs to another
// block. The screen and the scheme's plan are held by reference, so both must outlive the page.
constexpr int kWidth = 78;
constexpr std::size_t kNameCut = 10;

// "Esc, T - назад    Стрелки, PgUp, PgDn, Home, End - листать"
constexpr std::string_view kPrompt =
    "Esc, T - \xAD\xA0\xA7\xA0\xA4    \x91\xE2\xE0\xA5\xAB\xAA\xA8, PgUp, PgDn, Home, End - "
    "\xAB\xA8\xE1\xE2\xA0\xE2\xEC";
// "строки" and "из"
constexpr std::string_view kRowsWord = "\xE1\xE2\xE0\xAE\xAA\xA8 ";
constexpr std::string_view kOfWord = " \xA8\xA7 ";

// The row's width with every name cut to `cut`: names and their blanks,
// and " | " between inputs and outputs.
int RowWidth(const std::vector<std::string>& names, std::size_t cut) {
  // The 2 covers the bar and its blank. An empty name still takes one cell, since a digit stands
  // under it.
  int width = 2;
  for (const std::string& name : names) width += static_cast<int>(std::clamp<std::size_t>(name.size(), 1, cut)) + 1;
  return width;
}

}  // namespace

TTruthTablePage::TTruthTablePage(TTextScreen& screen, MainScheme& scheme)
    : screen_(screen), plan_(scheme.Plan()), schemeName_(LeftText(scheme.Name(), 60)), blockOutputs_(kParamPlaces) {
  names_ = scheme.InputNames();
  inputs_ = static_cast<int>(names_.size());
  names_.insert(names_.end(), scheme.OutputNames().begin(), scheme.OutputNames().end());
  outputs_ = static_cast<int>(names_.size()) - inputs_;
  rows_ = std::size_t{1} << inputs_;
  std::size_t cut = kNameCut;
  while (cut > 1 && RowWidth(names_, cut) > kWidth) --cut;
  // Centres the row: inputs A, B and output S have width 2 + 3 * 2 = 8, so A lands in column 1 +
  // 72 / 2 = 37, B in 39 and S in 43, with the bar in 41.
  int column = 1 + (80 - RowWidth(names_, cut)) / 2;
  for (int k = 0; k < static_cast<int>(names_.size()); ++k) {
    if (k == inputs_) column += 2;  // "| " between the groups
    names_[k] = LeftText(names_[k], cut);
    columns_.push_back(column);
    column += static_cast<int>(std::max<std::size_t>(names_[k].size(), 1)) + 1;
  }
}

void TTruthTablePage::Show(std::size_t currentRow) {
  current_ = currentRow;
  top_ = 0;
  // Puts the current row mid-page: row 100 of 256 gives top 90 and screen row 13. Near the start
  // the difference is negative and ScrollTo clamps it.
  ScrollTo(static_cast<long long>(currentRow) - kVisibleRows / 2);
  screen_.SetTextColors(kYellow, kBlack);
  screen_.ClearScreen();
  Draw();
  bool extended = false;
  for (int byte = screen_.ReadKey();; byte = screen_.ReadKey()) {
    if (!HandleKey(byte, extended)) return;
    // A 0 announces a scan code; a second 0 right after it counts as that code, not as another
    // prefix.
    extended = byte == 0 && !extended;
  }
}

// False for the keys that leave the page.
bool TTruthTablePage::HandleKey(int byte, bool extended) {
  // Scan codes share values with letters (72 is also 'H'), so plain bytes can only leave the page
  // and extended ones can only scroll it.
  if (!extended) return !(byte == kEscByte || byte == 'T' || byte == 't');
  const long long top = static_cast<long long>(top_);
  const long long all = static_cast<long long>(rows_);
  switch (byte) {
    case kUpScan: ScrollTo(top - 1); break;
    case kDownScan: ScrollTo(top + 1); break;
    case kPgUpScan: ScrollTo(top - kVisibleRows); break;
    case kPgDnScan: ScrollTo(top + kVisibleRows); break;
    case kHomeScan: ScrollTo(0); break;
    case kEndScan: ScrollTo(all); break;
    default: return true;
  }
  Draw();
  return true;
}

void TTruthTablePage::ScrollTo(long long top) {
  // A table shorter than the page gives 0. With 256 rows the last top is 235, which is where End
  // lands after passing the row count.
  const long long last = std::max<long long>(0, static_cast<long long>(rows_) - kVisibleRows);
  top_ = static_cast<std::size_t>(std::clamp<long long>(top, 0, last));
}

void TTruthTablePage::Draw() {
  screen_.SetTextColors(kYellow, kBlack);
  screen_.GotoXY(41 - static_cast<int>(schemeName_.size() / 2), 1);
  screen_.Write(schemeName_);
  DrawNames();
  int cursorRow = kFirstRow;
  // The clamped top either fills all 21 lines or, for a short table, stays at 0, so scrolling
  // leaves no stale row behind.
  for (int k = 0; k < kVisibleRows; ++k) {
    const std::size_t row = top_ + static_cast<std::size_t>(k);
    if (row < rows_) DrawRow(kFirstRow + k, row);
    if (row == current_) cursorRow = kFirstRow + k;
  }
  DrawPosition();
  screen_.SetTextColors(kYellow, kBlack);
  screen_.GotoXY(41 - static_cast<int>(kPrompt.size() / 2), 25);
  screen_.Write(kPrompt);
  screen_.GotoXY(columns_[0], cursorRow);
}

void TTruthTablePage::DrawNames() {
  screen_.SetTextColors(kGreen, kBlack);
  screen_.GotoXY(1, 2);
  screen_.Write(std::string(80, ' '));
  for (std::size_t k = 0; k < names_.size(); ++k) {
    screen_.GotoXY(columns_[k], 2);
    screen_.Write(names_[k]);
  }
  screen_.GotoXY(columns_[inputs_] - 2, 2);
  screen_.Write("\xB3");
}

// Row `row` of the table: input digits, the bar, output digits; the
// current inputs' row in black on light grey.
void TTruthTablePage::DrawRow(int screenRow, std::size_t row) {
  const bool current = row == current_;
  OutputsOfBlock(row / 64);
  screen_.SetTextColors(current ? kBlack : kLightGrey, current ? kLightGrey : kBlack);
  const int first = columns_[0] - 1;
  const int last = columns_.back() + static_cast<int>(std::max<std::size_t>(names_.back().size(), 1));
  screen_.GotoXY(first, screenRow);
  screen_.Write(std::string(static_cast<std::size_t>(last - first + 1), ' '));
  for (int k = 0; k < inputs_; ++k) {
    screen_.GotoXY(columns_[k], screenRow);
    // The first input is the highest bit: with 3 inputs, row 6 prints 1 1 0.
    screen_.WriteNumber(static_cast<long>((row >> (inputs_ - 1 - k)) & 1));
  }
  screen_.GotoXY(columns_[inputs_] - 2, screenRow);
  screen_.Write("\xB3");
  for (int k = 0; k < outputs_; ++k) {
    screen_.GotoXY(columns_[inputs_ + k], screenRow);
    // Row 70 is bit 6 of block 1.
    screen_.WriteNumber(static_cast<long>((blockOutputs_[k] >> (row % 64)) & 1));
  }
}

void TTruthTablePage::DrawPosition() {
  const std::size_t shownEnd = std::min(rows_, top_ + kVisibleRows);
  const std::string text = std::string(kRowsWord) + std::to_string(top_ + 1) + "-" + std::to_string(shownEnd) +
                           std::string(kOfWord) + std::to_string(rows_);
  screen_.SetTextColors(kGreen, kBlack);
  screen_.GotoXY(1, 24);
  screen_.Write(std::string(80, ' '));
  screen_.GotoXY(41 - static_cast<int>(text.size() / 2), 24);
  screen_.Write(text);
}

void TTruthTablePage::OutputsOfBlock(std::size_t block) {
  // The 21 visible rows touch at most two blocks, so one redraw evaluates the plan at most twice.
  if (block == block_) return;
  PlanWord in[kParamPlaces];
  RowBlockInputs(block, inputs_, in);
  plan_.Evaluate(in, blockOutputs_.data());
  block_ = block;
}
