// The interactive run screen: the main scheme drawn as a box with its
// inputs on the left and outputs on the right, inputs flipped with Enter
// and the outputs recomputed at once, until Esc.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/error_position.h"
#include "screen/text_screen.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/evaluation/main_scheme.h"

/// Counts, row steps and top rows of the two lists, fixed when drawn.
struct RunLayout {
  std::int16_t inputCount = 0;
  std::int16_t outputCount = 0;
  std::int16_t inputStep = 0;
  std::int16_t outputStep = 0;
  std::int16_t inputTop = 0;
  std::int16_t outputTop = 0;
};

/// The screen's own input values, input k (from 1) at place k - 1.
using RunInputValues = std::array<ContactValue, kMaxMainInputs>;

/// Row step of a list of n names: 4 up to 4 names, 3 for 5-6, 2 for 7-10,
/// 1 from 11 on.
int RowStep(int count);
/// The row above a list's first name.
int TopRow(int count);
/// Of two counts, the one whose list reaches lower (the larger on a tie).
int TallerList(int inputCount, int outputCount);

/// One run of the screen over a ready run's main scheme.
class TRunScreen {
 public:
  TRunScreen(TTextScreen& screen, SchemeRun& run);

  /// Draws everything, shows the trial outputs, sets the inputs to 0 and
  /// selects the first input.
  void Start();
  /// Reads keys until Esc: arrows (or the bytes 72 and 80) move, Enter
  /// flips the selected input and recomputes, T shows the truth table.
  void KeyLoop();

  void DrawRunScreen();
  void ShowInputValues();
  void ShowOutputValues();
  /// Flips the input on `row` and returns its new value.
  ContactValue ToggleInput(int row);
  void WriteCentered(int row, std::string_view text);
  void SetTextColors(int foreground, int background);

  const RunLayout& Layout() const { return layout_; }
  int SelectedRow() const { return selectedRow_; }
  /// The scheme with the outputs of the last evaluation.
  const MainScheme& Scheme() const { return scheme_; }

 private:
  int InputRow(int k) const { return layout_.inputTop + 1 + (k - 1) * layout_.inputStep; }
  int OutputRow(int k) const { return layout_.outputTop + 1 + (k - 1) * layout_.outputStep; }
  void DrawBox(int count);
  void DrawLabels();
  void MoveSelection(int direction);
  void FlipSelected();
  void ShowTruthTable();

  TTextScreen& screen_;
  MainScheme scheme_;
  RunLayout layout_;
  RunInputValues inputValues_{};
  int selectedRow_ = 0;
};

/// What a run left: Ready and no error after a run that ended with Esc;
/// otherwise the compile driver's status (or OutOfMemory when the plan of
/// the run ran short), the error at its shown position (a line or column
/// of 0 becomes 1) or the file problem.
struct RunOutcome {
  CompileStatus status = CompileStatus::Ready;
  SourceError error;
  std::string fileProblem;
};

/// Compiles the file and, when it is ready, runs the screen on `terminal`
/// until Esc; the screen is cleared on the way out either way.
RunOutcome RunScheme(const std::string& fileName, Terminal& terminal,
                     const LowMemoryTest& lowMemory = {});

/// RunScheme after its compile: runs the screen when `compiled` is ready,
/// clears the screen and reports the outcome.
RunOutcome RunCompiledScheme(CompileOutcome compiled, Terminal& terminal);
