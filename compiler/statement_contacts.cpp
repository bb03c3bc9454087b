// Reading the contact numbers of a statement record. A word that is not a
// plain reference ("$" and a number below 256 without leading zeros)
// stands for no contact.
#include "compiler/statement_contacts.h"

#include <algorithm>
#include <string>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"

namespace {

// Turns the two groups of a statement record into contact sets, which can then be compared without
// going back to the text. Both readers cut out candidate digits and let ReferenceNumber decide;
// its refusal value, 256, lies just past the last number a set can hold and must be filtered out
// before Add, which checks no range.
constexpr unsigned kNoNumber = ContactSet::kNumbers;

unsigned ReferenceNumber(std::string_view digits) {
  // "0" passes but "07" does not; three digits at most keep the value below 1000.
  if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return kNoNumber;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return kNoNumber;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value < kNoNumber ? value : kNoNumber;
}

}  // namespace

ContactSet ReadContacts(std::string_view statement) {
  std::string arguments = TrimBlanks(InputList(statement));
  ContactSet read;
  // A "$" counts even inside a word: "A$5" reads 5, and "$1$2" reads only 2, since the digits
  // after the first "$" stop short of the blank or end.
  for (std::size_t at = arguments.find('$'); at != std::string::npos; at = arguments.find('$', at + 1)) {
    std::size_t end = std::min(arguments.find(' ', at), arguments.size());
    std::size_t digitsEnd = arguments.find_first_not_of("0123456789", at + 1);
    if (digitsEnd != std::string::npos && digitsEnd != end) continue;
    unsigned number = ReferenceNumber(std::string_view(arguments).substr(at + 1, end - at - 1));
    if (number != kNoNumber) read.Add(number);
  }
  return read;
}

ContactSet DrivenContacts(std::string_view statement) {
  std::string results = OutputList(statement);
  std::string_view rest = results;
  ContactSet driven;
  while (!rest.empty()) {
    std::size_t blank = std::min(rest.find(' '), rest.size());
    std::string_view word = rest.substr(0, blank);
    if (word.size() > 1 && word[0] == '$') {
      unsigned number = ReferenceNumber(word.substr(1));
      if (number != kNoNumber) driven.Add(number);
    }
    // The last word has no blank after it, so the step is held to what is left.
    rest.remove_prefix(std::min(blank + 1, rest.size()));
  }
  return driven;
}
