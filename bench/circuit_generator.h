// Scheme sources of any size for the benchmarks: adders, call chains and
// long schemes, written the way a user would write them (CR LF lines).
#pragma once

#include <string>

/// An n-bit ripple-carry adder made of full adders made of half adders:
/// inputs A0..An-1, B0..Bn-1, CIN; outputs S0..Sn-1, COUT.
std::string RippleAdderSource(int bits);

/// `schemes` schemes C0..Cn-1 of two inputs and two outputs, each calling
/// the next and adding `gates` built-in statements; the last one calls
/// nothing. The first scheme is the main one.
std::string CallChainSource(int schemes, int gates);

/// One scheme of two inputs whose `statements` built-in statements are
/// written consumers first, so that ordering has to reverse them.
std::string ReversedScheme(int statements);

/// DEEPk: the main scheme calls R`levels`, and Rk calls Rk-1 twice in
/// series down to R0, a 96-gate round on 16 bits (two Feistel steps), so
/// the flattened work doubles per level: 96 x 2^levels gates.
std::string DoublingSource(int levels);

/// A tree on 16 bits: Tk calls Tk-1 on the input and on a mixed copy of it
/// (Gk) and combines the two results bit by bit; T0 is the round of R0.
std::string TreeSource(int levels);

/// A magnitude comparator of `bits` bits, lowest bit first through a chain
/// of stages: inputs A0..An-1, B0..Bn-1 and, with `cascade`, GI (A greater
/// in the bits below); outputs GT (A > B, or equal and GI) and EQ.
std::string ComparatorSource(int bits, bool cascade);

/// A 4x4 array multiplier: inputs A0..A3 B0..B3, outputs P0..P7 = A x B.
std::string MultiplierSource();
