// Where an error was found, as each stage knows it: a place in the source
// text, or a record and a part of it in the compiled list before or after
// statement ordering. Each is a type of its own, so a signature says which
// one it holds; error location turns the record forms into the first.
// Lines, records and columns are kept in 32 bits so that sources of more
// than 32767 lines still report exact lines.
#pragma once

#include <cstdint>
#include <variant>

#include "compiler/messages.h"

/// A 1-based line and column of the source as the lexical checks leave it
/// (tabs expanded); 0 stands for "none" where a stage gives no more.
struct SourcePosition {
  std::int32_t line = 0;
  std::int32_t column = 0;

  bool operator==(const SourcePosition&) const = default;
};

/// A record of the compiled list with its statements in the order written
/// (as contact resolution leaves it) and the part meant: selector 0 is the
/// record's name, k its k-th contact (of a local record: its k-th name).
struct RecordPosition {
  std::int32_t record = 0;
  std::int32_t selector = 0;

  bool operator==(const RecordPosition&) const = default;
};

/// The same for the final list, whose statements are ordered.
struct OrderedRecordPosition {
  std::int32_t record = 0;
  std::int32_t selector = 0;

  bool operator==(const OrderedRecordPosition&) const = default;
};

/// A message and the place it was raised at; ErrorMessage::None means no error.
template <typename Position>
struct PositionedError {
  ErrorMessage message = ErrorMessage::None;
  Position position;

  explicit operator bool() const { return message != ErrorMessage::None; }
  bool operator==(const PositionedError&) const = default;
};

/// What a user is shown: the message at a line and column of their text.
using SourceError = PositionedError<SourcePosition>;

/// An error of the driver's checks or of an evaluation, in the ordered list.
using OrderedRecordError = PositionedError<OrderedRecordPosition>;

/// A compilation's first error: the lexical checks and the parser give a
/// source position, the later passes a record position.
using CompileError = PositionedError<std::variant<SourcePosition, RecordPosition>>;
