// Option handling and dispatch of the circuit-analysis modes.
#include "simulation/batch/analysis_modes.h"

#include "base/cp866.h"
#include "simulation/vectors/grading.h"
#include "simulation/evaluation/main_scheme.h"
#include "simulation/batch/minimize_mode.h"
#include "simulation/evaluation/output_functions.h"
#include "simulation/export/scheme_synthesis.h"
#include "simulation/export/schematic_export.h"
#include "simulation/evaluation/source_loader.h"
#include "simulation/export/svg_render.h"
#include "simulation/export/table_synthesis.h"
#include "simulation/vectors/test_vectors.h"

namespace {

// The options each mode takes besides its file.
bool TakesOption(const std::string& mode, const std::string& option) {
  // A pair not listed here is refused, so "--dot --pos" is a usage problem and --synthesize
  // accepts no option at all.
  return (mode == "--minimize" && option == "--pos") || ((mode == "--dot" || mode == "--svg") && option == "--flat");
}

// Appends one line to `err` and leaves the exit code to the caller: Failed answers kExitWrong,
// while a refused SVG drawing ends as kExitUsage.
void ReportAbout(const AnalysisRequest& request, const std::string& problem, std::string& err) {
  err += "quorvex: " + ShownSourceName(request.file) + ": " + problem + "\n";
}

// A result that failed its check or could not be made.
int Failed(const AnalysisRequest& request, const std::string& problem, std::string& err) {
  ReportAbout(request, problem, err);
  return kExitWrong;
}

// A false return from MinimalExpressions, with its reason in `problem`, becomes kExitWrong, the
// code for a result rather than for a bad command line.
int Minimize(const AnalysisRequest& request, SchemeRun& run, std::string& out, std::string& err) {
  MainScheme scheme(run);
  std::string problem;
  if (MinimalExpressions(scheme, request.productOfSums, out, problem)) return kExitOk;
  return Failed(request, problem, err);
}

// The scheme of minimal sums of `functions`, the outputs of `input`.
int Synthesize(const AnalysisRequest& request, SynthesisInput input, const std::vector<BooleanFunction>& functions,
               std::string& out, std::string& err) {
  std::size_t mismatch = 0;
  std::string problem;
  // MinimizeChecked fills `input.covers`, which SynthesizeScheme then reads, so this order
  // matters. On failure `mismatch` is the index of the output whose expression disagrees with its
  // function, and no scheme is made from the covers. Output names are held in CP866 and are
  // converted for the message.
  if (!MinimizeChecked(functions, input.covers, mismatch)) {
    problem = "the expression found for " + Cp866ToUtf8(input.outputs[mismatch]) + " does not match the circuit";
  } else if (SynthesizeScheme(input, out, problem)) {
    return kExitOk;
  }
  return Failed(request, problem, err);
}

// The covers start empty here and are filled by Synthesize; the names and functions come from the
// same MainScheme, so index k means the same output in both.
int SynthesizeSource(const AnalysisRequest& request, SchemeRun& run, std::string& out, std::string& err) {
  MainScheme scheme(run);
  SynthesisInput input{scheme.Name(), scheme.InputNames(), scheme.OutputNames(), {},
                       "the main scheme of " + ShownSourceName(request.file)};
  return Synthesize(request, std::move(input), OutputFunctions(scheme), out, err);
}

// --synthesize VECTORS: a file that reads as a vectors table (standard
// input is always a source). False when the operand is a source.
bool SynthesizeTable(const AnalysisRequest& request, BatchOutput& output, int& exitCode) {
  std::string text;
  std::string problem;
  // The tests run left to right. Standard input is turned away before anything reads it, which
  // leaves it whole for CompileReported. A file that cannot be read also gives false and its
  // `problem` is dropped here, because CompileReported loads the file again and reports the
  // failure itself.
  if (request.file == kStandardInputName || !ReadVectorText(request.file, text, problem) || !LooksLikeVectors(text))
    return false;
  const VectorFile table = ParseVectorFile(text);
  std::vector<BooleanFunction> functions;
  // From here the file counts as a table, so each branch sets `exitCode` and the function returns
  // true. A faulty table is thus reported as a table, with its line number if parsing failed, and
  // is not compiled as a source afterwards.
  if (!table.Sound()) {
    output.err += request.file + ":" + std::to_string(table.problemLine) + ": " + table.problem + "\n";
    exitCode = kExitUsage;
  } else if (!TableFunctions(table, functions, problem)) {
    output.err += "quorvex: " + request.file + ": " + problem + "\n";
    exitCode = kExitUsage;
  } else {
    SynthesisInput input{TableSchemeName(request.file), table.inputNames, table.outputNames, {},
                         "the table " + request.file};
    exitCode = Synthesize(request, std::move(input), functions, output.out, output.err);
  }
  return true;
}

}  // namespace

bool IsAnalysisMode(const std::string& mode) {
  return mode == "--minimize" || mode == "--synthesize" || mode == "--dot" || mode == "--svg";
}

// `args` must hold at least the mode. Options and the file may come in any order, and a lone "-"
// counts as a file because it lacks the second dash. After "--" every word is a file, so
// "--minimize -- --pos" names a file called "--pos".
bool ParseAnalysisRequest(const std::vector<std::string>& args, AnalysisRequest& request, std::string& problem) {
  request.mode = args[0];
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || !arg.starts_with("--")) {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (TakesOption(request.mode, arg)) {
      // TakesOption has already matched the option to the mode, so one flag is set and the other
      // keeps its value; repeating an option changes nothing.
      request.productOfSums = request.productOfSums || arg == "--pos";
      request.flat = request.flat || arg == "--flat";
    } else {
      problem = "unexpected option " + arg + " for " + request.mode;
      return false;
    }
  }
  if (files.size() != 1) {
    problem = request.mode + " needs one file name";
    return false;
  }
  request.file = files[0];
  return true;
}

// Expects a mode that IsAnalysisMode accepts: whatever is not one of the three modes compared here
// is drawn as SVG. Both drawing modes start from the same graph text, so --flat affects them
// alike.
int RunAnalysis(const AnalysisRequest& request, SchemeRun& run, std::string& out, std::string& err) {
  if (request.mode == "--minimize") return Minimize(request, run, out, err);
  if (request.mode == "--synthesize") return SynthesizeSource(request, run, out, err);
  const std::string dot = SchematicDot(run, {.flat = request.flat});
  if (request.mode == "--dot") {
    out += dot;
    return kExitOk;
  }
  std::string problem;
  // A refusal comes from the Graphviz installation (the graph text is ours),
  // so it is reported as a missing library is, never as a wrong circuit.
  switch (RenderSvg(dot, out, problem)) {
    case SvgResult::Drawn: return kExitOk;
    case SvgResult::Refused: ReportAbout(request, problem, err); break;
    // This message leaves out the source name, since the problem lies with the installation and
    // not with the file. Both failures then leave the switch for kExitUsage.
    case SvgResult::NoGraphviz: err += "quorvex: " + problem + "\n"; break;
  }
  return kExitUsage;
}

int RunAnalysisMode(const std::vector<std::string>& args, BatchOutput& output) {
  AnalysisRequest request;
  std::string problem;
  if (!ParseAnalysisRequest(args, request, problem)) return UsageProblem(output, problem);
  int exitCode = kExitOk;
  // The table reading is tried before compiling. When it returns false, `exitCode` is untouched
  // and the operand goes on as a scheme source.
  if (request.mode == "--synthesize" && SynthesizeTable(request, output, exitCode)) return exitCode;
  CompileOutcome outcome = CompileReported(request.file, output);
  // `run` may be dereferenced after this check; a file that failed to load, for instance, leaves
  // it null.
  if (outcome.status != CompileStatus::Ready) return ExitCodeOf(outcome, output);
  return RunAnalysis(request, *outcome.run, output.out, output.err);
}
