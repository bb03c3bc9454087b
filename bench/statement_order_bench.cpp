// Statement ordering of one large scheme, on numbered statement records as
// the compiler holds them: a chain in which each statement reads the one
// written after it (over 80 contacts, the worst order to start from), and
// random wirings over the same contacts, at 10k, 100k and 1M statements.
// The pass order is the language's and must stay as it is; `growth` is the
// time over the time of the size ten times smaller, the figure that shows
// how close to linear the passes come.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "compiler/statement_ordering.h"

namespace {

constexpr int kContacts = 80;

std::string Ref(int contact) { return "$" + std::to_string(contact + 3); }

// Statement k drives contact k mod 80 from contact k-1 mod 80; written last
// to first, so every statement reads one that stands behind it.
std::vector<std::string> ReversedChain(int statements) {
  std::vector<std::string> records;
  for (int k = statements - 1; k >= 0; --k)
    records.push_back("(" + Ref((k + kContacts - 1) % kContacts) + " $2)AND(" + Ref(k % kContacts) + ")");
  return records;
}

std::vector<std::string> RandomWiring(int statements) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> contact(0, kContacts - 1);
  std::vector<std::string> records;
  for (int k = 0; k < statements; ++k)
    records.push_back("(" + Ref(contact(random)) + " " + Ref(contact(random)) + ")OR(" + Ref(contact(random)) + ")");
  return records;
}

// Orders the records once and sets `growth` against the shape's last,
// ten times smaller size.
void TimeOrder(benchmark::State& state, const std::string& shape, const std::vector<std::string>& records) {
  static std::map<std::string, double> previous;  // seconds at the last size, by shape
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(StatementOrder(records));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  auto last = previous.find(shape);
  if (last != previous.end() && last->second > 0) state.counters["growth"] = seconds / last->second;
  previous[shape] = seconds;
}

void BM_OrderReversedChain(benchmark::State& state) {
  TimeOrder(state, "chain", ReversedChain(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OrderReversedChain)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OrderRandomWiring(benchmark::State& state) {
  TimeOrder(state, "random", RandomWiring(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OrderRandomWiring)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
