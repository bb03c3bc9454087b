// Equivalence of a source's main scheme with a reference's: both evaluated
// over every combination of inputs through their evaluation plans, inputs
// and outputs matched by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulation/vectors/grading.h"
#include "simulation/evaluation/main_scheme.h"

/// How a source's contacts meet the reference's, letter case ignored.
struct EquivalenceBinding {
  std::vector<int> sourceInput;   // reference input k -> the source's input
  std::vector<int> sourceOutput;  // reference output k -> the source's output
  std::string problem;            // the interfaces differ; empty when bound

  bool Bound() const { return problem.empty(); }
};

/// Binds the two main schemes: the same input names and the same output
/// names, in any order.
EquivalenceBinding BindToReference(const MainScheme& reference, const MainScheme& source);

/// The input words of the 64 input sets from `first` (a multiple of 64) in
/// binary counting order, the first input the highest bit.
void CountingWords(int inputs, std::uint64_t first, PlanWord* words);

/// Every input set, 512 a pass on up to `threads` threads; counts the sets
/// in `grade` and keeps the first `maxShown` that differ, in counting order.
void GradeEquivalence(MainScheme& reference, MainScheme& source, const EquivalenceBinding& binding,
                      std::size_t maxShown, int threads, SourceGrade& grade);
