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

/// The lines with CR LF ends, as a source file holds them.
inline std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}
