// The main scheme's outputs as Boolean functions of its inputs, read from
// the evaluation plan 64 rows at a time: row r gives input k the bit
// inputs - 1 - k of r, as the truth table counts, so the first input is the
// highest variable.
#pragma once

#include <cstddef>
#include <vector>

#include "logic/boolean_function.h"
#include "simulation/evaluation/main_scheme.h"

/// The input words of rows block * 64 to block * 64 + 63: bit j of word k
/// is input k (from 0) of row block * 64 + j.
void RowBlockInputs(std::size_t block, int inputs, PlanWord* words);

/// One function per output, in header order, without don't-cares.
std::vector<BooleanFunction> OutputFunctions(MainScheme& scheme);
