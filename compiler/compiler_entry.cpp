// Compiler entry: each phase runs only while no error has been found and
// memory has held out, so exactly one outcome comes out.
#include "compiler/compiler_entry.h"

#include "compiler/contact_resolution.h"
#include "compiler/lexical_checks.h"
#include "compiler/record_builder.h"
#include "compiler/scheme_name_check.h"
#include "compiler/scheme_parser.h"
#include "compiler/statement_ordering.h"

namespace {

using Phase = void (*)(Compilation&);

void RunWhileClean(Compilation& compilation, std::initializer_list<Phase> phases) {
  for (Phase phase : phases) {
    if (compilation.Stopped()) return;
    phase(compilation);
  }
}

// The typed form, read once from the finished records.
void ReadCompiledSchemes(Compilation& compilation) { compilation.compiled.ReadSchemes(compilation.schemeList); }

}  // namespace

void CompileSchemes(Compilation& compilation) {
  compilation.schemeList = StringList();
  compilation.outOfMemory = false;
  CheckSource(compilation);
  RunWhileClean(compilation, {ParseSchemes, SplitItems, MarkRecords, ResolveContacts, CheckSchemeNames,
                              OrderStatements, ReadCompiledSchemes});
}

void RebuildSchemeList(Compilation& compilation) {
  compilation.schemeList.RemoveAll();
  RunWhileClean(compilation, {SplitItems, MarkRecords, ResolveContacts});
}
