// Texts the batch modes share: a scheme error as compilers show it (the
// position line, then the source line and a caret under the column), and
// the colour marks used when the output goes to a terminal.
#pragma once

#include <string>
#include <string_view>

#include "compiler/error_position.h"
#include "compiler/string_list.h"
#include "base/text_format.h"

enum class Paint { Red, Green };

/// Whether text for the stream `fd` (1 or 2) may carry colour: standard
/// output and that stream are terminals and NO_COLOR is not set.
bool ColourWanted(int fd);

/// `text` wrapped in the colour's escape sequences when `colour` is true.
std::string Painted(std::string_view text, Paint paint, bool colour);

/// The column an editor shows for the compiler's `column` of `line` (inner
/// text): every character is one column and a tab advances to the next
/// multiple of 8 plus one, where the compiler counts a tab as 8 blanks; a
/// column inside a tab's blanks is the tab's own.
int EditorColumn(std::string_view line, int column);

/// "FILE:LINE:COLUMN: error: MESSAGE [CODE]", as gcc and the problem
/// matchers of editors and CI systems read it, for a position already shown
/// (see ShownPosition), with the column as editors count it; then, when
/// the line exists in `lines`, the user's line in UTF-8 with its tabs
/// expanded to those stops and a caret under the column.
std::string ErrorReport(const std::string& file, SourceError shown, const StringList& lines,
                        const TextFormat& format, bool colour);
