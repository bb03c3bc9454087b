// Test vectors: a plain-text file of cases for a main scheme, read and
// checked case by case. The first line that counts names the inputs and
// outputs ("A B | S CY", as a truth table begins); every further line is
// one case, input bits " | " expected output bits. Blank lines and lines
// beginning with "#" do not count. The file may be UTF-8 or code page 866,
// with LF or CR LF line ends: it is read through the text layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/main_scheme.h"

/// One case: its line in the file and its bits (0 or 1 each).
struct TestVector {
  int line = 0;
  std::vector<ContactValue> inputs;
  std::vector<ContactValue> outputs;
};

/// The cases of a file, or the first problem found in it and its line.
struct VectorSet {
  std::vector<TestVector> cases;
  int problemLine = 0;
  std::string problem;  // empty when the file is sound

  bool Sound() const { return problem.empty(); }
};

/// Reads the whole file into the inner form (code page 866, CR LF); false
/// with `problem` ("cannot open: ...") when it cannot be read.
bool ReadVectorText(const std::string& fileName, std::string& text, std::string& problem);

/// Takes the vectors text (inner form) apart for a main scheme whose header (without
/// its marker) is `mainHeader`: the names must be the scheme's, in order,
/// compared as the language compares names; every case must have one bit
/// per input and per output.
VectorSet ParseVectors(std::string_view text, const std::string& mainHeader);

enum class VectorTestResult : std::uint8_t { AllPassed, SomeFailed, OutOfMemory };

/// Evaluates every case; appends one line per failing case, naming the
/// file as `fileName`, and the summary "N passed, M failed" to `out`. A
/// differing output is marked with a "*" after its value. The cases are
/// evaluated 512 at a time on up to `threads` threads.
VectorTestResult RunVectors(MainScheme& scheme, const VectorSet& set, const std::string& fileName,
                            std::string& out, bool colour, int threads = 1);
