// `--synthesize VECTORS`: the outputs of a vectors table as Boolean
// functions of its inputs, for a scheme built from their minimal forms.
// The table must give every input set (an "x" input stands for both
// values) and never two values for one output of one input set; an "x"
// output is a don't-care. Its names must be names the language takes.
#pragma once

#include <string>
#include <vector>

#include "logic/boolean_function.h"
#include "simulation/vectors/test_vectors.h"

/// One function per output column; false with `problem` when the table
/// lacks an input set, contradicts itself, or its names or column counts
/// do not make a main scheme.
bool TableFunctions(const VectorFile& file, std::vector<BooleanFunction>& functions, std::string& problem);

/// The scheme's name for a table file: its base name without the
/// extension, upper-cased, with characters a name cannot hold made "_".
std::string TableSchemeName(const std::string& fileName);
