// A self-checking Verilog testbench for the exported main module: it
// applies every case of a vectors file (input x's expanded as --test does),
// prints one line per failing case and the summary "N passed, M failed",
// so a Verilog simulator gives the verdict that --test gives.
#pragma once

#include <string>

#include "simulation/vectors/grading.h"
#include "simulation/vectors/test_vectors.h"
#include "simulation/export/verilog_export.h"

enum class TestbenchResult { Written, Unreadable, OutOfMemory };

/// Appends to `text` the testbench module "quorvex_testbench" for `face`,
/// the cases of `vectors` bound by `binding`, read row by row;
/// `vectorsName` names the file in its lines. The text asks the heap
/// budget as it grows: OutOfMemory when it would not fit, Unreadable when
/// the vectors could not be read again (their ReadProblem says why); `text`
/// is then as it was.
TestbenchResult AppendVerilogTestbench(const VerilogModuleFace& face, VectorStream& vectors,
                                       const VectorBinding& binding, const std::string& vectorsName,
                                       std::string& text);
