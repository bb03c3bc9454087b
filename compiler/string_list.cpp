// StringList operations and the readable dump used by tests.
#include "compiler/string_list.h"

namespace {
// Supplies the out-of-range lookup, list copying and the dump; this one shared empty text lets At
// return a reference that stays valid after the call.
const std::string kEmpty;
}

const std::string& StringList::At(std::size_t i) const {
  return i < entries_.size() ? entries_[i] : kEmpty;
}

void CopyList(StringList& target, const StringList& source) {
  if (&target == &source) return;
  target = source;
}

void AppendList(StringList& target, const StringList& source) {
  auto& to = target.Entries();
  const auto& from = source.Entries();
  to.insert(to.end(), from.begin(), from.end());
}

std::string DumpList(const StringList& list) {
  std::string out;
  for (const std::string& entry : list.Entries()) {
    for (char c : entry) {
      // Plain char may be signed, in which case the marker bytes would compare as negative
      // numbers.
      auto b = static_cast<unsigned char>(c);
      if (b >= 0xB1 && b <= 0xB3) {
        out += "<B";
        // B2h minus B0h is 2, giving the digit in "<B2>".
        out += static_cast<char>('0' + (b - 0xB0));
        out += '>';
      } else {
        out += c;
      }
    }
    out += '\n';
  }
  return out;
}
