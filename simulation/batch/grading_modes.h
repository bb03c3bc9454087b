// The grading modes: --test against a vectors file and --equiv against a
// reference circuit, each over any number of sources, with a report in the
// chosen format; each source's cases or input sets are spread over the
// threads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "simulation/batch/batch_output.h"
#include "simulation/vectors/grading.h"
#include "simulation/vectors/test_vectors.h"

/// Failing cases shown per source unless --max-failures says otherwise.
inline constexpr std::size_t kDefaultMaxFailures = 20;

/// Opens the vectors file for --test and checks it whole; false (reported
/// on standard error) when it cannot be read or is not sound.
bool OpenVectorStream(const std::string& file, VectorStream& vectors, BatchOutput& output);

/// Grades one source against the vectors, read once more row by row, its
/// cases spread over `threads`; its compile error, if any, goes to
/// `output.err`. A key that could not be read to its end is left with its
/// ReadProblem set.
SourceGrade GradeAgainstVectors(const std::string& file, VectorStream& vectors, std::size_t maxShown, int threads,
                                BatchOutput& output);

/// --test VECTORS FILE... (or the older --test FILE VECTORS); returns the exit code.
int RunTestMode(const std::vector<std::string>& args, BatchOutput& output, int threads = 1);

/// --equiv REFERENCE FILE...; returns the exit code.
int RunEquivMode(const std::vector<std::string>& args, BatchOutput& output, int threads = 1);
