// Fuzzes the help file reader: any bytes must open or fail cleanly, and
// every topic the index offers must decode or read as damaged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/help/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  THelpFile help(std::make_unique<TMemoryStream>(bytes));
  for (std::uint16_t context : help.Contexts()) {
    std::unique_ptr<THelpTopic> topic = help.GetTopic(context);
    if (topic != nullptr && !IsWellFormed(*topic))
      __builtin_trap();
  }
  help.GetTopic(0);
  return 0;
}
