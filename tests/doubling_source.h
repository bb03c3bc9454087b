// The source whose evaluation doubles at every level: L0 calls S1 once,
// each S1 ... S(levels-1) calls the next scheme twice, S(levels) is one
// AND, so one evaluation runs 2^(levels-1) built-in statements.
#pragma once

#include <string>

inline std::string DoublingChainSource(int levels) {
  std::string text = "SCHEME (A B) L0 (C)\r\n(A B) S1 (C)\r\nEND\r\n";
  for (int i = 1; i < levels; ++i) {
    std::string next = "S" + std::to_string(i + 1);
    text += "SCHEME (A B) S" + std::to_string(i) + " (C) : LOCAL T\r\n(A B) " + next + " (T)\r\n(T B) " + next +
            " (C)\r\nEND\r\n";
  }
  return text + "SCHEME (A B) S" + std::to_string(levels) + " (C)\r\n(A B) AND (C)\r\nEND\r\n";
}
