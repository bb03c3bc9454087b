// Minimal expressions as the program prints them: products are literals
// side by side ("A B'"), sums are joined by " + ", a complement is a
// trailing "'", and a product of sums puts each sum of two or more
// literals in parentheses ("(A + B) (A' + B')"); 0 and 1 are the constants.
#pragma once

#include <string>
#include <vector>

#include "logic/boolean_function.h"

/// The sum of the cubes; `names[k]` names input k, the variable
/// names.size() - 1 - k of the cubes.
std::string SumOfProductsText(const std::vector<Cube>& cubes, const std::vector<std::string>& names);

/// The product of sums whose complement is the sum of `complementCubes`.
std::string ProductOfSumsText(const std::vector<Cube>& complementCubes, const std::vector<std::string>& names);
