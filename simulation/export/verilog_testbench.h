// A self-checking Verilog testbench for the exported main module: it
// applies every case of a vectors file (input x's expanded as --test does),
// prints one line per failing case and the summary "N passed, M failed",
// so a Verilog simulator gives the verdict that --test gives.
#pragma once

#include <string>

#include "simulation/vectors/grading.h"
#include "simulation/vectors/test_vectors.h"
#include "simulation/export/verilog_export.h"

/// The testbench module "quorvex_testbench" for `face`, the cases of
/// `vectors` bound by `binding`; `vectorsName` names the file in its lines.
std::string VerilogTestbench(const VerilogModuleFace& face, const VectorFile& vectors,
                             const VectorBinding& binding, const std::string& vectorsName);
