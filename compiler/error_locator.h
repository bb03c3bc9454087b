// Error location: turns a record position (record index and contact
// selector, as the later passes, the driver and the evaluator report
// errors) into a 1-based line and column of the cleaned source text.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/string_list.h"

/// Index before statement ordering of the record that stands at
/// `position` once `records` (a list in source order of statements, as
/// the rebuild makes it) is ordered. Position 0 gives 1, the header that
/// record 0 copies; a position outside the list is returned as it is.
std::int32_t RecordIndexBeforeOrdering(std::int32_t position, const StringList& records);

/// Rescans `sourceLines`, counting records the way the compiler forms
/// them. On entry `line` is a record index and `column` 0 for the record's
/// name or k for its k-th contact (k-th local name of a local record); on
/// exit they are the source line and column. A position the scan never
/// reaches gives the last line.
void LocateInSource(std::int32_t& line, std::int32_t& column, const StringList& sourceLines);

/// Counts the words of `text` on from `contactCounter`; when the count
/// reaches `target`, sets `column` to that word's column (the text
/// starting at column + 1) and returns true. Otherwise returns false and
/// leaves `column` as it was.
bool FindContactColumn(std::int32_t target, std::string_view text, std::int32_t& contactCounter,
                       std::int32_t& column);
