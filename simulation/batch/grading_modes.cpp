// --test and --equiv: options, the key, one grade per source, the report.
#include "simulation/batch/grading_modes.h"

#include <charconv>

#include "compiler/messages.h"
#include "compiler/text_helpers.h"
#include "simulation/vectors/equivalence.h"
#include "simulation/batch/grading_report.h"
#include "simulation/evaluation/main_scheme.h"
#include "simulation/evaluation/source_loader.h"

namespace {

struct GradingOptions {
  ReportFormat format = ReportFormat::Text;
  std::size_t maxFailures = kDefaultMaxFailures;
  std::vector<std::string> operands;
};

bool ParseCount(const std::string& text, std::size_t& count) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// --format=F and --max-failures N (or =N) before "--"; the rest operands.
bool ParseGradingOptions(const std::vector<std::string>& args, GradingOptions& options, BatchOutput& output) {
  std::vector<std::string> rest = {args[0]};
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      rest.insert(rest.end(), args.begin() + static_cast<long>(i), args.end());
      break;
    }
    if (arg.starts_with("--format=")) {
      std::optional<ReportFormat> format = ReportFormatNamed(arg.substr(9));
      if (!format) return UsageProblem(output, "--format takes text, tap, junit or json, not " + arg.substr(9)), false;
      options.format = *format;
    } else if (arg == "--max-failures" || arg.starts_with("--max-failures=")) {
      std::string value = arg == "--max-failures" ? (i + 1 < args.size() ? args[++i] : "") : arg.substr(15);
      if (!ParseCount(value, options.maxFailures))
        return UsageProblem(output, "--max-failures takes a count, not \"" + value + "\""), false;
    } else {
      rest.push_back(arg);
    }
  }
  return CollectFiles(rest, options.operands, output);
}

// The bytes of a file in the inner form, or "" when it cannot be read.
std::string InnerTextOf(const std::string& file) {
  UserSource source = LoadUserSource(file);
  return source.Loaded() ? source.inner.text : std::string();
}

// Whether a text that is no vectors file is a scheme source.
bool LooksLikeSource(const std::string& text) { return UpCaseText(text).find("SCHEME") != std::string::npos; }

// Whether two operands are the older FILE VECTORS: the first is no vectors
// file, and the second is one or the first is a source. Standard input is
// always the source.
bool OlderTestOrder(const std::vector<std::string>& operands) {
  if (operands.size() != 2 || operands[1] == kStandardInputName) return false;
  if (operands[0] == kStandardInputName) return true;
  return !FileLooksLikeVectors(operands[0]) &&
         (LooksLikeSource(InnerTextOf(operands[0])) || FileLooksLikeVectors(operands[1]));
}

// A source that does not reach the cases: why, as its grade says it.
SourceGrade UngradedSource(const std::string& file, const CompileOutcome& outcome) {
  SourceGrade grade;
  grade.name = ShownSourceName(file);
  if (outcome.status == CompileStatus::FileError) {
    grade.status = GradeStatus::Unreadable;
    grade.message = outcome.fileProblem;
  } else if (outcome.status == CompileStatus::TooLarge) {
    grade.status = GradeStatus::SourceError;
    grade.message = outcome.fileProblem;
  } else {
    grade.status = GradeStatus::SourceError;
    grade.message = outcome.status == CompileStatus::OutOfMemory ? "Out of memory"
                                                                 : std::string(MessageText(outcome.error.message));
  }
  return grade;
}

int Finish(const GradingRun& run, const GradingOptions& options, BatchOutput& output) {
  output.out += GradingReport(run, options.format, options.format == ReportFormat::Text && output.Colour(output.out));
  int exitCode = kExitOk;
  for (const SourceGrade& grade : run.grades) exitCode = WorseExitCode(exitCode, grade.ExitCode());
  return exitCode;
}

// Compiles the source and, when it is ready, lets `grader` grade its main
// scheme; a source that does not compile is graded by why.
template <typename Grader>
SourceGrade GradeSource(const std::string& file, BatchOutput& output, Grader grader) {
  CompileOutcome outcome = CompileReported(file, output);
  if (outcome.status != CompileStatus::Ready) return UngradedSource(file, outcome);
  MainScheme scheme(*outcome.run);
  if (scheme.Plan().OutOfMemory()) {
    OutOfMemory(output);
    return UngradedSource(file, {CompileStatus::OutOfMemory, {}, {}, nullptr});
  }
  SourceGrade grade;
  grade.name = ShownSourceName(file);
  grader(scheme, grade);
  return grade;
}

// One grade per source, in order, each spread over the threads. Sources
// are not graded side by side: their compiles ask the allocator for its
// figures, which the sanitizer builds' allocator cannot give while other
// threads start and end.
template <typename Grader>
std::vector<SourceGrade> GradeSources(const std::vector<std::string>& sources, int threads, BatchOutput& output,
                                      Grader grader) {
  std::vector<SourceGrade> grades;
  for (const std::string& source : sources) grades.push_back(grader(source, threads, output));
  return grades;
}

// False, with the grade marked, when the interfaces differ.
bool InterfaceMatches(const std::string& problem, SourceGrade& grade) {
  if (problem.empty()) return true;
  grade.status = GradeStatus::InterfaceMismatch;
  grade.message = problem;
  return false;
}

SourceGrade GradeAgainstReference(const std::string& file, MainScheme& reference, std::size_t maxShown, int threads,
                                  BatchOutput& output) {
  return GradeSource(file, output, [&](MainScheme& scheme, SourceGrade& grade) {
    EquivalenceBinding binding = BindToReference(reference, scheme);
    if (InterfaceMatches(binding.problem, grade)) GradeEquivalence(reference, scheme, binding, maxShown, threads, grade);
  });
}

// Reports why the key cannot be used: the file's problem, or its broken
// line; false.
bool ReportVectorProblem(const std::string& file, const std::string& readProblem, const VectorFile& parsed,
                         BatchOutput& output) {
  if (!readProblem.empty())
    output.err += "quorvex: " + file + ": " + readProblem + "\n";
  else
    output.err += file + ":" + std::to_string(parsed.problemLine) + ": " + parsed.problem + "\n";
  return false;
}

}  // namespace

bool OpenVectorStream(const std::string& file, VectorStream& vectors, BatchOutput& output) {
  return vectors.Open(file) || ReportVectorProblem(file, vectors.ReadProblem(), vectors.Header(), output);
}

SourceGrade GradeAgainstVectors(const std::string& file, VectorStream& vectors, std::size_t maxShown, int threads,
                                BatchOutput& output) {
  return GradeSource(file, output, [&](MainScheme& scheme, SourceGrade& grade) {
    VectorBinding binding = BindVectors(vectors.Header(), scheme.InputNames(), scheme.OutputNames());
    if (InterfaceMatches(binding.problem, grade)) RunVectorCases(scheme, vectors, binding, maxShown, threads, grade);
  });
}

int RunTestMode(const std::vector<std::string>& args, BatchOutput& output, int threads) {
  GradingOptions options;
  if (!ParseGradingOptions(args, options, output)) return kExitUsage;
  if (options.operands.size() < 2) return UsageProblem(output, "--test needs a vectors file and a scheme file");
  std::vector<std::string> sources(options.operands.begin() + 1, options.operands.end());
  std::string key = options.operands[0];
  if (OlderTestOrder(options.operands)) std::swap(key, sources[0]);
  if (key == kStandardInputName) return UsageProblem(output, "the vectors file cannot be standard input");
  VectorStream vectors;
  if (!OpenVectorStream(key, vectors, output)) return kExitUsage;
  GradingRun run{false, key, {}};
  run.grades = GradeSources(sources, threads, output, [&](const std::string& source, int caseThreads, BatchOutput& own) {
    return GradeAgainstVectors(source, vectors, options.maxFailures, caseThreads, own);
  });
  // A key that could not be read to its end grades nothing.
  if (!vectors.ReadProblem().empty()) {
    output.out.clear();
    return ReportVectorProblem(key, vectors.ReadProblem(), vectors.Header(), output), kExitUsage;
  }
  return Finish(run, options, output);
}

int RunEquivMode(const std::vector<std::string>& args, BatchOutput& output, int threads) {
  GradingOptions options;
  if (!ParseGradingOptions(args, options, output)) return kExitUsage;
  if (options.operands.size() < 2) return UsageProblem(output, "--equiv needs a reference and a scheme file");
  const std::string& referenceFile = options.operands[0];
  CompileOutcome reference = CompileReported(referenceFile, output);
  if (reference.status != CompileStatus::Ready) {
    output.err += "quorvex: the reference " + ShownSourceName(referenceFile) + " cannot be used\n";
    return kExitUsage;
  }
  MainScheme referenceScheme(*reference.run);
  if (referenceScheme.Plan().OutOfMemory()) return OutOfMemory(output);
  GradingRun run{true, ShownSourceName(referenceFile), {}};
  const std::vector<std::string> sources(options.operands.begin() + 1, options.operands.end());
  run.grades = GradeSources(sources, threads, output, [&](const std::string& source, int setThreads, BatchOutput& own) {
    return GradeAgainstReference(source, referenceScheme, options.maxFailures, setThreads, own);
  });
  return Finish(run, options, output);
}
