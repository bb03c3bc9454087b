// One table of the modes, read by both kinds of help.
#include "simulation/batch/mode_help.h"

#include <algorithm>
#include <array>

namespace {

// Builds both the list of modes and the help of a single mode from one constant table. UsageText
// prints the synopsis and summary of each row in table order, while ModeHelpText looks up one row
// and adds its details; both end with the exit codes. The table holds views of string literals, so
// it needs no setup, and strings are built only when help is asked for.
struct ModeHelp {
  // The argument as typed, dashes included; ModeHelpText compares it whole.
  std::string_view mode;
  std::string_view synopsis;  // after "quorvex "
  std::string_view summary;   // the one line of --help
  std::string_view details;   // MODE --help, after the synopsis and summary
};

// The size must agree with the rows: one row too many does not compile, but one too few leaves an
// empty entry that UsageText would print as a mode without a name. A summary has no full stop,
// since ModeHelpText adds it. Details are either empty or end with a line feed, because the exit
// codes follow them directly. The order of the rows is the order shown by --help.
constexpr std::array<ModeHelp, 14> kModes = {{
    {"--check", "--check FILE...", "compile and run each file once, report ok or the first error",
     "Prints \"FILE: ok, N inputs, M outputs\" on standard output, or the first error on\n"
     "standard error as FILE:LINE:COLUMN: error: MESSAGE [CODE], the source line and a caret.\n"
     "COLUMN counts characters, a tab reaching the next multiple of 8 plus one.\n"},
    {"--table", "--table FILE", "print the main scheme's truth table",
     "One row per input set in binary counting order, the first input the top bit.\n"
     "The table is a vectors file for --test. Takes --threads N.\n"},
    {"--eval", "--eval FILE BITS", "print the outputs for inputs BITS (one 0/1 per input)", ""},
    {"--run", "--run FILE", "simulate the main scheme on the terminal until Esc",
     "Up and Down pick an input, Enter flips it, T shows the whole truth table (T or Esc\n"
     "goes back), Esc ends the run.\n"},
    {"--test", "--test VECTORS FILE...", "check each main scheme against test vectors; * marks a wrong output",
     "Columns match the scheme's contacts by name; x accepts either value (an input x: both).\n"
     "Prints the failing cases, \"FILE: N passed, M failed\" per source, then the total.\n"
     "The older order --test FILE VECTORS works too.\n"
     "Options: --format=text|tap|junit|json, --max-failures N (default 20), --threads N.\n"},
    {"--equiv", "--equiv REFERENCE FILE...", "compare each main scheme with the reference's on every input set",
     "Inputs and outputs match by name. Prints \"FILE: equivalent\" or\n"
     "\"FILE: differs on K of N input sets\" and the first of them.\n"
     "Options: --format=text|tap|junit|json, --max-failures N (default 20), --threads N.\n"},
    {"--verilog", "--verilog FILE [--testbench VECTORS]", "write the schemes as structural Verilog-2001 modules",
     "With --testbench, a self-checking testbench module quorvex_testbench follows: it applies\n"
     "every case of VECTORS, prints each failing case and \"N passed, M failed\" as --test does.\n"
     "  quorvex --verilog half.sch --testbench half.vec > tb.v && iverilog -o tb tb.v && vvp -n tb\n"},
    {"--minimize", "--minimize [--pos] FILE", "print each output as a minimal sum of products (product of sums)",
     "One line per output: S = A B' + A' B (B' is NOT B, side by side is AND, + is OR);\n"
     "with --pos: S = (A' + B') (A + B). 0 and 1 are constant outputs. Exact (fewest\n"
     "products, then literals) when that finishes within about a second, else marked\n"
     "(heuristic). Every result is checked against the circuit first.\n"},
    {"--synthesize", "--synthesize FILE|VECTORS", "write a scheme of built-in gates from the minimal expressions",
     "The scheme keeps the main scheme's name, inputs and outputs and is written in code page\n"
     "866 with CR LF lines. From a vectors file every input set needs a row; x outputs are\n"
     "don't-cares. The scheme is named after the file.\n"
     "  quorvex --synthesize full.sch > fullmin.sch && quorvex --equiv full.sch fullmin.sch\n"},
    {"--dot", "--dot [--flat] FILE", "write the main scheme as a Graphviz graph (inlined gates)",
     "Inputs left, outputs right, a node per statement, an edge per contact read, labelled\n"
     "with its name; --flat draws the built-in gates of every call. At most 500 nodes.\n"
     "  quorvex --dot full.sch | dot -Tpng > full.png\n"},
    {"--svg", "--svg [--flat] FILE", "write the main scheme's picture as SVG",
     "The --dot graph laid out and drawn by the Graphviz library.\n"},
    {"--explain", "--explain CODE", "say what message CODE (1 to 28) means and what causes it", ""},
    {"--help", "--help", "list the modes, one line each", ""},
    {"--version", "--version", "print the program's version", ""},
}};

// Ends both kinds of help, so it closes with its own line feed. The order of severity it gives is
// not numeric: with one source ending in 2 and another in 4, the result is 2.
constexpr std::string_view kExitCodes =
    "exit codes: 0 success; 1 the circuit is wrong (failing cases, not equivalent); 2 usage,\n"
    "an unreadable file, a malformed or empty vectors file, a write error; 3 the source has\n"
    "an error; 4 its inputs or outputs do not match the key. With several files the worst\n"
    "wins: 2, then 3, 4, 1, 0.\n";

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  // The column widens for a long synopsis, so at least one space always parts it from the summary
  // and resize never cuts text. With width 27, "--check FILE..." (15 characters) is filled to 27,
  // while the 36 characters of "--verilog FILE [--testbench VECTORS]" become 37.
  padded.resize(std::max(width, text.size() + 1), ' ');
  return padded;
}

}  // namespace

std::string UsageText() {
  // Starting without a mode has no row in the table, so this line is written and spaced by hand; a
  // change to the column width of 27 below has to be repeated here.
  std::string text = "usage: quorvex [FILE...]                   edit schemes in the environment\n";
  for (const ModeHelp& mode : kModes)
    text += "       quorvex " + Padded(mode.synopsis, 27) + std::string(mode.summary) + "\n";
  // "MODE --help" is a form that goes with each mode and not a mode itself, so it is added here
  // and ModeHelpText does not find it.
  text += "       quorvex " + Padded("MODE --help", 27) + "more about one mode\n";
  text += "--table, --test and --equiv take --threads N (default: QUORVEX_THREADS, else every core).\n";
  text += "A lone \"--\" ends the options: every argument after it is a file.\n";
  // The exit codes are a string_view, which std::string cannot append with + before C++26, hence
  // the explicit copy here and around the views in ModeHelpText.
  return text + std::string(kExitCodes);
}

// An unknown mode gives no value, so the caller can tell it from a mode whose details are empty,
// such as --eval, which still gets its synopsis, summary and the exit codes.
std::optional<std::string> ModeHelpText(std::string_view mode) {
  for (const ModeHelp& entry : kModes)
    if (entry.mode == mode)
      return "usage: quorvex " + std::string(entry.synopsis) + "\n" + std::string(entry.summary) + ".\n" +
             std::string(entry.details) + std::string(kExitCodes);
  return std::nullopt;
}
