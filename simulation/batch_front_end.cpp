// Batch front end: argument handling, the modes, and output built in one
// buffer and written at once.
#include "simulation/batch_front_end.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "framework/terminal/cp866.h"
#include "framework/terminal/heap_limit.h"
#include "program_version.h"
#include "simulation/batch_messages.h"
#include "simulation/compile_driver.h"
#include "simulation/main_scheme.h"
#include "simulation/run_mode.h"
#include "simulation/source_loader.h"
#include "simulation/test_vectors.h"
#include "simulation/thread_count.h"
#include "simulation/truth_table.h"
#include "simulation/verilog_export.h"

namespace {

// Runs one batch mode per call, turning the argument list into text and an exit code.
// RunBatchFrontEnd sets the heap limit, RunMode takes the thread option out and picks the mode,
// and the file modes go through CompileReported before they print, evaluate, test or export. They
// share one BatchOutput, which collects standard output and standard error until the final Flush;
// only the truth table writes rows earlier. Each step returns its exit code straight up, so a
// problem found early skips the later work but still reaches Flush.
constexpr int kExitOk = 0;
constexpr int kExitSchemeError = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kUsage =
    "usage: quorvex [FILE...]                 edit schemes in the environment\n"
    "       quorvex --check FILE...           compile and run each file once, report ok or the error\n"
    "       quorvex --table FILE              print the main scheme's truth table\n"
    "       quorvex --eval FILE BITS          print the outputs for inputs BITS (one 0/1 per input)\n"
    "       quorvex --run FILE                simulate the main scheme on the terminal until Esc\n"
    "       quorvex --test FILE VECTORS       check the main scheme against test vectors; * marks a wrong output\n"
    "       quorvex --verilog FILE            write the schemes as structural Verilog-2001 modules\n"
    "       quorvex --help | --version\n"
    "--table and --test take --threads N (default: QUORVEX_THREADS, else every core)\n";

// Output of a mode, written in one piece when the mode ends.
struct BatchOutput {
  std::string out;
  std::string err;

  /// Whether text appended to `text`, which is `out` or `err`, may carry colour.
  bool Colour(const std::string& text) const { return ColourWanted(&text == &out ? 1 : 2); }

  // Standard output is written and flushed first, so that on a shared terminal the error text
  // follows the results instead of overtaking text still held in the stdio buffer.
  void Flush() const {
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
  }
};

// Returns the usage code so that a caller can report and leave in one statement; CollectFiles
// ignores the value because it answers with a bool.
int UsageProblem(BatchOutput& output, const std::string& problem) {
  output.err += "quorvex: " + problem + " (see quorvex --help)\n";
  return kExitUsage;
}

// Low memory ends the program as the compiler's fatal stop does.
int OutOfMemory(BatchOutput& output) {
  // The text is appended to what the mode has already gathered, so earlier results stay in front
  // of it, and it goes to standard output, not standard error.
  output.out += "\nOut of memory\nProgram aborting\n";
  return kExitSchemeError;
}

// File names after "--", and every argument that is not an option.
bool CollectFiles(const std::vector<std::string>& args, std::vector<std::string>& files,
                  BatchOutput& output) {
  bool optionsEnded = false;
  // Starts at 1 because args[0] is the mode itself. For --eval and --test the list also receives
  // BITS or the vectors file, so callers check the number of operands. With "--check -- --a" the
  // file is "--a"; a single "-" is never taken as an option.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!optionsEnded && args[i] == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && args[i].starts_with("--")) {
      UsageProblem(output, "unexpected option " + args[i]);
      return false;
    } else {
      files.push_back(args[i]);
    }
  }
  // Standard input is used up by its first reader, so a second "-" would have nothing left to
  // read. This counts a "-" given after "--" as well.
  if (std::count(files.begin(), files.end(), kStandardInputName) > 1) {
    UsageProblem(output, "standard input (-) can be read only once");
    return false;
  }
  return true;
}

// The name messages give a source: standard input is "<stdin>".
std::string ShownSourceName(const std::string& file) {
  return file == kStandardInputName ? std::string(kStandardInputShown) : file;
}

// Compiles one file; a status other than Ready has been reported already.
CompileOutcome CompileReported(const std::string& file, BatchOutput& output, std::string& errorText) {
  UserSource source = LoadUserSource(file);
  // A file that cannot be loaded is reported on standard error whatever `errorText` is; only
  // scheme errors follow the caller's choice, which is standard output for --check and standard
  // error for the other modes.
  if (!source.Loaded()) {
    output.err += "quorvex: " + ShownSourceName(file) + ": " + source.problem + "\n";
    return {CompileStatus::FileError, {}, source.problem, nullptr};
  }
  // The text is split here for the compiler, which takes the lines over, and again below for the
  // excerpt in the error report. Low memory adds no text here, so callers test for that status
  // before the others.
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(source.inner.text), TSampledLowMemoryTest{});
  if (outcome.status == CompileStatus::SchemeError)
    errorText += ErrorReport(ShownSourceName(file), ShownPosition(outcome.error), SplitSourceText(source.inner.text),
                             source.inner.format, output.Colour(errorText));
  return outcome;
}

// Meant for a status other than Ready: everything but a file error maps to 1, so Ready would come
// out as a failure too.
int ExitCodeOf(CompileStatus status) {
  return status == CompileStatus::FileError ? kExitUsage : kExitSchemeError;
}

int CheckFiles(const std::vector<std::string>& files, BatchOutput& output) {
  int exitCode = kExitOk;
  for (const std::string& file : files) {
    CompileOutcome outcome = CompileReported(file, output, output.out);
    // Low memory ends the whole check, leaving the remaining files uncompiled; other failures only
    // move on to the next file.
    if (outcome.status == CompileStatus::OutOfMemory) return OutOfMemory(output);
    if (outcome.status != CompileStatus::Ready) {
      // The worst result wins whatever the file order: a scheme error (1) and an unreadable file
      // (2) give 2, and a later good file does not lower it.
      exitCode = std::max(exitCode, ExitCodeOf(outcome.status));
      continue;
    }
    const Evaluation& evaluation = outcome.run->evaluation;
    output.out += ShownSourceName(file) + ": " + Painted("ok", Paint::Green, output.Colour(output.out)) + ", " +
                  std::to_string(evaluation.paramInCount) + " inputs, " +
                  std::to_string(evaluation.paramOutCount) + " outputs\n";
  }
  return exitCode;
}

// The rows go to standard output as they are made, after what the mode
// has written so far, so the table's memory does not grow with its rows.
int PrintTable(SchemeRun& run, BatchOutput& output, int threads) {
  MainScheme scheme(run);
  // The plan is tested before anything is printed or evaluated; the other users of MainScheme here
  // keep the same order.
  if (scheme.Plan().OutOfMemory()) return OutOfMemory(output);
  output.out += NamesLine(scheme.Header());
  // The first call sends the pending names line ahead of the rows and empties the buffer, so Flush
  // cannot print it twice. On later calls the buffer is empty and only the rows go out.
  auto write = [&output](std::string_view text) {
    std::fwrite(output.out.data(), 1, output.out.size(), stdout);
    output.out.clear();
    std::fwrite(text.data(), 1, text.size(), stdout);
  };
  if (WriteTruthTable(scheme, write, threads)) return kExitOk;
  // If memory ran out before the first write, the names line is still pending; it is dropped so
  // that the message does not follow a heading without rows. Rows already written stay.
  output.out.clear();
  return OutOfMemory(output);
}

// An empty word passes, since it holds no wrong character, so the caller tests for emptiness
// itself. "102" fails at its last digit.
bool IsBitWord(const std::string& word) {
  return word.find_first_not_of("01") == std::string::npos;
}

int PrintEvaluation(SchemeRun& run, const std::string& word, BatchOutput& output) {
  MainScheme scheme(run);
  if (scheme.Plan().OutOfMemory()) return OutOfMemory(output);
  // The length can be checked only now, because the number of inputs is known only after
  // compiling. It also keeps the loop below inside `word`.
  if (static_cast<int>(word.size()) != scheme.Inputs())
    return UsageProblem(output, "BITS needs " + std::to_string(scheme.Inputs()) + " digits, one per input, not " +
                                    std::to_string(word.size()));
  ContactValue bits[kParamPlaces];
  // The leftmost digit belongs to the first input: "101" sets inputs 1, 0, 1. Outputs are read
  // back counting from 1, unlike these places.
  for (int k = 0; k < scheme.Inputs(); ++k) bits[k] = word[k] == '1' ? 1 : 0;
  if (!scheme.Evaluate(bits)) return OutOfMemory(output);
  for (int k = 1; k <= scheme.Outputs(); ++k) output.out += static_cast<char>('0' + scheme.Output(k));
  output.out += '\n';
  return kExitOk;
}

// The full-screen simulation; its messages are written once the shell has
// the terminal back.
int RunOnTerminal(CompileOutcome outcome, BatchOutput& output) {
  try {
    // The outcome is handed over with its compiled scheme, so the caller's copy must not be used
    // afterwards. Low memory during the simulation is known only from the status that comes back.
    if (RunOnRealTerminal(std::move(outcome)).status == CompileStatus::OutOfMemory) return OutOfMemory(output);
  } catch (const std::runtime_error& problem) {
    output.err += "quorvex: " + std::string(problem.what()) + "\n";
    return kExitUsage;
  }
  return kExitOk;
}

// --table FILE, --run FILE and --eval FILE BITS: one file, compiled as for a run.
int RunOnOneFile(const std::string& mode, const std::vector<std::string>& operands, BatchOutput& output,
                 int threads) {
  std::size_t wanted = mode == "--eval" ? 2 : 1;
  if (operands.size() != wanted)
    return UsageProblem(output, mode + (wanted == 1 ? " needs one file name" : " needs a file name and BITS"));
  // The digits are checked before compiling, so a mistyped word is reported without touching the
  // file.
  if (wanted == 2 && (operands[1].empty() || !IsBitWord(operands[1])))
    return UsageProblem(output, "BITS must be 0s and 1s, not \"" + operands[1] + "\"");
  CompileOutcome outcome = CompileReported(operands[0], output, output.err);
  if (outcome.status == CompileStatus::OutOfMemory) return OutOfMemory(output);
  if (outcome.status != CompileStatus::Ready) return ExitCodeOf(outcome.status);
  if (mode == "--table") return PrintTable(*outcome.run, output, threads);
  if (mode == "--run") return RunOnTerminal(std::move(outcome), output);
  // Only --eval is left here, and the operand count above guarantees that operands[1] exists.
  return PrintEvaluation(*outcome.run, operands[1], output);
}

// The vectors file's cases run on a ready main scheme.
int TestAgainstVectors(SchemeRun& run, const std::string& file, const std::string& text, BatchOutput& output,
                       int threads) {
  MainScheme scheme(run);
  if (scheme.Plan().OutOfMemory()) return OutOfMemory(output);
  // The vectors are parsed against the main scheme's header, so this needs the compiled scheme. A
  // format problem gives 2 and no case is run, which keeps it apart from a failing case, which
  // gives 1.
  VectorSet set = ParseVectors(text, scheme.Header());
  if (!set.Sound()) {
    output.err += file + ":" + std::to_string(set.problemLine) + ": " + set.problem + "\n";
    return kExitUsage;
  }
  VectorTestResult result = RunVectors(scheme, set, file, output.out, output.Colour(output.out), threads);
  if (result == VectorTestResult::OutOfMemory) return OutOfMemory(output);
  return result == VectorTestResult::AllPassed ? kExitOk : kExitSchemeError;
}

// --test FILE VECTORS and --verilog FILE: modes that need a source passing
// --check; the vectors file is read first.
int RunOnCheckedSource(const std::string& mode, const std::vector<std::string>& args, BatchOutput& output,
                       int threads) {
  std::vector<std::string> operands;
  if (!CollectFiles(args, operands, output)) return kExitUsage;
  std::size_t wanted = mode == "--test" ? 2 : 1;
  if (operands.size() != wanted)
    return UsageProblem(output,
                        mode + (wanted == 1 ? " needs one file name" : " needs a scheme file and a vectors file"));
  std::string vectors;
  std::string problem;
  // `wanted` is 2 only for --test, so it also serves as the mode test here and below. An
  // unreadable vectors file ends the mode before the scheme is compiled.
  if (wanted == 2 && !ReadVectorText(operands[1], vectors, problem)) {
    output.err += "quorvex: " + operands[1] + ": " + problem + "\n";
    return kExitUsage;
  }
  CompileOutcome outcome = CompileReported(operands[0], output, output.err);
  if (outcome.status == CompileStatus::OutOfMemory) return OutOfMemory(output);
  if (outcome.status != CompileStatus::Ready) return ExitCodeOf(outcome.status);
  if (wanted == 2) return TestAgainstVectors(*outcome.run, operands[1], vectors, output, threads);
  output.out += ExportVerilog(*outcome.run, ShownSourceName(operands[0]));
  return kExitOk;
}

// Takes its own copy of the arguments because TakeThreadsOption edits the list; the mode is then
// looked up in what remains. The default thread count stands unless the option replaces it.
int RunMode(std::vector<std::string> args, BatchOutput& output) {
  int threads = DefaultThreadCount();
  std::string problem;
  if (!TakeThreadsOption(args, threads, problem)) return UsageProblem(output, problem);
  // The list can be empty here when the thread option was all it held; args[0] below relies on
  // this test.
  if (args.empty()) return UsageProblem(output, "--threads goes with a mode");
  const std::string& mode = args[0];
  if ((mode == "--help" || mode == "--version") && args.size() == 1) {
    // The line break belongs to the version text alone, as the usage text ends with its own.
    output.out += mode == "--help" ? std::string(kUsage) : "quorvex " + std::string(kProgramVersion) + "\n";
    return kExitOk;
  }
  if (mode == "--test" || mode == "--verilog") return RunOnCheckedSource(mode, args, output, threads);
  // The mode is checked before its operands, so an unknown mode is reported as such even when
  // later arguments are wrong too.
  if (mode != "--check" && mode != "--table" && mode != "--eval" && mode != "--run")
    return UsageProblem(output, "unknown option " + mode);
  std::vector<std::string> operands;
  if (!CollectFiles(args, operands, output)) return kExitUsage;
  if (mode == "--check") {
    if (operands.empty()) return UsageProblem(output, "--check needs at least one file name");
    return CheckFiles(operands, output);
  }
  return RunOnOneFile(mode, operands, output, threads);
}

}  // namespace

// Only the first argument decides: "--check a" is a batch call, while "a --check", "-" and an
// empty list are not.
bool IsBatchCommandLine(const std::vector<std::string>& args) {
  return !args.empty() && args[0].starts_with("--") && args[0] != "--";
}

int RunBatchFrontEnd(const std::vector<std::string>& args) {
  // The limit has to be in place before RunMode, since loading and compiling happen inside it.
  MaxHeapSize = BatchHeapLimitFromEnvironment();
  BatchOutput output;
  int exitCode = RunMode(args, output);
  output.Flush();
  return exitCode;
}
