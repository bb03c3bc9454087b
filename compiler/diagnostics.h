// The 28 messages a user can be shown for a scheme source, the compiler's
// phase codes and how they map onto the message numbers.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kMessageCount = 28;

/// Message of `errorCode` (1 to 28); empty for any other number.
std::string_view MessageText(int errorCode);

/// Compiler phase code to user error code: 0 -> 0, 1 -> 1, 2 -> 9, 3 -> 3,
/// k >= 4 -> k + 6.
std::uint8_t PhaseToErrorCode(std::uint8_t phaseCode);

/// One error: a number and a position. Lines and columns are kept in 32
/// bits so that sources of more than 32767 lines still report exact lines.
struct ErrorTriple {
  std::uint8_t code = 0;
  std::int32_t line = 0;
  std::int32_t column = 0;

  bool operator==(const ErrorTriple&) const = default;
};
