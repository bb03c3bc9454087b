// Scheme sources that tests in several folders compile, run and save,
// written once so that each test names the circuit instead of spelling it.
#pragma once

#include <string>
#include <vector>

/// S = A XOR B, CY = A AND B; the statements stand in the order they run.
inline const std::vector<std::string> kHalfAdderLines = {
    "SCHEME (A B) HALF (S CY) : LOCAL T N", "(A B) OR (T)", "(A B) AND (CY)", "(CY) NOT (N)", "(T N) AND (S)",
    "END"};

/// The half adder under the comment line "{ half adder }".
inline std::vector<std::string> CommentedHalfAdderLines() {
  std::vector<std::string> lines{"{ half adder }"};
  lines.insert(lines.end(), kHalfAdderLines.begin(), kHalfAdderLines.end());
  return lines;
}

/// Two half adders and an OR; the half adder is defined after its caller.
inline std::vector<std::string> FullAdderLines() {
  std::vector<std::string> lines{"SCHEME (A B CI) FULL (S CO) : LOCAL S1 C1 C2", "(A B) HALF (S1 C1)",
                                 "(S1 CI) HALF (S C2)", "(C1 C2) OR (CO)", "END"};
  lines.insert(lines.end(), kHalfAdderLines.begin(), kHalfAdderLines.end());
  return lines;
}

/// NAND19: O is 0 only when all nineteen inputs I0 to I18 are 1, through
/// a chain of ANDs; with the most inputs a main scheme may have.
inline std::vector<std::string> Nand19Lines() {
  std::string names = "I0";
  std::string locals;
  for (int k = 1; k < 19; ++k) names += " I" + std::to_string(k);
  for (int k = 0; k < 18; ++k) locals += " T" + std::to_string(k);
  std::vector<std::string> lines{"SCHEME (" + names + ") NAND19 (O) : LOCAL" + locals, "(I0 I1) AND (T0)"};
  for (int k = 2; k < 19; ++k)
    lines.push_back("(T" + std::to_string(k - 2) + " I" + std::to_string(k) + ") AND (T" + std::to_string(k - 1) + ")");
  lines.push_back("(T17) NOT (O)");
  lines.push_back("END");
  return lines;
}

/// A vectors file for NAND19 of `rows` rows with every input x, each
/// expecting 1: 2^19 cases a row, one of them failing.
inline std::string AllDontCareNand19Vectors(int rows) {
  std::string text = "I0";
  for (int k = 1; k < 19; ++k) text += " I" + std::to_string(k);
  text += " | O\n";
  for (int row = 0; row < rows; ++row) text += "x x x x x x x x x x x x x x x x x x x | 1\n";
  return text;
}

/// The lines with CR LF ends, as a source file holds them.
inline std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}
