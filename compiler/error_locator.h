// Error location: turns a record position (record index and contact
// selector, as the later passes, the driver and the evaluator report
// errors) into a 1-based line and column of the cleaned source text.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/error_position.h"
#include "compiler/string_list.h"

/// The same place before statement ordering: the index the record that
/// stands at `position` once `records` (a list in source order of
/// statements, as the rebuild makes it) is ordered had before, with the
/// selector unchanged. Record 0 gives 1, the header that record 0 copies;
/// a record outside the list keeps its index.
RecordPosition RecordIndexBeforeOrdering(OrderedRecordPosition position, const StringList& records);

/// Rescans `sourceLines`, counting records the way the compiler forms
/// them, up to the record and its part (0 the record's name, k its k-th
/// contact, of a local record its k-th name). A position the scan never
/// reaches gives the last line.
SourcePosition LocateInSource(RecordPosition position, const StringList& sourceLines);

/// Counts the words of `text` on from `contactCounter`; when the count
/// reaches `target`, sets `column` to that word's column (the text
/// starting at column + 1) and returns true. Otherwise returns false and
/// leaves `column` as it was.
bool FindContactColumn(std::int32_t target, std::string_view text, std::int32_t& contactCounter,
                       std::int32_t& column);
