// Expressions in text; literals follow the inputs' order.
#include "simulation/export/expression_text.h"

namespace {

// The cube's literals in input order, each complemented when `invert` is
// set (as De Morgan asks of a product of sums).
std::vector<std::string> Literals(const Cube& cube, const std::vector<std::string>& names, bool invert) {
  std::vector<std::string> literals;
  const int variables = static_cast<int>(names.size());
  for (int k = 0; k < variables; ++k) {
    // Input 0 is the highest bit: with three names, names[0] reads bit 2 and names[2] reads bit 0.
    const int bit = variables - 1 - k;
    if (((cube.care >> bit) & 1) == 0) continue;
    // The two tests are joined by an exclusive or. With names A and B, care 11 and value 10 give A
    // and B' when `invert` is off, and A' and B when it is on.
    const bool plain = (((cube.value >> bit) & 1) != 0) != invert;
    literals.push_back(names[k] + (plain ? "" : "'"));
  }
  return literals;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

}  // namespace

std::string SumOfProductsText(const std::vector<Cube>& cubes, const std::vector<std::string>& names) {
  if (cubes.empty()) return "0";
  std::vector<std::string> products;
  for (const Cube& cube : cubes) {
    // A cube that cares about no variable covers every input vector, so the whole sum is 1
    // whatever the other cubes hold.
    if (cube.care == 0) return "1";
    products.push_back(Joined(Literals(cube, names, false), " "));
  }
  return Joined(products, " + ");
}

std::string ProductOfSumsText(const std::vector<Cube>& complementCubes, const std::vector<std::string>& names) {
  if (complementCubes.empty()) return "1";
  std::vector<std::string> sums;
  for (const Cube& cube : complementCubes) {
    // Here the complement is constantly 1, so the function itself is 0.
    if (cube.care == 0) return "0";
    const std::vector<std::string> literals = Literals(cube, names, true);
    sums.push_back(literals.size() == 1 ? literals[0] : "(" + Joined(literals, " + ") + ")");
  }
  return Joined(sums, " ");
}
