// The About box: who made the program and which version it is.
#pragma once

#include <string>

/// The About text in CP866: five centred logical lines over nine rows.
std::string AboutText();

/// Runs the About box modally on the desktop until OK (or Esc).
void ShowAbout();
