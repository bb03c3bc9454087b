// The About dialog: a static text over nine rows and an OK button.
#include "environment/about_box.h"

#include "framework/controls/button.h"
#include "framework/core/desktop.h"
#include "framework/dialogs/dialog.h"
#include "framework/core/program.h"
#include "framework/controls/static_text.h"
#include "base/cp866.h"
#include "program_version.h"

std::string AboutText() {
  // Character 13 breaks a line, character 3 at a line's start centres it.
  return Utf8ToCp866(
      "\r"
      "\x03Интегрированная среда\r"
      "\x03для описания схем из функциональных элементов\r\r"
      "\x03Версия " + std::string(kProgramVersion) + " от 1/11/99\r\r\r"
      "\x03Разработана командой Quorvex\r"
      "\x03(c) The Quorvex team");
}

void ShowAbout() {
  auto* dialog = new TDialog(TRect(0, 0, 55, 14), "About");
  dialog->options |= ofCentered;
  TRect bounds = dialog->GetExtent();
  bounds.Grow(-1, -1);
  bounds.b.y -= 3;
  dialog->Insert(new TStaticText(bounds, AboutText()));
  dialog->Insert(new TButton(TRect(22, 11, 32, 13), "O~K", cmOK, bfDefault));
  TView* valid = TProgram::Application()->ValidView(dialog);
  if (valid == nullptr) return;
  TProgram::DeskTop()->ExecView(valid);
  TView::Destroy(valid);
}
