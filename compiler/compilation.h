// The state of one compilation: the source lines (rewritten in place by the
// lexical phase), the compiled scheme list with its typed form, and the
// first error.
// A fresh object per compilation; destroying it releases everything.
#pragma once

#include <functional>
#include <utility>

#include "compiler/compiled_schemes.h"
#include "compiler/error_position.h"
#include "compiler/string_list.h"

struct Compilation {
  StringList sourceLines;
  StringList schemeList;
  /// The same schemes typed, read from the finished list; complete and in
  /// step with schemeList when the compilation succeeded.
  CompiledSchemes compiled;

  // First error found, at the position its phase gives; none at first.
  CompileError error;

  // Asked after every item the record builder makes; when it answers true
  // the compilation stops with outOfMemory set and no error.
  std::function<bool()> lowMemory;
  bool outOfMemory = false;

  explicit Compilation(StringList lines = {}) : sourceLines(std::move(lines)) {}

  /// Records an error of the lexical checks or the parser.
  void Fail(ErrorMessage message, SourcePosition position) { error = {message, position}; }
  /// Records an error of a pass over the records in written order.
  void Fail(ErrorMessage message, RecordPosition position) { error = {message, position}; }
  bool Failed() const { return static_cast<bool>(error); }
  /// True once the compilation must go no further (an error or low memory).
  bool Stopped() const { return Failed() || outOfMemory; }
};
