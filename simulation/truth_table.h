// The main scheme's truth table as `--table` prints it: one row per input
// vector, first input the highest bit, evaluated 64 rows at a time and
// written through a buffer of fixed size.
#pragma once

#include <functional>
#include <string_view>

#include "simulation/main_scheme.h"

/// Receives the table's text piece by piece, in order.
using TableSink = std::function<void(std::string_view)>;

/// Writes every row "i i ... | o o ...\n" (without the names line).
void WriteTruthTable(MainScheme& scheme, const TableSink& sink);
