// The first phase of a compilation: blank-source test, comment and
// parenthesis balance, comment blanking and the character check. It is the
// only phase that rewrites the source lines (tabs expanded, comments blanked).
#pragma once

#include "compiler/compilation.h"
#include "compiler/string_list.h"

/// Clears the error and runs every lexical check in order; leaves the
/// cleaned lines in `sourceLines`.
void CheckSource(Compilation& compilation);

/// True when every line is empty after trimming blanks (tabs do not count
/// as blanks); true for a list without lines.
bool SourceIsBlank(const StringList& lines);

/// Brace check, comment blanking, then the parenthesis check.
void CheckCommentsAndParens(Compilation& compilation);

/// Rejects every character outside the language's alphabet.
void CheckCharacters(Compilation& compilation);
