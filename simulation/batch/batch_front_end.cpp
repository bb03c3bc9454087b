// Batch front end: argument handling, the modes, and output built in one
// buffer and written at once.
#include "simulation/batch/batch_front_end.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "base/cp866.h"
#include "base/heap_limit.h"
#include "program_version.h"
#include "simulation/batch/analysis_modes.h"
#include "simulation/batch/batch_messages.h"
#include "simulation/batch/batch_output.h"
#include "simulation/evaluation/compile_driver.h"
#include "simulation/vectors/grading.h"
#include "simulation/batch/grading_modes.h"
#include "simulation/batch/help_text.h"
#include "simulation/evaluation/main_scheme.h"
#include "simulation/batch/mode_help.h"
#include "simulation/run/run_mode.h"
#include "simulation/evaluation/thread_count.h"
#include "simulation/evaluation/truth_table.h"
#include "simulation/export/verilog_export.h"
#include "simulation/export/verilog_testbench.h"

namespace {


// One bad source does not stop the others. With three files of which the second has a scheme
// error, the first and third still get their "ok" lines, and the result is the worse of kExitOk
// and kExitSourceError.
int CheckFiles(const std::vector<std::string>& files, BatchOutput& output) {
  int exitCode = kExitOk;
  for (const std::string& file : files) {
    CompileOutcome outcome = CompileReported(file, output);
    // Low memory ends the whole mode. Left to the next branch, ExitCodeOf would add the
    // out-of-memory text and the loop would go on to compile the next file.
    if (outcome.status == CompileStatus::OutOfMemory) return OutOfMemory(output);
    if (outcome.status != CompileStatus::Ready) {
      exitCode = WorseExitCode(exitCode, ExitCodeOf(outcome, output));
      continue;
    }
    const Evaluation& evaluation = outcome.run->evaluation;
    // Colour tells the streams apart by the address of its argument, so it must be given
    // `output.out` itself; a copy would be judged as standard error.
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
  if (scheme.Plan().OutOfMemory()) return OutOfMemory(output);
  // The names line waits in `out` until the first Stream call, which writes it ahead of the first
  // rows and then clears it.
  output.out += NamesLine(scheme);
  auto write = [&output](std::string_view text) { output.Stream(text); };
  if (WriteTruthTable(scheme, write, {.threads = threads})) return kExitOk;
  // If memory ran out before any row was streamed, the names line is still here; clearing it
  // leaves the out-of-memory text alone. Rows already streamed cannot be taken back.
  output.out.clear();
  return OutOfMemory(output);
}

// True for an empty word as well, so RunOnOneFile tests for that separately.
bool IsBitWord(const std::string& word) {
  return word.find_first_not_of("01") == std::string::npos;
}

// "MODE ... --help" before any "--".
bool AsksForHelp(const std::vector<std::string>& args) {
  auto end = std::find(args.begin(), args.end(), "--");
  return std::find(args.begin() + 1, end, "--help") != end;
}

// Rejects an empty word, signs and blanks, so std::stoi gets at least one digit and nothing else.
bool IsDigits(const std::string& word) { return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos; }

int PrintEvaluation(SchemeRun& run, const std::string& word, BatchOutput& output) {
  MainScheme scheme(run);
  if (scheme.Plan().OutOfMemory()) return OutOfMemory(output);
  // The length must be checked before the loop below, which reads one digit of `word` per input.
  // For three inputs, "01" is refused with "BITS needs 3 digits, one per input, not 2".
  if (static_cast<int>(word.size()) != scheme.Inputs())
    return UsageProblem(output, "BITS needs " + std::to_string(scheme.Inputs()) + " digits, one per input, not " +
                                    std::to_string(word.size()));
  ContactValue bits[kParamPlaces];
  // The leftmost digit goes to the first input: "10" sets bits[0] to 1 and bits[1] to 0.
  for (int k = 0; k < scheme.Inputs(); ++k) bits[k] = word[k] == '1' ? 1 : 0;
  scheme.Evaluate(bits);
  // Outputs are numbered from 1, unlike the inputs above. Each adds one character, so outputs 1
  // and 0 print as "10".
  for (int k = 1; k <= scheme.Outputs(); ++k) output.out += static_cast<char>('0' + scheme.Output(k));
  output.out += '\n';
  return kExitOk;
}

// The full-screen simulation; its messages are written once the shell has
// the terminal back.
int RunOnTerminal(CompileOutcome outcome, BatchOutput& output) {
  try {
    // The compiled scheme is handed over here, and the caller must not use its outcome afterwards.
    // A std::runtime_error from the terminal run becomes a message and the usage code; other
    // exceptions pass through.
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
  // Bad digits are reported before the source is even loaded. Whether their number fits the inputs
  // is known after compiling, so PrintEvaluation checks that. `wanted` is tested first because the
  // other modes have no operands[1].
  if (wanted == 2 && (operands[1].empty() || !IsBitWord(operands[1])))
    return UsageProblem(output, "BITS must be 0s and 1s, not \"" + operands[1] + "\"");
  CompileOutcome outcome = CompileReported(operands[0], output);
  if (outcome.status != CompileStatus::Ready) return ExitCodeOf(outcome, output);
  if (mode == "--table") return PrintTable(*outcome.run, output, threads);
  if (mode == "--run") return RunOnTerminal(std::move(outcome), output);
  return PrintEvaluation(*outcome.run, operands[1], output);
}

// The exit code of a testbench: a key that could not be read again is
// reported as any unreadable key; low memory is the source error code.
int TestbenchExitCode(TestbenchResult result, const std::string& vectorsFile, const VectorStream& vectors,
                      BatchOutput& output) {
  if (result == TestbenchResult::Written) return kExitOk;
  // No message is added here: AppendTestbench recognises this code and writes the out-of-memory
  // text itself, after emptying `out`.
  if (result == TestbenchResult::OutOfMemory) return kExitSourceError;
  output.err += "quorvex: " + vectorsFile + ": " + vectors.ReadProblem() + "\n";
  return kExitUsage;
}

// "--testbench VECTORS" or "--testbench=VECTORS" taken out of `args`;
// false when it lacks its file.
bool TakeTestbenchOption(std::vector<std::string>& args, std::string& vectors) {
  // The search stops at "--", so a later "--testbench" stays a file name. One option is taken; a
  // second remains in `args`, where CollectFiles refuses it as unexpected. Without the option,
  // `vectors` keeps its value and the result is true.
  auto end = std::find(args.begin(), args.end(), "--");
  for (auto arg = args.begin(); arg != end; ++arg) {
    if (arg->starts_with("--testbench=")) {
      // 12 is the length of "--testbench=", so "--testbench=v.txt" gives "v.txt" and a bare
      // "--testbench=" gives an empty name and false.
      vectors = arg->substr(12);
      // Erasing invalidates `arg` and `end`, so the name is copied out first and the function
      // returns without another step of the loop.
      args.erase(arg);
      return !vectors.empty();
    }
    if (*arg != "--testbench") continue;
    // "--testbench -- a" lacks its file, as the "--" is not taken for one. Any other next word is,
    // even if it begins with dashes.
    if (arg + 1 == end) return false;
    vectors = *(arg + 1);
    args.erase(arg, arg + 2);
    return true;
  }
  return true;
}

// The testbench of the exported main module for the vectors file, after
// the modules in `output.out`; when it cannot be made, nothing is left
// there but the out-of-memory message.
int AppendTestbench(const VerilogModuleFace& face, SchemeRun& run, const std::string& vectorsFile,
                    BatchOutput& output) {
  VectorStream vectors;
  // This value stands when OpenVectorStream fails; the other paths replace it.
  int exitCode = kExitUsage;
  if (OpenVectorStream(vectorsFile, vectors, output)) {
    MainScheme scheme(run);
    VectorBinding binding = BindVectors(vectors.Header(), scheme.InputNames(), scheme.OutputNames());
    if (!binding.Bound()) {
      output.err += "quorvex: " + vectorsFile + ": interface differs: " + binding.problem + "\n";
      exitCode = kExitInterface;
    } else {
      exitCode = TestbenchExitCode(AppendVerilogTestbench(face, vectors, binding, vectorsFile, output.out),
                                   vectorsFile, vectors, output);
    }
  }
  if (exitCode == kExitOk) return exitCode;
  // Clearing must come before OutOfMemory, which appends its text to `out`; the other way round
  // the message would be wiped.
  output.out.clear();
  return exitCode == kExitSourceError ? OutOfMemory(output) : exitCode;
}

// --verilog FILE [--testbench VECTORS]: the source must pass --check.
int WriteVerilog(std::vector<std::string> args, BatchOutput& output) {
  std::string vectorsFile;
  // The option has to leave `args` before CollectFiles runs, which would refuse it as unexpected
  // or count its vectors file as a second operand.
  if (!TakeTestbenchOption(args, vectorsFile)) return UsageProblem(output, "--testbench needs a vectors file");
  std::vector<std::string> operands;
  if (!CollectFiles(args, operands, output)) return kExitUsage;
  if (operands.size() != 1) return UsageProblem(output, "--verilog needs one file name");
  CompileOutcome outcome = CompileReported(operands[0], output);
  if (outcome.status != CompileStatus::Ready) return ExitCodeOf(outcome, output);
  VerilogModuleFace face;
  // Besides returning the text, the export fills `face`, from which the testbench is built, so it
  // must run before AppendTestbench.
  std::string verilog = ExportVerilog(*outcome.run, ShownSourceName(operands[0]), &face);
  output.out += verilog;
  if (vectorsFile.empty()) return kExitOk;
  return AppendTestbench(face, *outcome.run, vectorsFile, output);
}

// --explain CODE: what a message means, as the help tells it.
int ExplainCode(const std::vector<std::string>& args, BatchOutput& output) {
  std::vector<std::string> operands;
  if (!CollectFiles(args, operands, output)) return kExitUsage;
  std::optional<std::string> text;
  // Two digits at most keep std::stoi from overflowing: "07" is read as 7, while "007" is refused.
  // ExplainMessage decides whether the number exists; its empty answer and a malformed operand end
  // in the same usage message.
  if (operands.size() == 1 && IsDigits(operands[0]) && operands[0].size() <= 2) text = ExplainMessage(std::stoi(operands[0]));
  if (!text) return UsageProblem(output, "--explain needs a message number from 1 to 28");
  output.out += *text;
  return kExitOk;
}

// Takes `args` by value because the thread option is cut out of it first, so the modes below see
// the mode name in args[0] and no thread count among their operands.
int RunMode(std::vector<std::string> args, BatchOutput& output) {
  int threads = 0;  // none given: each mode that spreads its work asks for the default
  std::string problem;
  if (!TakeThreadsOption(args, threads, problem)) return UsageProblem(output, problem);
  // Must precede args[0]: a command line holding just the thread option is empty by now.
  if (args.empty()) return UsageProblem(output, "--threads goes with a mode");
  const std::string& mode = args[0];
  if ((mode == "--help" || mode == "--version") && args.size() == 1) {
    output.out += mode == "--help" ? UsageText() : "quorvex " + std::string(kProgramVersion) + "\n";
    return kExitOk;
  }
  // Asked before the modes are dispatched, so "--table --help" prints help instead of complaining
  // about a missing file.
  if (AsksForHelp(args)) {
    std::optional<std::string> help = ModeHelpText(mode);
    if (!help) return UsageProblem(output, "unknown option " + mode);
    output.out += *help;
    return kExitOk;
  }
  if (mode == "--test") return RunTestMode(args, output, ThreadsOrDefault(threads));
  if (mode == "--equiv") return RunEquivMode(args, output, ThreadsOrDefault(threads));
  if (mode == "--explain") return ExplainCode(args, output);
  if (mode == "--verilog") return WriteVerilog(args, output);
  if (IsAnalysisMode(mode)) return RunAnalysisMode(args, output);
  // An unknown mode is rejected before its operands are collected, so the message names the mode
  // and not one of its options.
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

// Tests for an empty list before looking at args[0]. A first word of "-" or a plain file name is
// not a batch command line.
bool IsBatchCommandLine(const std::vector<std::string>& args) {
  return !args.empty() && args[0].starts_with("--") && args[0] != "--";
}

int RunBatchFrontEnd(const std::vector<std::string>& args) {
  // The heap limit is set before RunMode so that it is in place for whatever the mode compiles.
  MaxHeapSize = BatchHeapLimitFromEnvironment();
  BatchOutput output;
  int exitCode = RunMode(args, output);
  // Flush runs once, after the mode, since it closes standard output. A failed write turns even a
  // successful mode into the worse of its own code and kExitUsage, so output that was lost is not
  // reported as success.
  return output.Flush() ? exitCode : WorseExitCode(exitCode, kExitUsage);
}
