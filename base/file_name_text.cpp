// File-name conversion with the locale, through the one code page table.
#include "base/file_name_text.h"

#include <cstdlib>

#include "base/text_format.h"

namespace {

bool NamesUtf8(std::string_view value) {
  std::string lower;
  // Folds ASCII letters by hand, so the result does not depend on the locale in force.
  for (char c : value) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

std::string_view LocaleSetting() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, but a filled one ends the search: LC_ALL=C hides a UTF-8
    // LANG.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

bool FileNamesAreUtf8() { return NamesUtf8(LocaleSetting()); }

std::string DisplayFileName(std::string_view diskName) {
  if (!FileNamesAreUtf8()) return std::string(diskName);
  std::size_t unkept = 0;
  return Utf8ToInner(diskName, unkept);
}

std::string DiskFileName(std::string_view typedName) {
  if (!FileNamesAreUtf8()) return std::string(typedName);
  // The other flags stay false, so no byte-order mark or line-end change gets into a name.
  TextFormat utf8;
  utf8.utf8 = true;
  return EncodeTextFile(typedName, utf8);
}

// A character the code page lacks comes back as "?", so the comparison fails.
bool FileNameConverts(std::string_view diskName) { return DiskFileName(DisplayFileName(diskName)) == diskName; }
