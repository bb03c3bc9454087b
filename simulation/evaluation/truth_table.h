// The main scheme's truth table as `--table` prints it: one row per input
// vector, first input the highest bit, evaluated a pass of 64 rows a word at
// a time, the chunks of rows made on several threads and written in order.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "simulation/evaluation/main_scheme.h"
#include "simulation/plan/plan_gate_loops.h"

/// Receives the table's text piece by piece, in order.
using TableSink = std::function<void(std::string_view)>;

/// Circuits with fewer gates per pass than this are not worth a thread.
inline constexpr std::size_t kGatesWorthAThread = 2048;

/// How a table is made; the text is the same whatever they say.
struct TableSettings {
  /// 0: DefaultThreadCount(), asked only when the circuit is worth a thread.
  int threads = 1;
  /// Circuits smaller than this stay on one thread whatever `threads` says.
  std::size_t gatesWorthAThread = kGatesWorthAThread;
  GateLoopKind loop = BestWideLoop();
};

/// Writes every row "i i ... | o o ...\n" (without the names line); false,
/// before anything is written, when the buffers do not fit in the heap
/// budget.
bool WriteTruthTable(MainScheme& scheme, const TableSink& sink, const TableSettings& settings = {});
