// The batch modes that look at a circuit rather than run it: --minimize
// (with --pos), --synthesize, --dot (with --flat) and --svg. Each takes one
// scheme source, compiled as for a run by the front end.
#pragma once

#include <string>
#include <vector>

#include "simulation/batch/batch_output.h"
#include "simulation/evaluation/compile_driver.h"

struct AnalysisRequest {
  std::string mode;  // "--minimize", "--synthesize", "--dot" or "--svg"
  bool productOfSums = false;
  bool flat = false;
  std::string file;
};

/// Whether `mode` is one of these modes.
bool IsAnalysisMode(const std::string& mode);

/// The mode, its options and its one file from the arguments (the mode
/// first); false with `problem` when they do not fit the mode.
bool ParseAnalysisRequest(const std::vector<std::string>& args, AnalysisRequest& request, std::string& problem);

/// Runs the request on the compiled source: appends the result to `out`
/// and problems to `err`; returns 0, or 1 (the code of a wrong result)
/// when a result failed its check or could not be made.
int RunAnalysis(const AnalysisRequest& request, SchemeRun& run, std::string& out, std::string& err);

/// The whole mode from its arguments (the mode first): usage, compiling the
/// source with its error reported, then RunAnalysis; returns the exit code.
int RunAnalysisMode(const std::vector<std::string>& args, BatchOutput& output);
