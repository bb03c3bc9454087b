// Setting up the mouse and colour dialogs and what follows when they close.
// The settings last until the program ends; nothing here stores them.
#include "environment/options.h"

#include "environment/scheme_commands.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/mouse_dialog.h"
#include "framework/core/mouse_settings.h"
#include "framework/core/program.h"
#include "framework/core/view_cache.h"

void MouseOptionsDialog() {
  auto* dialog = new TMouseDialog;
  dialog->helpCtx = hcMouseDialog;
  TProgram::Application()->ExecuteDialog(dialog, &Framework().mouse.reverse);
}

void ColorsDialog() {
  auto* dialog = new TColorDialog(TPalette(), {{"Desktop", DesktopColorItems()},
                                               {"Menus", MenuColorItems()},
                                               {"Dialogs", DialogColorItems(dpGrayDialog)},
                                               {"Editor", WindowColorItems(wpBlueWindow)}});
  dialog->helpCtx = hcColorsDialog;
  TProgram* app = TProgram::Application();
  if (app->ExecuteDialog(dialog, &app->GetPalette()) != cmCancel) {
    DoneMemory();
    app->Redraw();
  }
}
