// The Verilog and DOT exports and the main scheme's names read the typed
// form; they give the bytes that reading the compiled records gave, on
// every example and on seeded random circuits, in every drawing option.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "compiler/scheme_records.h"
#include "simulation/compile_driver.h"
#include "simulation/main_scheme.h"
#include "simulation/schematic_export.h"
#include "simulation/source_loader.h"
#include "simulation/verilog_export.h"
#include "tests/random_circuit.h"
#include "tests/record_text_exports.h"

namespace {

namespace fs = std::filesystem;

// Gives null for any source that doesn't compile to Ready; callers skip those and count the rest.
std::unique_ptr<SchemeRun> ReadyRun(const std::string& text) {
  CompileOutcome outcome = CompileLinesForRun(SplitSourceText(text));
  return outcome.status == CompileStatus::Ready ? std::move(outcome.run) : nullptr;
}

void ExpectSameExports(SchemeRun& run) {
  VerilogModuleFace face;
  VerilogModuleFace recordFace;
  // Each exporter fills its own face during the call, so the faces can be compared only after this
  // line.
  EXPECT_EQ(ExportVerilog(run, "x.sch", &face), record_text::ExportVerilog(run, "x.sch", &recordFace));
  EXPECT_EQ(face.identifier, recordFace.identifier);
  EXPECT_EQ(face.inputs, recordFace.inputs);
  EXPECT_EQ(face.outputs, recordFace.outputs);
  // Flat and nested drawings are each tried with the default node limit and with a small one, 3 or
  // 5.
  for (SchematicOptions options : {SchematicOptions{}, SchematicOptions{true}, SchematicOptions{false, 3},
                                   SchematicOptions{true, 5}}) {
    SCOPED_TRACE(testing::Message() << "flat " << options.flat << ", " << options.maxNodes << " nodes");
    EXPECT_EQ(SchematicDot(run, options), record_text::SchematicDot(run, options));
  }
  const MainScheme scheme(run);
  const std::string header = run.MainHeader();
  EXPECT_EQ(scheme.Name(), RecordName(header));
  EXPECT_EQ(scheme.InputNames(), record_text::SplitList(InputList(header)));
  EXPECT_EQ(scheme.OutputNames(), record_text::SplitList(OutputList(header)));
}

TEST(ExportReaders, EveryExampleExportsAsFromTheRecords) {
  int ready = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QUORVEX_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".sch") continue;
    std::ostringstream text;
    // Binary mode keeps the line ends as stored, so the loader sees the file's own bytes.
    text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    std::unique_ptr<SchemeRun> run = ReadyRun(text.str());
    if (!run) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ExpectSameExports(*run);
    ++ready;
  }
  // Examples that don't compile are skipped, so without this floor the test could pass having
  // compared nothing.
  EXPECT_GE(ready, 10);
}

TEST(ExportReaders, SeededRandomCircuitsExportAsFromTheRecords) {
  int ready = 0;
  // Stops at 300 usable circuits or after seed 2999, whichever comes first, so a generator that
  // rarely compiles can't loop forever.
  for (unsigned seed = 1; ready < 300 && seed < 3000; ++seed) {
    std::string text = RandomCircuit(seed).Source();
    std::unique_ptr<SchemeRun> run = ReadyRun(text);
    if (!run) continue;
    // The trace carries the whole source, so a failing circuit can be studied without generating
    // it again.
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + text);
    ExpectSameExports(*run);
    ++ready;
  }
  // Fails if the seeds ran out before 300 circuits compiled.
  EXPECT_EQ(ready, 300);
}

}  // namespace
