// The set of enabled commands. Only commands 0-255 are tracked: anything
// above can never be disabled and always counts as enabled.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

class TCommandSet {
 public:
  /// An empty set (every command in 0-255 absent).
  TCommandSet() = default;
  TCommandSet(std::initializer_list<std::uint16_t> commands);

  /// True for a member, and for every command above 255.
  bool Has(std::uint16_t command) const;
  void Enable(std::uint16_t command);
  /// Removes a command; commands above 255 stay enabled.
  void Disable(std::uint16_t command);
  void Enable(const TCommandSet& commands);
  void Disable(const TCommandSet& commands);
  /// A set with every command 0-255 in it.
  static TCommandSet All();
  bool IsEmpty() const { return bits_.none(); }

  TCommandSet& operator+=(std::uint16_t command);
  TCommandSet& operator-=(std::uint16_t command);
  bool operator==(const TCommandSet&) const = default;

 private:
  std::bitset<256> bits_;
};
