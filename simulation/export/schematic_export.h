// `--dot`: the main scheme as a Graphviz graph, read left to right: its
// inputs on the left, its outputs on the right, one node per statement
// (the built-in gates in gate shapes, a called scheme as a box with its
// port names) and one edge per contact a statement reads, labelled with
// the contact's name. The flat form draws the built-in gates of every call
// instead. Past a number of nodes the drawing stops and says so.
#pragma once

#include <cstddef>
#include <string>

#include "simulation/evaluation/compile_driver.h"

/// Statement nodes drawn at most; the rest are left out with a note.
inline constexpr std::size_t kMaxDrawnNodes = 500;
/// Calls nested deeper than this stay boxes in the flat form.
inline constexpr int kMaxFlatDepth = 64;

struct SchematicOptions {
  bool flat = false;
  std::size_t maxNodes = kMaxDrawnNodes;
};

/// The DOT text (UTF-8) of a ready run's main scheme.
std::string SchematicDot(SchemeRun& run, const SchematicOptions& options);
