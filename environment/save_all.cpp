// Saving goes through each window's own editor, so every failure is
// reported the way a single save reports it.
#include "environment/save_all.h"

#include <vector>

#include "framework/core/desktop.h"
#include "framework/editor/edit_window.h"
#include "framework/editor/file_editor.h"
#include "framework/core/program.h"

namespace {

// Collected first: a save may show dialogs, which come and go on the desktop.
std::vector<TFileEditor*> ModifiedEditors() {
  std::vector<TFileEditor*> editors;
  TProgram::DeskTop()->ForEach([&](TView* view) {
    auto* window = dynamic_cast<TEditWindow*>(view);
    if (window == nullptr || window->editor == Framework().editing.clipboard) return;
    if (window->editor->Modified()) editors.push_back(window->editor);
  });
  return editors;
}

}  // namespace

void SaveAllWindows() {
  for (TFileEditor* editor : ModifiedEditors()) editor->Save();
}
