// Arguments are opened in order, so the last file named is the window in
// front.
#include "environment/command_line_files.h"

#include "environment/file_dialogs.h"
#include "environment/scheme_edit_window.h"
#include "framework/text_file.h"

std::string CommandLineWildCard(const std::string& argument) {
  if (!argument.empty() && (argument.back() == '/' || argument.back() == '\\')) return argument + "*.*";
  return argument;
}

void OpenCommandLineFiles(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    std::string name = CommandLineWildCard(argument);
    if (name.find_first_of("?*") != std::string::npos) {
      OpenFileDialog(name);
    } else {
      OpenSchemeEditor(ExpandPath(name), true);
    }
  }
}
