// `--minimize`: each output of the main scheme as a minimal sum of
// products (or, with `--pos`, product of sums) over the main inputs, one
// line each, every result checked against the circuit before it is shown.
#pragma once

#include <string>
#include <vector>

#include "logic/minimizer.h"
#include "simulation/evaluation/main_scheme.h"

/// Minimal sums of products of the functions, in order. Each is checked
/// over every row; false, with the index of the first that does not match
/// in `mismatch`, when one fails.
bool MinimizeChecked(const std::vector<BooleanFunction>& functions, std::vector<MinimalCover>& covers,
                     std::size_t& mismatch);

/// What `--minimize` prints, in UTF-8: "NAME = EXPRESSION" per output,
/// " (heuristic)" after a result the exact method did not prove. False,
/// with `problem`, when a result does not match the circuit.
bool MinimalExpressions(MainScheme& scheme, bool productOfSums, std::string& text, std::string& problem);
