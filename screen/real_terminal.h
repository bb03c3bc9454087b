// The terminal of standard input and output, opened for the screens drawn
// above the framework's terminal layer: the rest of the program names only
// the Terminal interface that the text screen is written against.
#pragma once

#include <memory>

#include "framework/terminal/terminal.h"

/// Takes the real terminal until the result is destroyed, which gives the
/// shell its screen, modes and cursor back. Throws std::runtime_error when
/// standard input and output are not a terminal.
std::unique_ptr<Terminal> OpenRealTerminal();
