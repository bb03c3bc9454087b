// The syntax check of the scheme language over the cleaned source lines.
// It builds nothing; the record builder cuts the same text into records.
#pragma once

#include "compiler/compilation.h"

/// Checks `sourceLines` against the grammar and records the first syntax
/// error in the phase triple; leaves the lines unchanged.
void ParseSchemes(Compilation& compilation);
