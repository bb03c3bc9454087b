// Enabling and disabling the trackable commands 0-255.
#include "framework/core/command_set.h"

// Membership is one bit per command from 0 to 255; the range check stands in front of each
// single-command access because std::bitset's test, set and reset throw std::out_of_range for a
// larger position.
TCommandSet::TCommandSet(std::initializer_list<std::uint16_t> commands) {
  for (std::uint16_t command : commands) Enable(command);
}

bool TCommandSet::Has(std::uint16_t command) const {
  return command > 255 || bits_.test(command);
}

void TCommandSet::Enable(std::uint16_t command) {
  if (command <= 255) bits_.set(command);
}

void TCommandSet::Disable(std::uint16_t command) {
  if (command <= 255) bits_.reset(command);
}

void TCommandSet::Enable(const TCommandSet& commands) { bits_ |= commands.bits_; }

// Clears the bits that are set in the argument; a command already absent here stays absent.
void TCommandSet::Disable(const TCommandSet& commands) { bits_ &= ~commands.bits_; }

TCommandSet TCommandSet::All() {
  TCommandSet all;
  all.bits_.set();
  return all;
}

TCommandSet& TCommandSet::operator+=(std::uint16_t command) {
  Enable(command);
  return *this;
}

TCommandSet& TCommandSet::operator-=(std::uint16_t command) {
  Disable(command);
  return *this;
}
