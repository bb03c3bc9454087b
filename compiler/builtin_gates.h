// The five built-in schemes: what each is called, how many inputs and
// outputs a statement gives it, and the message that rejects a user
// scheme of that name. Every part that tells a gate from a user scheme
// asks this table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "compiler/messages.h"

enum class GateKind : std::uint8_t { Zero, One, Not, And, Or };

struct BuiltinGate {
  GateKind kind;
  std::string_view name;  // upper case
  int inputs;
  int outputs;
  ErrorMessage redefinition;  // for a user scheme bearing this name
};

inline constexpr std::array<BuiltinGate, 5> kBuiltinGates = {{
    {GateKind::Zero, "ZERO", 0, 1, ErrorMessage::ZeroRedefinition},
    {GateKind::One, "ONE", 0, 1, ErrorMessage::OneRedefinition},
    {GateKind::Not, "NOT", 1, 1, ErrorMessage::NotRedefinition},
    {GateKind::And, "AND", 2, 1, ErrorMessage::AndRedefinition},
    {GateKind::Or, "OR", 2, 1, ErrorMessage::OrRedefinition},
}};

/// The gate named `upperName` exactly (already upper-cased); null for a
/// user scheme's name.
constexpr const BuiltinGate* FindBuiltinGate(std::string_view upperName) {
  for (const BuiltinGate& gate : kBuiltinGates)
    if (gate.name == upperName) return &gate;
  return nullptr;
}

constexpr const BuiltinGate& GateOf(GateKind kind) { return kBuiltinGates[static_cast<std::size_t>(kind)]; }
