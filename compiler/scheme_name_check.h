// The scheme name check: no scheme may take the name of a built-in scheme
// (AND, OR, NOT, ZERO, ONE) or of another scheme of the same source.
#pragma once

#include "compiler/compilation.h"

/// Checks the headers of `SchemeList` from record 1 on; a redefinition
/// outranks a built-in name. The phase error names the header record with
/// column 0. Only the first word of a name takes part.
void CheckSchemeNames(Compilation& compilation);
