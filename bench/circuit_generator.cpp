// Benchmark circuits, generated instead of stored so a checkout needs no
// large files.
#include "bench/circuit_generator.h"

#include <algorithm>
#include <string>

namespace {

// CR LF, since the benchmarks split the text on that pair, and the files are opened in binary mode
// so it reaches the disk unchanged.
void Line(std::string& out, const std::string& text) {
  out += text;
  out += "\r\n";
}

// Names("A", 3) gives "A0 A1 A2": single spaces, none at the end, and an empty string for a count
// of 0. LocalLines and ComparatorSource cut the list up by this exact form.
std::string Names(const std::string& prefix, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    if (i) list += ' ';
    list += prefix + std::to_string(i);
  }
  return list;
}

// ": LOCAL" and the names, wrapped so that no line nears the 255-character cut.
void LocalLines(std::string& out, const std::string& names) {
  std::string line = "  : LOCAL";
  std::size_t start = 0;
  while (start < names.size()) {
    std::size_t end = names.find(' ', start);
    if (end == std::string::npos) end = names.size();
    // The length is tested before a name is added, so a line passes 70 characters by at most one
    // name and its space.
    if (line.size() > 70) {
      Line(out, line);
      line = "   ";
    }
    line += ' ' + names.substr(start, end - start);
    // Steps over the space. After the last name this lands past the end and stops the loop; a list
    // that ends in a space, such as "T U ", yields no empty name either.
    start = end + 1;
  }
  Line(out, line);
}

// HALF forms the sum as (A OR B) AND NOT (A AND B). FULL chains two of them and ORs their carries:
// with A = B = CI = 1, S1 = 0 and C1 = 1, then S = 1 and C2 = 0, so CO = 1.
void HalfAndFullAdders(std::string& out) {
  Line(out, "SCHEME (A B CI) FULL (S CO)");
  Line(out, "  : LOCAL S1 C1 C2");
  Line(out, "  (A B) HALF (S1 C1)");
  Line(out, "  (S1 CI) HALF (S C2)");
  Line(out, "  (C1 C2) OR (CO)");
  Line(out, "END");
  Line(out, "SCHEME (A B) HALF (S CY)");
  Line(out, "  : LOCAL T N");
  Line(out, "  (A B) OR (T)");
  Line(out, "  (A B) AND (CY)");
  Line(out, "  (CY) NOT (N)");
  Line(out, "  (T N) AND (S)");
  Line(out, "END");
}

// Built-in statements over the locals T U P0..Pn-1 ending in Y and Z.
void ChainGates(std::string& out, int gates) {
  // Each gate reads the one before it, starting from T, so the caller must drive T and U. With
  // gates = 4 the lines are (T U) OR (P0), (P0 U) AND (P1), (P1) NOT (P2), (P2 U) OR (Y); the AND
  // into Z comes on top of that count. Y is driven only when gates is at least 1.
  std::string last = "T";
  for (int g = 0; g < gates; ++g) {
    std::string next = g + 1 == gates ? "Y" : "P" + std::to_string(g);
    const char* gate = g % 3 == 0 ? "OR" : g % 3 == 1 ? "AND" : "NOT";
    if (g % 3 == 2)
      Line(out, "  (" + last + ") NOT (" + next + ")");
    else
      Line(out, "  (" + last + " U) " + gate + " (" + next + ")");
    last = next;
  }
  Line(out, "  (T U) AND (Z)");
}

// A call line "(args) NAME (results)".
void CallLine(std::string& out, const std::string& arguments, const std::string& name, const std::string& results) {
  Line(out, "  (" + arguments + ") " + name + " (" + results + ")");
}

// Four built-in gates. With the AND and OR of RoundScheme that makes 6 per output bit, hence 96
// for 16 bits. A source that uses RoundScheme must append this scheme too.
void XorScheme(std::string& out) {
  Line(out, "SCHEME (A B) XOR (Y)");
  Line(out, "  : LOCAL O C N");
  Line(out, "  (A B) OR (O)");
  Line(out, "  (A B) AND (C)");
  Line(out, "  (C) NOT (N)");
  Line(out, "  (O N) AND (Y)");
  Line(out, "END");
}

// The 16-bit round R0 (also T0), two Feistel steps over the halves X0..7
// and X8..15 with F(R)i = (Ri AND Ri+1) OR Ri+3: Y0..7 = X0..7 XOR F(X8..15),
// then Y8..15 = X8..15 XOR F(Y0..7). 96 gates.
void RoundScheme(std::string& out, const std::string& name) {
  Line(out, "SCHEME (" + Names("X", 16) + ")");
  Line(out, "  " + name + " (" + Names("Y", 16) + ")");
  LocalLines(out, Names("PA", 8) + " " + Names("QA", 8) + " " + Names("PB", 8) + " " + Names("QB", 8));
  // `left` is the first X of the half being changed and also the first Y written; `right` is the
  // first X of the half fed to F, or -1 for the outputs Y0..7.
  auto step = [&out](const std::string& step, int left, int right) {
    // The index wraps inside its half of 8. For i = 7 in step A the lines are (X15 X8) AND (PA7),
    // (PA7 X10) OR (QA7), (X7 QA7) XOR (Y7).
    auto bit = [](int base, int i) { return "X" + std::to_string(base + i % 8); };
    auto input = [&](int base, int i) { return base < 0 ? "Y" + std::to_string(i % 8) : bit(base, i); };
    for (int i = 0; i < 8; ++i) {
      std::string p = "P" + step + std::to_string(i);
      std::string q = "Q" + step + std::to_string(i);
      CallLine(out, input(right, i) + " " + input(right, i + 1), "AND", p);
      CallLine(out, p + " " + input(right, i + 3), "OR", q);
      CallLine(out, bit(left, i) + " " + q, "XOR", "Y" + std::to_string(left + i));
    }
  };
  step("A", 0, 8);
  // Reads the outputs of step A back as inputs, so the second half depends on the first.
  step("B", 8, -1);
  Line(out, "END");
}

// Must be written before the other schemes, as the first scheme is the main one. The callee needs
// 16 inputs and 16 outputs.
void MainOver(std::string& out, const std::string& title, const std::string& callee) {
  Line(out, "{ " + title + " }");
  Line(out, "SCHEME (" + Names("X", 16) + ")");
  Line(out, "  MAIN (" + Names("Y", 16) + ")");
  CallLine(out, Names("X", 16), callee, Names("Y", 16));
  Line(out, "END");
}

}  // namespace

std::string RippleAdderSource(int bits) {
  std::string out;
  Line(out, "{ ripple-carry adder of " + std::to_string(bits) + " bits }");
  Line(out, "SCHEME (" + Names("A", bits) + " " + Names("B", bits) + " CIN)");
  Line(out, "  ADD (" + Names("S", bits) + " COUT)");
  // One bit has no inner carry, and an empty list would leave a LOCAL without names.
  if (bits > 1) LocalLines(out, Names("C", bits - 1));
  for (int i = 0; i < bits; ++i) {
    // Two bits give (A0 B0 CIN) FULL (S0 C0) and (A1 B1 C0) FULL (S1 COUT).
    std::string carryIn = i == 0 ? "CIN" : "C" + std::to_string(i - 1);
    std::string carryOut = i + 1 == bits ? "COUT" : "C" + std::to_string(i);
    std::string bit = std::to_string(i);
    Line(out, "  (A" + bit + " B" + bit + " " + carryIn + ") FULL (S" + bit + " " + carryOut + ")");
  }
  Line(out, "END");
  HalfAndFullAdders(out);
  return out;
}

std::string ComparatorSource(int bits, bool cascade) {
  std::string out;
  Line(out, "{ comparator of " + std::to_string(bits) + " bits }");
  Line(out, "SCHEME (" + Names("A", bits) + " " + Names("B", bits) + (cascade ? " GI" : "") + ")");
  Line(out, "  CMP (GT EQ)");
  // substr(3) drops the leading "G0 " or "E0 ", already named in front. This needs bits of at
  // least 1: the list for 0 is only two characters long and substr would throw.
  LocalLines(out, "G0 E0 " + Names("G", bits + 1).substr(3) + " " + Names("E", bits + 1).substr(3));
  // A gate with the same signal on both inputs copies it, so GI becomes G0.
  Line(out, cascade ? "  (GI GI) AND (G0)" : "  () ZERO (G0)");
  // Before any bit is compared the numbers count as equal.
  Line(out, "  () ONE (E0)");
  for (int i = 0; i < bits; ++i) {
    const std::string in = std::to_string(i);
    const std::string next = std::to_string(i + 1);
    const std::string g = i + 1 == bits ? "GT" : "G" + next;
    const std::string e = i + 1 == bits ? "EQ" : "E" + next;
    Line(out, "  (A" + in + " B" + in + " G" + in + " E" + in + ") STAGE (" + g + " " + e + ")");
  }
  Line(out, "END");
  // A higher bit overrides the lower ones: GO is A > B here, or equal here and GI. For A = 2, B =
  // 1, stage 0 gives G1 = 0, E1 = 0, and stage 1 gives GT = 1, EQ = 0.
  Line(out, "SCHEME (A B GI EI) STAGE (GO EO) : LOCAL NA NB G L D E T");
  Line(out, "  (A) NOT (NA)");
  Line(out, "  (B) NOT (NB)");
  Line(out, "  (A NB) AND (G)");
  Line(out, "  (NA B) AND (L)");
  Line(out, "  (G L) OR (D)");
  Line(out, "  (D) NOT (E)");
  Line(out, "  (E GI) AND (T)");
  Line(out, "  (G T) OR (GO)");
  Line(out, "  (EI E) AND (EO)");
  Line(out, "END");
  return out;
}

std::string CallChainSource(int schemes, int gates) {
  std::string out;
  for (int i = 0; i < schemes; ++i) {
    Line(out, "SCHEME (A B) C" + std::to_string(i) + " (Y Z)");
    LocalLines(out, "T U " + Names("P", gates > 1 ? gates - 1 : 0));
    // T and U come from the next scheme, with the inputs swapped; the last scheme has none to call
    // and makes both from A and B itself.
    if (i + 1 < schemes)
      Line(out, "  (B A) C" + std::to_string(i + 1) + " (T U)");
    else
      Line(out, "  (A B) OR (T)");
    if (i + 1 == schemes) Line(out, "  (A B) AND (U)");
    ChainGates(out, gates);
    Line(out, "END");
  }
  return out;
}

std::string ReversedScheme(int statements) {
  // At most 90 contacts: the chain runs through 85 locals over and over.
  constexpr int kLocals = 85;
  auto local = [](int i) { return "T" + std::to_string(i % kLocals); };
  std::string out;
  Line(out, "SCHEME (A B) LONG (Y)");
  LocalLines(out, Names("T", std::min(statements, kLocals)));
  // Statement i reads what statement i - 1 writes, which stands on the line below. For 500
  // statements the text opens with (T73 B) AND (Y), then (T72 B) OR (T73), and closes with (A B)
  // OR (T0).
  for (int i = statements - 1; i >= 0; --i) {
    std::string in = i == 0 ? "A B" : local(i - 1) + " B";
    std::string result = i + 1 == statements ? "Y" : local(i);
    Line(out, "  (" + in + ") " + (i % 2 ? "AND" : "OR") + " (" + result + ")");
  }
  Line(out, "END");
  return out;
}

std::string DoublingSource(int levels) {
  std::string out;
  MainOver(out, "doubling levels: " + std::to_string(levels), "R" + std::to_string(levels));
  for (int k = levels; k > 0; --k) {
    Line(out, "SCHEME (" + Names("X", 16) + ")");
    Line(out, "  R" + std::to_string(k) + " (" + Names("Y", 16) + ")");
    LocalLines(out, Names("T", 16));
    // T0..15 carry the first call's results into the second. With levels = 4, R0 is reached 2^4 =
    // 16 times, 1,536 gates; with 0 levels MAIN calls R0 directly.
    CallLine(out, Names("X", 16), "R" + std::to_string(k - 1), Names("T", 16));
    CallLine(out, Names("T", 16), "R" + std::to_string(k - 1), Names("Y", 16));
    Line(out, "END");
  }
  RoundScheme(out, "R0");
  XorScheme(out);
  return out;
}

std::string TreeSource(int levels) {
  std::string out;
  MainOver(out, "tree of " + std::to_string(levels) + " levels", "T" + std::to_string(levels));
  for (int k = levels; k > 0; --k) {
    std::string below = "T" + std::to_string(k - 1);
    std::string level = std::to_string(k);
    Line(out, "SCHEME (" + Names("X", 16) + ")");
    Line(out, "  T" + level + " (" + Names("Y", 16) + ")");
    // U is the subtree on X, V the mixed input, W the subtree on V. A level adds 64 gates for the
    // XORs and 80 for Gk to twice the level below, so the flat total is 240 x 2^levels - 144.
    LocalLines(out, Names("U", 16) + " " + Names("V", 16) + " " + Names("W", 16));
    CallLine(out, Names("X", 16), below, Names("U", 16));
    CallLine(out, Names("X", 16), "G" + level, Names("V", 16));
    CallLine(out, Names("V", 16), below, Names("W", 16));
    for (int i = 0; i < 16; ++i)
      CallLine(out, "U" + std::to_string(i) + " W" + std::to_string(i), "XOR", "Y" + std::to_string(i));
    Line(out, "END");
    // Gk: Yi = Xi XOR (Xi+k AND Xi+2k+1), indices modulo 16.
    Line(out, "SCHEME (" + Names("X", 16) + ")");
    Line(out, "  G" + level + " (" + Names("Y", 16) + ")");
    LocalLines(out, Names("A", 16));
    for (int i = 0; i < 16; ++i) {
      std::string a = "A" + std::to_string(i);
      // For k = 3 and i = 14 this is (X1 X5) AND (A14). The wiring repeats after 16 levels, so G17
      // is wired like G1.
      CallLine(out, "X" + std::to_string((i + k) % 16) + " X" + std::to_string((i + 2 * k + 1) % 16), "AND", a);
      CallLine(out, "X" + std::to_string(i) + " " + a, "XOR", "Y" + std::to_string(i));
    }
    Line(out, "END");
  }
  RoundScheme(out, "T0");
  XorScheme(out);
  return out;
}

// Row j adds A AND Bj, shifted by j, to the running sum; its carry goes to
// the next row's top bit.
std::string MultiplierSource() {
  std::string out;
  Line(out, "{ 4x4 array multiplier }");
  Line(out, "SCHEME (" + Names("A", 4) + " " + Names("B", 4) + ") MUL4 (" + Names("P", 8) + ")");
  LocalLines(out, "Z " + Names("M", 16) + " " + Names("S", 12) + " " + Names("C", 12));
  Line(out, "  () ZERO (Z)");
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      CallLine(out, "A" + std::to_string(i) + " B" + std::to_string(j), "AND", "M" + std::to_string(4 * j + i));
  // Running sum bits: after row j the bits above P(j) are R(j)0..3.
  auto sum = [](int row, int i) { return row == 0 ? (i < 3 ? "M" + std::to_string(i + 1) : std::string("Z"))
                                                   : "S" + std::to_string(4 * (row - 1) + i + 1); };
  // The carry out of the row above; row 0 has no adders, so its top is zero.
  auto top = [](int row) { return row == 0 ? std::string("Z") : "C" + std::to_string(4 * (row - 1) + 3); };
  Line(out, "  (M0 M0) AND (P0)");
  for (int j = 1; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      // Bit i of row j has weight i + j, and so does the addend taken from the row above. For j =
      // 2, i = 3 the line is (M11 C3 C6) FULL (S7 C7).
      std::string addend = i < 3 ? sum(j - 1, i) : top(j - 1);
      std::string carryIn = i == 0 ? std::string("Z") : "C" + std::to_string(4 * (j - 1) + i - 1);
      std::string result = "S" + std::to_string(4 * (j - 1) + i);
      CallLine(out, "M" + std::to_string(4 * j + i) + " " + addend + " " + carryIn, "FULL",
               result + " C" + std::to_string(4 * (j - 1) + i));
    }
    // Later rows start at weight j + 1, so this bit is final. OR with Z only copies it to the
    // output.
    CallLine(out, "S" + std::to_string(4 * (j - 1)) + " Z", "OR", "P" + std::to_string(j));
  }
  // The last row's remaining sums S9..S11 become P4..P6, and its carry C11 becomes P7.
  for (int i = 1; i < 4; ++i) CallLine(out, "S" + std::to_string(8 + i) + " Z", "OR", "P" + std::to_string(3 + i));
  CallLine(out, "C11 Z", "OR", "P7");
  Line(out, "END");
  HalfAndFullAdders(out);
  return out;
}
