// Structural Verilog-2001 of a compiled source: one module per scheme that
// the main scheme reaches, callees before callers and the main scheme
// last, each statement a gate primitive, a constant or a module instance.
// A contact that several statements drive becomes one net per driving
// statement, read in execution order, so every reader sees the value the
// evaluator gives it and the contact's own net holds the last value.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "simulation/evaluation/compile_driver.h"

/// A name of the language (CP866) as a legal Verilog identifier: Cyrillic
/// letters transliterated, other characters that Verilog lacks turned
/// into "_", a leading digit or a keyword guarded with "_".
std::string VerilogIdentifier(std::string_view name);

/// The identifiers of one Verilog scope; a name already taken gets the
/// first free suffix "_2", "_3"...
class VerilogScope {
 public:
  /// The identifier of `name` (a CP866 name or an identifier) in this
  /// scope, taken for it.
  std::string Claim(std::string_view name);

 private:
  std::unordered_set<std::string> taken_;
};

/// The main scheme's module as the export names it.
struct VerilogModuleFace {
  std::string identifier;
  std::vector<std::string> inputs;   // port identifiers, in header order
  std::vector<std::string> outputs;
};

/// The Verilog text of a ready run; `sourceName` appears in its first line.
/// The main module's face goes to `mainFace` when it is given.
std::string ExportVerilog(const SchemeRun& run, const std::string& sourceName,
                          VerilogModuleFace* mainFace = nullptr);
