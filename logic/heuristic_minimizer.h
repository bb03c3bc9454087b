// Heuristic two-level minimisation in the manner of Espresso: expand each
// cube to a prime against the off-set, drop redundant cubes, reduce each to
// what only it covers and expand again, while the cover gets cheaper.
#pragma once

#include <vector>

#include "logic/boolean_function.h"

/// A cover of the on-set inside on-set and don't-cares, made of primes.
std::vector<Cube> MinimizeHeuristic(const BooleanFunction& function);
