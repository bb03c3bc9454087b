// `--synthesize`: a scheme source built from minimal sums of products with
// the built-in gates only, named after the main scheme with its inputs and
// outputs. When every gate fits in one scheme's 90 contacts, the scheme
// computes each product once (NOT, then a chain of ANDs) and each output
// as a chain of ORs over its products; otherwise each product of two or
// more literals becomes a scheme of its own, and each output an OR tree of
// schemes of at most kSumFanIn terms each, called from the main scheme.
#pragma once

#include <string>
#include <vector>

#include "logic/minimizer.h"

/// Terms one OR scheme of the larger form combines.
inline constexpr std::size_t kSumFanIn = 24;
/// Products beyond this many make the source too large to write.
inline constexpr std::size_t kMaxSynthesizedProducts = 20000;

struct SynthesisInput {
  std::string schemeName;            // CP866, as written
  std::vector<std::string> inputs;   // CP866 contact names
  std::vector<std::string> outputs;
  std::vector<MinimalCover> covers;  // per output, over the inputs (input k is variable inputs - 1 - k)
  std::string origin;                // what the first comment says it was made from
};

/// The source text (CP866, CR LF line ends); false with `problem` when it
/// would hold more than kMaxSynthesizedProducts products.
bool SynthesizeScheme(const SynthesisInput& input, std::string& source, std::string& problem);
