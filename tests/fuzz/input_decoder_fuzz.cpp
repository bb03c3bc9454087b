// Feeds arbitrary bytes to the terminal input decoder in arbitrary chunks,
// with timeouts in between, and checks what comes out is well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/terminal/input_decoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void DrainAndCheck(TInputDecoder& decoder) {
  TTerminalInput input;
  while (decoder.Next(input)) {
    switch (input.kind) {
      case TTerminalInput::Kind::Key:
        Check(input.keyCode != 0);
        break;
      case TTerminalInput::Kind::Mouse:
        Check(input.x >= 0 && input.y >= 0);
        break;
      case TTerminalInput::Kind::Paste:
        Check(!input.text.empty());
        for (char c : input.text) {
          const auto byte = static_cast<unsigned char>(c);
          Check(byte >= 0x20 || byte == '\r' || byte == '\t');
        }
        break;
      default:
        Check(false);
    }
  }
}

}  // namespace

// The first byte of each chunk gives its length; a zero length stands for
// a timeout.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TInputDecoder decoder;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(rest[0]) % 32, rest.size() - 1);
    rest.remove_prefix(1);
    if (length == 0) {
      decoder.Expire();
    } else {
      decoder.Feed(rest.substr(0, length));
      rest.remove_prefix(length);
    }
    DrainAndCheck(decoder);
  }
  // Silence: a lone Esc waits one more timeout for a digit, then nothing
  // is left waiting.
  decoder.Expire();
  decoder.Expire();
  DrainAndCheck(decoder);
  Check(decoder.PendingTimeoutMs() < 0);
  return 0;
}
