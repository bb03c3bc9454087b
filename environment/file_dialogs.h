// The dialogs through which the user opens files and changes the working
// directory.
#pragma once

#include <string>

/// "Open a file" listing what `wildCard` matches, its name line preset to
/// the scheme files; the chosen name opens in a visible editor window.
void OpenFileDialog(const std::string& wildCard);

/// The change-directory dialog.
void ChangeDirectoryDialog();
