// Look-ups in the message table; the table is ordered by number from 1.
#include "compiler/messages.h"

namespace {

// Finds a message's text and position kind by using its number, less one, as an index instead of
// searching. This works only while the table is in number order, so a compile-time check stops the
// build if an entry is misplaced.
constexpr bool TableIsInNumberOrder() {
  for (std::size_t i = 0; i < kMessages.size(); ++i)
    if (MessageNumber(kMessages[i].message) != static_cast<int>(i) + 1) return false;
  return true;
}
static_assert(TableIsInNumberOrder(), "kMessages[k - 1] must be message k");

// Gives null for None, whose number 0 has no entry; the callers turn that into an empty text or
// the Source kind.
const MessageEntry* EntryOf(ErrorMessage message) {
  int number = MessageNumber(message);
  if (number < 1 || number > static_cast<int>(kMessages.size())) return nullptr;
  return &kMessages[static_cast<std::size_t>(number - 1)];
}

}  // namespace

std::optional<ErrorMessage> MessageOfNumber(int number) {
  if (number < 1 || number > static_cast<int>(kMessages.size())) return std::nullopt;
  return kMessages[static_cast<std::size_t>(number - 1)].message;
}

std::string_view MessageText(ErrorMessage message) {
  const MessageEntry* entry = EntryOf(message);
  return entry ? entry->text : std::string_view();
}

PositionKind PositionKindOf(ErrorMessage message) {
  const MessageEntry* entry = EntryOf(message);
  return entry ? entry->position : PositionKind::Source;
}
