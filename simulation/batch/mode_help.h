// The command line's help: every batch mode in one line with the exit
// codes (quorvex --help), and each mode on its own (quorvex MODE --help).
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The usage: one line per mode, the shared options and the exit codes.
std::string UsageText();

/// What `mode` ("--test", ...) does, its operands and options; none for a
/// name that is no mode.
std::optional<std::string> ModeHelpText(std::string_view mode);
