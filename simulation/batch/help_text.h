// The help source built into the program, and the explanations of the
// compiler's messages that its "Error messages" section gives, for the
// command line's --explain.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The text of help/quorvex_help.txt.
extern const std::string_view kHelpSourceText;

/// "MESSAGE [CODE]" and, indented under it, what the message means and
/// what causes it, as the help's message list says; none for a code
/// outside 1 to 28.
std::optional<std::string> ExplainMessage(int code);
