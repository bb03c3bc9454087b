// The readable source form of help files and its compiler: UTF-8 text with
// topic headers and {Text:topicname} cross references, turned into CP866
// topics for THelpFileWriter. The markup is described in
// framework/help/help_file_format.md.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/help/help_file.h"

/// The widest line, in characters, a help topic may have.
inline constexpr std::size_t kHelpLineWidth = 76;

/// Compiles `source` into topics of `writer`. False on the first fault,
/// with `error` saying "line N: what".
bool CompileHelpSource(std::string_view source, THelpFileWriter& writer, std::string& error);
