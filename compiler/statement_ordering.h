// Statement ordering: sorts each scheme's statements so that, as far as
// the wiring allows, a statement that drives a contact runs before the
// statements that read it. The evaluator runs them once, in list order.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compilation.h"

/// True when statement `x` drives a contact that statement `y` reads: a
/// reference of x's result list stands, followed by a blank or the end, in
/// y's argument list. Worked out on contact numbers (below 256), which is
/// exact for the reference lists that contact resolution leaves.
bool Feeds(std::string_view x, std::string_view y);

/// The order of one scheme's statements after sorting: element j is the
/// index in `statements` of the statement that goes to place j. Selection
/// passes that move a statement's producer in front of it, until a pass
/// exchanges nothing or 101 passes have run. `stop`, when given, is asked
/// every kPlacesPerQuestion places; true ends the sorting (then the order
/// is unfinished and false is kept in `finished`).
std::vector<std::size_t> StatementOrder(std::span<const std::string> statements,
                                        const std::function<bool()>& stop = {}, bool* finished = nullptr);
inline constexpr std::size_t kPlacesPerQuestion = 4096;

/// Puts one scheme's statements into the order `StatementOrder` gives;
/// false when `stop` ended the sorting.
bool SortStatements(std::vector<std::string>& statements, const std::function<bool()>& stop = {});

/// Records [begin, end) of a list: the statements of one scheme.
struct StatementRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// The statements of every scheme from record 1 on: what follows the
/// header and its local record, up to the end record or the end of the list.
std::vector<StatementRange> StatementRanges(const StringList& records);

/// Sorts the statements of every scheme of `SchemeList` in place; the
/// compilation's low-memory test can end a long sort (it is then out of
/// memory).
void OrderStatements(Compilation& compilation);
