// Benchmark circuits, generated instead of stored so a checkout needs no
// large files.
#include "bench/circuit_generator.h"

#include <algorithm>
#include <string>

namespace {

void Line(std::string& out, const std::string& text) {
  out += text;
  out += "\r\n";
}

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
    if (line.size() > 70) {
      Line(out, line);
      line = "   ";
    }
    line += ' ' + names.substr(start, end - start);
    start = end + 1;
  }
  Line(out, line);
}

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

}  // namespace

std::string RippleAdderSource(int bits) {
  std::string out;
  Line(out, "{ ripple-carry adder of " + std::to_string(bits) + " bits }");
  Line(out, "SCHEME (" + Names("A", bits) + " " + Names("B", bits) + " CIN)");
  Line(out, "  ADD (" + Names("S", bits) + " COUT)");
  if (bits > 1) LocalLines(out, Names("C", bits - 1));
  for (int i = 0; i < bits; ++i) {
    std::string carryIn = i == 0 ? "CIN" : "C" + std::to_string(i - 1);
    std::string carryOut = i + 1 == bits ? "COUT" : "C" + std::to_string(i);
    std::string bit = std::to_string(i);
    Line(out, "  (A" + bit + " B" + bit + " " + carryIn + ") FULL (S" + bit + " " + carryOut + ")");
  }
  Line(out, "END");
  HalfAndFullAdders(out);
  return out;
}

std::string CallChainSource(int schemes, int gates) {
  std::string out;
  for (int i = 0; i < schemes; ++i) {
    Line(out, "SCHEME (A B) C" + std::to_string(i) + " (Y Z)");
    LocalLines(out, "T U " + Names("P", gates > 1 ? gates - 1 : 0));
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
  for (int i = statements - 1; i >= 0; --i) {
    std::string in = i == 0 ? "A B" : local(i - 1) + " B";
    std::string result = i + 1 == statements ? "Y" : local(i);
    Line(out, "  (" + in + ") " + (i % 2 ? "AND" : "OR") + " (" + result + ")");
  }
  Line(out, "END");
  return out;
}
