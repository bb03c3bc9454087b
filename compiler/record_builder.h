// The record builder: cuts the cleaned, parser-accepted source into items
// (each ending with ")" or being an END) and turns the items into the first
// form of the scheme list, contact names still in place.
#pragma once

#include <string>
#include <string_view>

#include "compiler/compilation.h"

/// The text in canonical spacing: tabs count as blanks, no blank at either
/// end, single blanks, none next to "(" or ")", none around ":".
std::string NormalizeLine(std::string_view text);

/// Empties `schemeList` and fills it with the items of `sourceLines`.
/// Stops with `outOfMemory` set when `lowMemory` reports true.
void SplitItems(Compilation& compilation);

/// Replaces the items in `schemeList` by header, local, statement and end
/// records. Stops with `outOfMemory` set when `lowMemory` reports true.
void MarkRecords(Compilation& compilation);
