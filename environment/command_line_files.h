// The files named on the command line, each opened at start-up in a window
// of its own or, for a wildcard or a directory, through "Open a file".
#pragma once

#include <string>
#include <vector>

/// The name as given, or with "*.*" appended when it ends in '/' or '\'
/// (a directory).
std::string CommandLineWildCard(const std::string& argument);

/// Opens every argument, first to last: a name with '?' or '*' (after the
/// directory rule) through the file dialog, any other as a full path in a
/// visible editor window. Names are taken whole, however long.
void OpenCommandLineFiles(const std::vector<std::string>& arguments);
