// The main scheme's truth table as `--table` prints it: one row per input
// vector, first input the highest bit, evaluated 512 rows a pass, the
// chunks of rows made on several threads and written in order.
#pragma once

#include <functional>
#include <string_view>

#include "simulation/evaluation/main_scheme.h"

/// Receives the table's text piece by piece, in order.
using TableSink = std::function<void(std::string_view)>;

/// Writes every row "i i ... | o o ...\n" (without the names line) with
/// up to `threads` threads; false, before anything is written, when the
/// buffers do not fit in the heap budget.
bool WriteTruthTable(MainScheme& scheme, const TableSink& sink, int threads = 1);
