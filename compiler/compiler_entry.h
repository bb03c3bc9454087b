// The compiler's entry: runs every phase over the source lines of one
// compilation, and the rebuild that error location works on.
#pragma once

#include "compiler/compilation.h"

/// Compiles `sourceLines` into `schemeList` (started afresh) and its typed
/// form: lexical checks, parser, record builder, contact resolution, scheme
/// name check, statement ordering, the typed form. Leaves no error with the
/// finished list, or the first error, or `outOfMemory` set when the builder
/// ran out.
void CompileSchemes(Compilation& compilation);

/// The list with contacts resolved but statements in source order, whose
/// record positions the error locator understands: the record builder and
/// contact resolution alone, over the cleaned source of a compilation.
void RebuildSchemeList(Compilation& compilation);
