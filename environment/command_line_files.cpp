// Arguments are opened in order, so the last file named is the window in
// front.
#include "environment/command_line_files.h"

#include <span>

#include "environment/file_dialogs.h"
#include "environment/scheme_edit_window.h"
#include "framework/editor/text_file.h"

std::string CommandLineWildCard(const std::string& argument) {
  if (!argument.empty() && (argument.back() == '/' || argument.back() == '\\')) return argument + "*.*";
  return argument;
}

void OpenCommandLineFiles(const std::vector<std::string>& arguments) {
  // A leading "--" ends the options: what follows are file names, even
  // those that begin with "--".
  bool skipEnd = !arguments.empty() && arguments.front() == "--";
  for (const std::string& argument : std::span(arguments).subspan(skipEnd ? 1 : 0)) {
    std::string name = CommandLineWildCard(argument);
    if (name.find_first_of("?*") != std::string::npos) {
      OpenFileDialog(name);
    } else {
      OpenSchemeEditor(ExpandPath(name), true);
    }
  }
}
