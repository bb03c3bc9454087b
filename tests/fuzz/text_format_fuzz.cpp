// Feeds arbitrary bytes through the text layer: a file read without unkept
// characters is written back byte for byte, and any file written back reads
// again as the same format and the same text, "?" standing where the
// unkept characters stood.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  InnerText inner = DecodeTextFile(bytes);
  std::string written = EncodeTextFile(inner.text, inner.format);
  if (inner.unkept == 0 && written != bytes) std::abort();
  InnerText again = DecodeTextFile(written);
  std::string expected = inner.text;
  std::replace(expected.begin(), expected.end(), kUnkeptCharacter, '?');
  if (inner.unkept > 0 && !(again.format == inner.format && again.text == expected)) std::abort();
  return 0;
}
