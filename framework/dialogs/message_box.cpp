// Building and running message boxes: the title by kind, the text inset
// from the frame, and buttons ten columns wide, two apart, centred in the
// row above the bottom frame line. The first button is the default.
#include "framework/dialogs/message_box.h"

#include <algorithm>
#include <vector>

#include "framework/controls/button.h"
#include "framework/core/desktop.h"
#include "framework/dialogs/dialog.h"
#include "framework/core/program.h"
#include "framework/controls/static_text.h"

namespace {

// Builds a modal dialog from a text and a set of flag bits, runs it and returns the command that
// ended it. MessageBox wraps the text to pick a height, centres the bounds and hands them to
// MessageBoxRect, which builds, runs and deletes the dialog. FormatMessageText stands apart: the
// header's templates call it to fill in the text first.
constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 9;
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

const char* const kTitles[] = {"Warning", "Error", "Information", "Confirm"};

struct TButtonKind {
  std::uint16_t flag;
  const char* title;
  std::uint16_t command;
};

// Table order decides both the left-to-right order and, through InsertButtons, which button
// becomes the default; the flags' numeric order plays no part.
constexpr TButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

void InsertButtons(TDialog& dialog, std::uint16_t flags) {
  std::vector<const TButtonKind*> chosen;
  for (const TButtonKind& kind : kButtons) {
    if (flags & kind.flag) chosen.push_back(&kind);
  }
  int count = static_cast<int>(chosen.size());
  int row = dialog.size.y - 3;
  // Yes, No and Cancel take 3 * 10 + 2 * 2 = 34 columns, so in a 40-column box they start at 3, 15
  // and 27.
  int x = (dialog.size.x - (count * kButtonWidth + (count - 1) * kButtonGap)) / 2;
  for (const TButtonKind* kind : chosen) {
    std::uint8_t buttonFlags = kind == chosen.front() ? bfDefault : bfNormal;
    dialog.Insert(new TButton(TRect(x, row, x + kButtonWidth, row + 2), kind->title,
                              kind->command, buttonFlags));
    x += kButtonWidth + kButtonGap;
  }
}

}  // namespace

std::string FormatMessageText(std::string_view format,
                              std::initializer_list<std::string_view> args) {
  std::string text;
  const std::string_view* next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      text += format[i];
    } else if (format[i + 1] == 's') {
      // Arguments go in unscanned, so a % inside a file name stays as it is.
      if (next != args.end()) text += *next++;
      ++i;
    } else if (format[i + 1] == '%') {
      text += '%';
      ++i;
    } else {
      // Only the % is copied; the next pass handles the character after it, so %d comes out
      // unchanged.
      text += format[i];
    }
  }
  return text;
}

std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t flags) {
  TGroup* host = TProgram::DeskTop();
  if (host == nullptr) host = TProgram::Application();
  if (host == nullptr) return cmCancel;
  auto* dialog = new TDialog(bounds, kTitles[flags & 0x0003]);
  // Leaves width - 5 columns and height - 5 rows for the text; BoxHeight relies on both figures.
  TRect textBounds(3, 2, dialog->size.x - 2, dialog->size.y - 3);
  dialog->Insert(new TStaticText(textBounds, text));
  InsertButtons(*dialog, flags);
  dialog->SelectNext(false);
  std::uint16_t result = host->ExecView(dialog);
  delete dialog;
  return result;
}

namespace {

// Nine rows, or more when the wrapped text needs them (a long path can),
// as far as the desktop has room.
int BoxHeight(std::string_view text) {
  const int room = TProgram::DeskTop() != nullptr ? TProgram::DeskTop()->size.y : kBoxHeight;
  const int rows = static_cast<int>(WrapStaticText(text, kBoxWidth - 5, room).size());
  // Seven wrapped rows give 12; thirty on a 23-row desktop give 23. The outer max keeps nine rows
  // even on a smaller desktop.
  return std::max(kBoxHeight, std::min(rows + 5, room));
}

}  // namespace

std::uint16_t MessageBox(std::string_view text, std::uint16_t flags) {
  const int height = BoxHeight(text);
  TRect bounds(0, 0, kBoxWidth, height);
  if (TProgram::DeskTop() != nullptr) {
    TPoint area = TProgram::DeskTop()->size;
    bounds.Move((area.x - kBoxWidth) / 2, (area.y - height) / 2);
  }
  return MessageBoxRect(bounds, text, flags);
}
