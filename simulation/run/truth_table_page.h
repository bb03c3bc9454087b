// The truth table page of the run screen: the main scheme's whole table,
// one row per input set, scrolled with the arrows, PgUp, PgDn, Home and
// End, the row of the run screen's current inputs highlighted. T or Esc
// goes back; the caller then draws its own screen again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screen/text_screen.h"
#include "simulation/evaluation/evaluation_plan.h"
#include "simulation/evaluation/main_scheme.h"

class TTruthTablePage {
 public:
  static constexpr int kFirstRow = 3;     // of the table's rows on the screen
  static constexpr int kVisibleRows = 21;

  TTruthTablePage(TTextScreen& screen, MainScheme& scheme);

  /// Draws the page with `currentRow` highlighted and in view, then reads
  /// keys until T or Esc.
  void Show(std::size_t currentRow);

  /// The first table row on the screen.
  std::size_t Top() const { return top_; }

 private:
  void Draw();
  void DrawNames();
  void DrawRow(int screenRow, std::size_t row);
  void DrawPosition();
  void ScrollTo(long long top);
  bool HandleKey(int byte, bool extended);
  void OutputsOfBlock(std::size_t block);

  TTextScreen& screen_;
  EvaluationPlan& plan_;
  std::string schemeName_;
  std::vector<std::string> names_;  // inputs, then outputs, cut to their columns
  std::vector<int> columns_;        // the screen column of each contact's value
  int inputs_ = 0;
  int outputs_ = 0;
  std::size_t rows_ = 0;
  std::size_t top_ = 0;
  std::size_t current_ = 0;
  std::size_t block_ = ~std::size_t{0};  // the block whose outputs are in outputs_
  std::vector<PlanWord> blockOutputs_;
};
