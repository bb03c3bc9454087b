// How the tests print messages and error positions when an expectation
// fails: the message's number and text, the position's kind and values.
#pragma once

#include <ostream>

#include <gtest/gtest.h>

#include "compiler/error_position.h"

inline void PrintTo(ErrorMessage message, std::ostream* out) {
  *out << MessageNumber(message);
  if (message != ErrorMessage::None) *out << " \"" << MessageText(message) << '"';
}

inline void PrintTo(const SourcePosition& at, std::ostream* out) {
  *out << "line " << at.line << " column " << at.column;
}

inline void PrintTo(const RecordPosition& at, std::ostream* out) {
  *out << "record " << at.record << " selector " << at.selector;
}

inline void PrintTo(const OrderedRecordPosition& at, std::ostream* out) {
  *out << "ordered record " << at.record << " selector " << at.selector;
}

template <typename Position>
void PrintTo(const PositionedError<Position>& error, std::ostream* out) {
  PrintTo(error.message, out);
  *out << " at " << ::testing::PrintToString(error.position);
}
