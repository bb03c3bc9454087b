// The reports of --test and --equiv: today's text for people, and TAP,
// JUnit XML and JSON for CI systems and scripts. All four say the same:
// one entry per source with its status, counts and first failing cases.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/vectors/grading.h"

enum class ReportFormat : std::uint8_t { Text, Tap, Junit, Json };

/// The format named by `name` ("text", "tap", "junit", "json").
std::optional<ReportFormat> ReportFormatNamed(std::string_view name);

/// One run of --test or --equiv.
struct GradingRun {
  bool equivalence = false;  // --equiv rather than --test
  std::string key;           // the vectors file or the reference, as shown
  std::vector<SourceGrade> grades;
};

/// The report in `format`; colour applies to text only.
std::string GradingReport(const GradingRun& run, ReportFormat format, bool colour);
