// Run screen: layout rules, drawing, the key loop and the run entry.
#include "simulation/run/run_screen.h"

#include "compiler/text_helpers.h"
#include "simulation/run/run_screen_codes.h"
#include "simulation/run/truth_table_page.h"

namespace {

using namespace run_screen_codes;

// Shows a scheme as a box with its inputs on the left and outputs on the right, and lets the
// keyboard flip inputs and see the outputs follow. RunCompiledScheme checks the compile outcome,
// then calls Start and KeyLoop; Enter changes inputValues_, evaluates the scheme and redraws the
// outputs. DrawRunScreen fills layout_ from the numbers of contacts, and the value drawing, the
// cursor moves and ToggleInput rely on it, so it must run first.
constexpr int kValueColumn = 23;
constexpr int kBoxLeft = 26;
constexpr int kBoxRight = 55;
constexpr std::size_t kSchemeNameCut = 60;
constexpr std::size_t kContactNameCut = 10;
constexpr int kUpByte = kUpScan;  // the arrows' scan codes, read on their own
constexpr int kDownByte = kDownScan;

constexpr std::string_view kVertical = "\xB3";
constexpr std::string_view kInputTee = "\xC5\xC4 ";
constexpr std::string_view kOutputTee = " \xC4\xC5";
constexpr std::string_view kInputStub = " \xC4";
constexpr std::string_view kOutputStub = "\xC4 ";
// "Esc - выход    Enter - изменить значение    Стрелки - вверх/вниз"
constexpr std::string_view kPrompt =
    "Esc - \xA2\xEB\xE5\xAE\xA4    Enter - \xA8\xA7\xAC\xA5\xAD\xA8\xE2\xEC "
    "\xA7\xAD\xA0\xE7\xA5\xAD\xA8\xA5    \x91\xE2\xE0\xA5\xAB\xAA\xA8 - "
    "\xA2\xA2\xA5\xE0\xE5/\xA2\xAD\xA8\xA7";

// One below the list's last name.
int BottomRow(int count) { return TopRow(count) + (count - 1) * RowStep(count) + 2; }

// Two corners and 28 line characters span columns 26 to 55: WriteCentered starts these 30
// characters at 41 - 15 = 26, in line with the box sides.
std::string Border(char left, char right) {
  return left + std::string(28, '\xC4') + right;
}

}  // namespace

// The steps keep the span from first to last name within 18 rows for up to 19 names: 4 names take
// 12, 6 take 15, 10 and 19 take 18.
int RowStep(int count) {
  if (count >= 11) return 1;
  if (count >= 7) return 2;
  return count >= 5 ? 3 : 4;
}

// Row of the box's top edge, one above the first name: 3 names at step 4 give (18 - 8) / 2 + 3 =
// 8, with names on rows 9, 13 and 17.
int TopRow(int count) { return (18 - (count - 1) * RowStep(count)) / 2 + 3; }

// The longer list need not reach lower: 7 inputs end at row 20 but 6 outputs at row 21, so the box
// follows the outputs.
int TallerList(int inputCount, int outputCount) {
  const int inputBottom = BottomRow(inputCount);
  const int outputBottom = BottomRow(outputCount);
  if (inputBottom != outputBottom) return inputBottom > outputBottom ? inputCount : outputCount;
  return outputCount > inputCount ? outputCount : inputCount;
}

TRunScreen::TRunScreen(TTextScreen& screen, SchemeRun& run)
    : screen_(screen), scheme_(run) {}

void TRunScreen::Start() {
  DrawRunScreen();
  selectedRow_ = InputRow(1);
  ShowOutputValues();  // the trial evaluation's outputs, for all inputs 0
  inputValues_.fill(0);
  // Comes last because it leaves the cursor on the first input, where selectedRow_ points.
  ShowInputValues();
}

void TRunScreen::KeyLoop() {
  bool extended = false;  // the byte follows the 0 of an extended key
  for (int byte = screen_.ReadKey(); byte != kEscByte; byte = screen_.ReadKey()) {
    if (byte == kUpByte) MoveSelection(-1);
    if (byte == kDownByte) MoveSelection(+1);
    if (byte == kEnterByte) FlipSelected();
    // A scan code can equal a letter, so T counts only outside an extended key.
    if (!extended && (byte == 'T' || byte == 't')) ShowTruthTable();
    // A 0 right after the 0 of an extended key is its second byte and starts no new one.
    extended = byte == 0 && !extended;
  }
}

// The table page, then the screen again as it was: picture, values, cursor.
void TRunScreen::ShowTruthTable() {
  std::size_t row = 0;
  // Input 1 is the highest bit: values 1, 0, 1 give row 5.
  for (int k = 0; k < layout_.inputCount; ++k) row = row * 2 + inputValues_[k];
  TTruthTablePage(screen_, scheme_).Show(row);
  DrawRunScreen();
  ShowOutputValues();
  ShowInputValues();
  screen_.GotoXY(kValueColumn, selectedRow_);
}

void TRunScreen::DrawRunScreen() {
  screen_.SetTextMode();
  SetTextColors(kYellow, kBlack);
  screen_.ClearScreen();
  WriteCentered(1, LeftText(scheme_.Name(), kSchemeNameCut));
  layout_.inputCount = static_cast<std::int16_t>(scheme_.Inputs());
  layout_.outputCount = static_cast<std::int16_t>(scheme_.Outputs());
  DrawBox(TallerList(layout_.inputCount, layout_.outputCount));
  layout_.inputStep = static_cast<std::int16_t>(RowStep(layout_.inputCount));
  layout_.inputTop = static_cast<std::int16_t>(TopRow(layout_.inputCount));
  layout_.outputStep = static_cast<std::int16_t>(RowStep(layout_.outputCount));
  layout_.outputTop = static_cast<std::int16_t>(TopRow(layout_.outputCount));
  DrawLabels();
  SetTextColors(kYellow, kBlack);
  WriteCentered(25, kPrompt);
}

// The box is sized for the list that reaches lower.
void TRunScreen::DrawBox(int count) {
  const int top = TopRow(count);
  const int last = top + 1 + (count - 1) * RowStep(count);
  SetTextColors(kGreen, kBlack);
  for (int row = top + 1; row <= last; ++row) {
    screen_.GotoXY(kBoxRight, row);
    screen_.Write(kVertical);
    screen_.GotoXY(kBoxLeft, row);
    screen_.Write(kVertical);
  }
  WriteCentered(top, Border('\xDA', '\xBF'));
  WriteCentered(last + 1, Border('\xC0', '\xD9'));
}

void TRunScreen::DrawLabels() {
  for (int k = 1; k <= layout_.inputCount; ++k) {
    screen_.GotoXY(kBoxLeft, InputRow(k));
    screen_.Write(std::string(kInputTee) + LeftText(scheme_.InputNames()[k - 1], kContactNameCut));
  }
  for (int k = 1; k <= layout_.outputCount; ++k) {
    const std::string label = LeftText(scheme_.OutputNames()[k - 1], kContactNameCut) + std::string(kOutputTee);
    // Right-aligned so that the tee falls on the box side: a label of 7 characters starts at
    // column 49 and ends at 55.
    screen_.GotoXY(kBoxRight + 1 - static_cast<int>(label.size()), OutputRow(k));
    screen_.Write(label);
  }
}

void TRunScreen::ShowInputValues() {
  for (int k = 1; k <= layout_.inputCount; ++k) {
    SetTextColors(kGreen, kBlack);
    screen_.GotoXY(kValueColumn + 1, InputRow(k));
    screen_.Write(kInputStub);
    SetTextColors(kLightRed, kBlack);
    screen_.GotoXY(kValueColumn, InputRow(k));
    screen_.WriteNumber(inputValues_[k - 1]);
  }
  screen_.GotoXY(kValueColumn, InputRow(1));
}

void TRunScreen::ShowOutputValues() {
  for (int k = 1; k <= layout_.outputCount; ++k) {
    SetTextColors(kGreen, kBlack);
    screen_.GotoXY(kBoxRight + 1, OutputRow(k));
    screen_.Write(kOutputStub);
    SetTextColors(kLightRed, kBlack);
    screen_.GotoXY(kBoxRight + 3, OutputRow(k));
    screen_.WriteNumber(scheme_.Output(k));
  }
}

// Inverts the row layout: with the top at 8 and step 4, row 13 gives (13 - 8 - 1) / 4 = 1, the
// second input. Returns the new value, or 0 with nothing changed when the row is past the list.
ContactValue TRunScreen::ToggleInput(int row) {
  const int flipped = (row - layout_.inputTop - 1) / layout_.inputStep;
  if (flipped < 0 || flipped >= layout_.inputCount) return 0;  // no input stands there
  ContactValue& value = inputValues_[static_cast<std::size_t>(flipped)];
  value = value == 1 ? 0 : 1;
  return value;
}

void TRunScreen::WriteCentered(int row, std::string_view text) {
  screen_.GotoXY(41 - static_cast<int>(text.size() / 2), row);
  screen_.Write(text);
}

void TRunScreen::SetTextColors(int foreground, int background) {
  screen_.SetTextColors(foreground, background);
}

void TRunScreen::MoveSelection(int direction) {
  // Wrapping compares rows exactly, which works because selectedRow_ starts on the first input and
  // moves by whole steps; with one input it stays put.
  const int first = InputRow(1);
  const int last = InputRow(layout_.inputCount);
  if (direction < 0) selectedRow_ = selectedRow_ == first ? last : selectedRow_ - layout_.inputStep;
  else selectedRow_ = selectedRow_ == last ? first : selectedRow_ + layout_.inputStep;
  screen_.GotoXY(kValueColumn, selectedRow_);
}

void TRunScreen::FlipSelected() {
  screen_.GotoXY(kValueColumn, selectedRow_);
  SetTextColors(kLightRed, kBlack);
  screen_.WriteNumber(ToggleInput(selectedRow_));
  screen_.GotoXY(kValueColumn, selectedRow_);
  scheme_.Evaluate(inputValues_.data());  // the scheme was proved: this cannot fail
  ShowOutputValues();
  // ShowOutputValues leaves the cursor at the outputs, so it is set back.
  screen_.GotoXY(kValueColumn, selectedRow_);
}

RunOutcome RunScheme(const std::string& fileName, Terminal& terminal, const LowMemoryTest& lowMemory) {
  return RunCompiledScheme(CompileForRun(fileName, lowMemory), terminal);
}

// Takes the outcome by value, so the scheme lives as long as the screen that refers to it.
// Whatever the status, the screen is cleared and flushed at the end.
RunOutcome RunCompiledScheme(CompileOutcome compiled, Terminal& terminal) {
  TTextScreen screen(terminal);
  RunOutcome outcome{compiled.status, {}, compiled.fileProblem};
  // `run` is used only under Ready; a plan that ran out of memory is reported as OutOfMemory
  // instead of being shown.
  if (compiled.status == CompileStatus::Ready && compiled.run->Plan().OutOfMemory()) {
    outcome.status = CompileStatus::OutOfMemory;
  } else if (compiled.status == CompileStatus::Ready) {
    TRunScreen runScreen(screen, *compiled.run);
    runScreen.Start();
    runScreen.KeyLoop();
  } else if (compiled.status == CompileStatus::SchemeError) {
    outcome.error = ShownPosition(compiled.error);
  }
  screen.ClearScreen();
  screen.Flush();
  return outcome;
}
