// --check on sources far beyond anything typed by hand: 20 MiB of valid
// schemes, 20 MiB of random bytes, a call chain 100,000 schemes deep. Each
// ends with one result and no signal, within a generous memory bound.
#include <sys/resource.h>

#include <random>

#include "cli_fixture.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Schemes C0, C1, ... each calling the next once, until `bytes` are written;
// the last one uses built-in statements only.
std::string ChainSource(std::size_t bytes) {
  std::string text;
  int n = 0;
  for (; text.size() < bytes; ++n) {
    std::string self = std::to_string(n), next = std::to_string(n + 1);
    text += "SCHEME (A B) C" + self + " (X Y) : LOCAL T U\r\n(A B) C" + next +
            " (T U)\r\n(T U) AND (X)\r\n(T A) OR (Y)\r\nEND\r\n";
  }
  return text + "SCHEME (A B) C" + std::to_string(n) + " (X Y)\r\n(A B) OR (X)\r\n(A B) AND (Y)\r\nEND\r\n";
}

// `depth` one-input schemes, each nothing but a call of the next.
std::string DeepChainSource(int depth) {
  std::string text;
  for (int n = 0; n < depth; ++n)
    text += "SCHEME (A) D" + std::to_string(n) + " (X)\r\n(A) D" + std::to_string(n + 1) + " (X)\r\nEND\r\n";
  return text + "SCHEME (A) D" + std::to_string(depth) + " (X)\r\n(A) NOT (X)\r\nEND\r\n";
}

// Random bytes without the end-of-text byte (Ctrl-Z), which would end the
// source after a few hundred bytes; so the whole file is read.
std::string RandomBytes(std::size_t bytes) {
  std::mt19937_64 random(20261222);
  std::string text(bytes, '\0');
  for (char& ch : text) ch = static_cast<char>(random() & 0xFF);
  for (char& ch : text) if (ch == '\x1A') ch = ' ';
  return text;
}

int CountOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++count;
  return count;
}

// The largest resident size of any finished child so far, in bytes.
std::size_t PeakChildBytes() {
  struct rusage usage {};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// The sanitizer build's allocator adds shadow memory and a quarantine, and
// the C library's heap figures do not see it, so no heap budget applies.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kMemoryFactor = 80;
constexpr bool kHeapBudgetApplies = false;
#else
constexpr std::size_t kMemoryFactor = 16;
constexpr bool kHeapBudgetApplies = true;
#endif

using LargeInputTest = CliTest;

TEST_F(LargeInputTest, TwentyMebibytesOfSchemesOrOfRandomBytesGiveOneResult) {
  struct Case {
    const char* name;
    std::string text;
    const char* environment;
    int exitCode;
    std::string result;  // the one line or message expected
    bool needsBudget;    // the outcome is the heap budget's
  };
  const Case cases[] = {
      // With room enough the whole chain compiles and runs.
      {"valid, large limit", ChainSource(20 * kMiB), "QUORVEX_HEAP_LIMIT=4294967296", 0,
       ": ok, 2 inputs, 2 outputs\n", false},
      // The batch budget, half the machine's memory, is room enough too.
      {"valid, default limit", ChainSource(20 * kMiB), "", 0, ": ok, 2 inputs, 2 outputs\n", false},
      // Under the environment's 64 MiB budget it stops as out of memory.
      {"valid, 64 MiB limit", ChainSource(20 * kMiB), "QUORVEX_HEAP_LIMIT=67108864", 3,
       "Out of memory\nProgram aborting\n", true},
      {"random bytes", RandomBytes(20 * kMiB), "", 3, ": error: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsBudget && !kHeapBudgetApplies) continue;
    std::string path = WriteBytes("LARGE.SCH", c.text);
    CommandResult result = Run({"--check", path}, c.environment);
    EXPECT_EQ(result.exitCode, c.exitCode);
    std::string report = result.out + result.err;
    EXPECT_EQ(CountOf(report, c.result), 1) << report.substr(0, 400);
    EXPECT_LT(report.size(), 4096u) << "one short report";
    EXPECT_LT(PeakChildBytes(), kMemoryFactor * c.text.size());
  }
}

TEST_F(LargeInputTest, AChainOfAHundredThousandCallsEvaluatesOrFailsCleanly) {
  std::string path = WriteBytes("DEEP.SCH", DeepChainSource(100000));
  for (const char* environment : {"", "QUORVEX_HEAP_LIMIT=4294967296"}) {
    SCOPED_TRACE(environment);
    CommandResult result = Run({"--check", path}, environment);
    ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 3) << "ended by a signal";
    if (result.exitCode == 0) EXPECT_EQ(result.out, path + ": ok, 1 inputs, 1 outputs\n");
    else EXPECT_EQ(CountOf(result.out, "Out of memory\nProgram aborting\n"), 1) << result.out;
  }
}

}  // namespace
