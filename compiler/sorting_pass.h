// One selection pass of statement ordering: at every place a, from the
// first on, the chain of producers standing further back (each link the
// nearest place behind whose statement feeds the current one without
// being fed by it) is followed to its far end, and the statement found
// there changes places with the one at a.
#pragma once

#include <cstddef>
#include <functional>

#include "compiler/producer_forest.h"
#include "compiler/producer_places.h"

/// Runs one pass over `places`; true when it exchanged anything. `stop` is
/// asked every `placesPerQuestion` places; when it answers true the pass
/// ends there and `stopped` is set.
bool RunSortingPass(ProducerPlaces& places, ProducerForest& forest, const std::function<bool()>& stop,
                    std::size_t placesPerQuestion, bool& stopped);
