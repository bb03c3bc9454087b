// Feeds arbitrary bytes through the text layer: a file read without unkept
// characters is written back byte for byte, and any file written back reads
// again as the same format and the same text, "?" standing where the
// unkept characters stood. The format recognised from the bytes fed in
// three pieces, cut where the first two bytes say, is the whole file's.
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
  const std::size_t first = size > 0 ? data[0] % (size + 1) : 0;
  const std::size_t second = std::max(first, size > 1 ? data[1] % (size + 1) : 0);
  TTextFormatRecogniser pieces;
  pieces.Feed(bytes.substr(0, first));
  pieces.Feed(bytes.substr(first, second - first));
  pieces.Feed(bytes.substr(second));
  if (!(pieces.Format() == inner.format)) std::abort();
  return 0;
}
