// The message table, exactly as users see it (trailing blanks and the
// "Redifinition" spelling are part of the texts).
#include "compiler/diagnostics.h"

namespace {

// Turns compiler phase codes into error numbers and error numbers into texts. The two steps are
// separate: a phase code has to pass through PhaseToErrorCode before its result is used with
// MessageText. The order of the entries is the numbering, so moving one changes the text shown for
// a number.
constexpr std::string_view MessageTable[kMessageCount] = {
    "Unknown contact name",
    "Recursive definitions",
    "Too many contacts",
    "Call to unknown scheme",
    "Value of contact is not defined",
    "It should be at least one input contacts",
    "It should be at least one output contacts",
    "Incorrect number of parameters",
    "Duplicate contact name",
    "Incorrect token",
    "Expected Scheme",
    "Expected ( ",
    "Expected Name",
    "Expected ) ",
    "Expected End",
    "Expected Local",
    "Too many input contacts",
    "Too many output contacts",
    "Expected { ",
    "Expected } ",
    "Expected :",
    "Redefinition of scheme",
    "Redifinition of AND scheme",
    "Redifinition of OR scheme",
    "Redifinition of NOT scheme",
    "Redifinition of ZERO scheme",
    "Redifinition of ONE scheme",
    "Wrong contact name",
};

}  // namespace

std::string_view MessageText(int errorCode) {
  if (errorCode < 1 || errorCode > kMessageCount) return {};
  return MessageTable[errorCode - 1];
}

// Phase 2 gives 9, the duplicate contact message, and phase 4 gives 10, the incorrect token; phase
// 22 reaches 28, the last entry.
std::uint8_t PhaseToErrorCode(std::uint8_t phaseCode) {
  switch (phaseCode) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 9;
    case 3: return 3;
    default: return static_cast<std::uint8_t>(phaseCode + 6);
  }
}
