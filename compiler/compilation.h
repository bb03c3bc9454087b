// The state of one compilation: the source lines (rewritten in place by the
// lexical phase), the compiled scheme list with its typed form, and the
// phase error triple.
// A fresh object per compilation; destroying it releases everything.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "compiler/compiled_schemes.h"
#include "compiler/string_list.h"

struct Compilation {
  StringList sourceLines;
  StringList schemeList;
  /// The same schemes typed, once contact resolution has run; complete
  /// and in step with schemeList when the compilation succeeded.
  CompiledSchemes compiled;

  // First error found; 0 means none. Lines and columns as the phase that
  // raised the code defines them (source positions or record positions).
  std::uint8_t phaseCode = 0;
  std::int32_t phaseLine = 0;
  std::int32_t phaseColumn = 0;

  // Asked after every item the record builder makes; when it answers true
  // the compilation stops with outOfMemory set and no phase code.
  std::function<bool()> lowMemory;
  bool outOfMemory = false;

  explicit Compilation(StringList lines = {}) : sourceLines(std::move(lines)) {}

  void SetPhaseError(std::uint8_t code, std::int32_t line, std::int32_t column) {
    phaseCode = code;
    phaseLine = line;
    phaseColumn = column;
  }
  /// True once the compilation must go no further (an error or low memory).
  bool Stopped() const { return phaseCode != 0 || outOfMemory; }
};
