// One scheme with Cyrillic names and a comment, written in the six forms a
// Linux user meets: code page 866 or UTF-8, CR LF or LF line ends, with
// the byte-order mark, and a CR LF file with a lone LF inside. The first
// five say the same; the sixth is read by the loading rules as they stand.
#pragma once

#include <string>
#include <vector>

#include "base/cp866.h"

struct TextForm {
  std::string name;
  std::string bytes;
  bool cp866 = false;  // how a letter typed into it is written
};

// Not AND: "выход" is 0 only when "а" and "б" are both 1.
inline const std::vector<std::string> kCyrillicNand = {
    "{ и-не: выход = не (а и б) }", "SCHEME (а б) ИНЕ (выход) : LOCAL т", "  (а б) AND (т)",
    "  (т) NOT (выход)", "END"};

inline std::string JoinLines(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

inline std::vector<TextForm> SixTextForms() {
  std::string loneLf = JoinLines({kCyrillicNand[0], kCyrillicNand[1], kCyrillicNand[2] + "\n" + kCyrillicNand[3],
                                  kCyrillicNand[4]},
                                 "\r\n");
  return {
      {"cp866-crlf", Utf8ToCp866(JoinLines(kCyrillicNand, "\r\n")), true},
      {"cp866-lf", Utf8ToCp866(JoinLines(kCyrillicNand, "\n")), true},
      {"utf8-lf", JoinLines(kCyrillicNand, "\n"), false},
      {"utf8-crlf", JoinLines(kCyrillicNand, "\r\n"), false},
      {"utf8-bom", "\xEF\xBB\xBF" + JoinLines(kCyrillicNand, "\n"), false},
      {"cp866-lone-lf", Utf8ToCp866(loneLf), true},
  };
}
