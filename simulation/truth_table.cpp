// Truth table rows: the input words of each block of 64 rows follow from
// the row numbers, the text of the inputs is counted up row by row.
#include "simulation/truth_table.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

// Bit j of kLowBits[s] is bit s of j: the pattern of the six lowest row bits.
constexpr PlanWord kLowBits[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                  0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// Input k takes row bit inputs - 1 - k, so the first input is the top bit.
void BlockInputs(std::size_t block, int inputs, PlanWord* words) {
  for (int k = 0; k < inputs; ++k) {
    int bit = inputs - 1 - k;
    words[k] = bit < 6 ? kLowBits[bit] : PlanWord{0} - ((block >> (bit - 6)) & 1);
  }
}

// The next row's input digits: binary counting on "b b ... b".
void CountUp(char* row, int inputs) {
  for (int k = inputs - 1; k >= 0; --k) {
    char& digit = row[2 * k];
    digit = digit == '0' ? '1' : '0';
    if (digit == '1') return;
  }
}

}  // namespace

void WriteTruthTable(MainScheme& scheme, const TableSink& sink) {
  const int inputs = scheme.Inputs();
  const int outputs = scheme.Outputs();
  const std::size_t rows = std::size_t{1} << inputs;
  std::string row(2 * (inputs + outputs) + 2, ' ');  // digits, blanks, " | " and the line end
  for (int k = 0; k < inputs; ++k) row[2 * k] = '0';
  row[2 * inputs] = '|';
  row.back() = '\n';
  const std::size_t firstOutput = 2 * inputs + 2;
  std::string buffer(std::max(kBufferSize, row.size()), '\0');
  std::size_t used = 0;
  PlanWord in[kParamPlaces];
  PlanWord out[kParamPlaces];
  for (std::size_t block = 0; block * 64 < rows; ++block) {
    BlockInputs(block, inputs, in);
    scheme.EvaluateWords(in, out);
    const std::size_t count = std::min<std::size_t>(64, rows - block * 64);
    for (std::size_t j = 0; j < count; ++j) {
      if (used + row.size() > buffer.size()) {
        sink(std::string_view(buffer.data(), used));
        used = 0;
      }
      char* text = buffer.data() + used;
      std::memcpy(text, row.data(), row.size());
      for (int k = 0; k < outputs; ++k) text[firstOutput + 2 * k] = static_cast<char>('0' + ((out[k] >> j) & 1));
      used += row.size();
      CountUp(row.data(), inputs);
    }
  }
  sink(std::string_view(buffer.data(), used));
}
