// The drawing follows execution order: a contact's edges start at the
// statement that last drove it, as the evaluator reads it.
#include "simulation/export/schematic_export.h"

#include <span>
#include <vector>

#include "base/cp866.h"
#include "compiler/compiled_schemes.h"
#include "compiler/text_helpers.h"

namespace {

// The DOT text of a label: names hold no quotes or backslashes, but the
// scheme name of a title may come from anywhere.
std::string Quoted(const std::string& cp866) {
  // Escaping works on single bytes after the conversion: bytes of a multi-byte UTF-8 character are
  // all 0x80 or above, so none can be mistaken for a quote or a backslash.
  std::string text = "\"";
  for (char c : Cp866ToUtf8(cp866)) text += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return text + "\"";
}

std::string GateAttributes(GateKind gate) {
  const std::string label = "label=" + Quoted(std::string(GateOf(gate).name));
  switch (gate) {
    case GateKind::Not: return "shape=invtriangle, orientation=90, width=0.5, height=0.5, fontsize=9, " + label;
    case GateKind::And: return "shape=box, style=rounded, " + label;
    case GateKind::Or: return "shape=ellipse, " + label;
    case GateKind::Zero: return "shape=square, width=0.3, label=\"0\"";
    case GateKind::One: return "shape=square, width=0.3, label=\"1\"";
  }
  return {};
}

// "{{<i1>A|<i2>B}|FULL|{<o1>S|<o2>CO}}": ports on the sides of a box.
std::string RecordLabel(const CompiledSchemes& compiled, const CompiledScheme& callee) {
  // Ports count from 1 on each side, and the names i1, o1 and so on must match the ":i" and ":o"
  // suffixes that DrawBody appends to edge ends. `first` is the contact number of port 1: inputs
  // start at 1, outputs right after the last input.
  auto ports = [&](char side, std::uint32_t first, std::uint32_t count) {
    std::string text = "{";
    for (std::uint32_t k = 0; k < count; ++k)
      text += (k > 0 ? "|<" : "<") + std::string(1, side) + std::to_string(k + 1) + ">" +
              Cp866ToUtf8(compiled.ContactName(callee, first + k));
    return text + "}";
  };
  return "\"{" + ports('i', 1, callee.inputCount) + "|" + Cp866ToUtf8(UpCaseText(compiled.NameOf(callee))) + "|" +
         ports('o', callee.inputCount + 1, callee.outputCount) + "}\"";
}

// Walks the statements in order while a `drivers` vector, indexed by contact number, holds the DOT
// node (and port) that last wrote each contact. An empty entry means that no drawn node drives the
// contact.
class DotWriter {
 public:
  DotWriter(const CompiledSchemes& compiled, const SchematicOptions& options) : compiled_(compiled), options_(options) {}

  std::string Text() {
    const CompiledScheme& main = compiled_.schemes[0];
    // Contact numbers start at 1, so entry 0 stays unused.
    std::vector<std::string> drivers(main.ContactCount() + 1);
    const std::string name(compiled_.NameOf(main));
    std::string text = "digraph " + Quoted(name) + " {\n  rankdir=LR;\n  label=" + Quoted(name) +
                       ";\n  labelloc=t;\n  fontname=\"Helvetica\";\n  node [fontname=\"Helvetica\"];\n  edge [fontname=\"Helvetica\", "
                       "fontsize=9];\n";
    // Terminals must run before DrawBody, because it enters the input nodes as the first drivers.
    text += Terminals(main, drivers);
    DrawBody(main, drivers, 0);
    text += body_;
    // Output edges wait until the whole body is walked, since a contact may be written more than
    // once and the last writer counts. An output whose last writer was cut gets no edge.
    for (std::uint32_t k = 1; k <= main.outputCount; ++k)
      if (!drivers[main.inputCount + k].empty())
        text += "  " + drivers[main.inputCount + k] + " -> out" + std::to_string(k) + " [label=" +
                ContactLabel(main, main.inputCount + k) + "];\n";
    if (left_ > 0)
      text += "  cut [shape=note, label=\"drawing cut at " + std::to_string(options_.maxNodes) + " " +
              (options_.flat ? "gates" : "statements") + "; " + std::to_string(left_) + " more not drawn\"];\n";
    return text + "}\n";
  }

 private:
  std::string Terminals(const CompiledScheme& main, std::vector<std::string>& drivers) {
    std::string text = "  { rank=source;";
    for (std::uint32_t k = 1; k <= main.inputCount; ++k) {
      drivers[k] = "in" + std::to_string(k);
      text += " " + drivers[k] + " [shape=plaintext, label=" + ContactLabel(main, k) + "];";
    }
    text += " }\n  { rank=sink;";
    for (std::uint32_t k = 1; k <= main.outputCount; ++k)
      text += " out" + std::to_string(k) + " [shape=plaintext, label=" + ContactLabel(main, main.inputCount + k) + "];";
    return text + " }\n";
  }

  // Draws the statements of `scheme` whose contacts' current drivers are
  // `drivers` (inputs set); afterwards the outputs' drivers are set.
  void DrawBody(const CompiledScheme& scheme, std::vector<std::string>& drivers, int depth) {
    for (const CompiledStatement& statement : compiled_.StatementsOf(scheme)) {
      const std::int32_t callee = statement.scheme;
      const std::span<const std::uint8_t> in = compiled_.Arguments(statement);
      const std::span<const std::uint8_t> out = compiled_.Results(statement);
      // The main scheme is at depth 0 and each inlined call adds one, so a call found at depth
      // kMaxFlatDepth is drawn as a box and counts as one node.
      if (callee != kNoScheme && options_.flat && depth < kMaxFlatDepth) {
        DrawInlined(compiled_.schemes[callee], in, out, drivers, depth);
        continue;
      }
      // Once the limit is reached drawn_ stops growing, so every later statement ends up here too;
      // the walk goes on to count them for the note.
      if (drawn_ == options_.maxNodes) {
        ++left_;
        // The skipped statement would have overwritten these contacts. Keeping the old drivers
        // would draw an output edge from a node whose value has been replaced.
        for (std::uint8_t k : out) drivers[k].clear();
        continue;
      }
      // drawn_ is shared by all nesting levels, so ids stay unique when the same scheme is inlined
      // several times.
      const std::string id = "s" + std::to_string(++drawn_);
      if (callee != kNoScheme)
        body_ += "  " + id + " [shape=record, label=" + RecordLabel(compiled_, compiled_.schemes[callee]) + "];\n";
      else
        body_ += "  " + id + " [" + GateAttributes(statement.gate.value()) + "];\n";
      // Edges are drawn before the results are entered below, so a statement that reads and writes
      // the same contact is joined to the previous driver and not to itself.
      for (std::size_t j = 0; j < in.size(); ++j)
        Edge(drivers[in[j]], id + (callee != kNoScheme ? ":i" + std::to_string(j + 1) : ""), ContactLabel(scheme, in[j]));
      for (std::size_t j = 0; j < out.size(); ++j)
        drivers[out[j]] = id + (callee != kNoScheme ? ":o" + std::to_string(j + 1) : "");
    }
  }

  void DrawInlined(const CompiledScheme& inner, std::span<const std::uint8_t> in, std::span<const std::uint8_t> out,
                   std::vector<std::string>& drivers, int depth) {
    // Each inlined call gets its own drivers, because contact numbers have a meaning within one
    // scheme alone. Argument j becomes inner contact j + 1, and result j is read back from the
    // contact j places after the first output.
    std::vector<std::string> innerDrivers(inner.ContactCount() + 1);
    for (std::size_t j = 0; j < in.size(); ++j) innerDrivers[j + 1] = drivers[in[j]];
    DrawBody(inner, innerDrivers, depth + 1);
    // Empty drivers are copied as well, so a result cut inside the call is also undriven for the
    // caller.
    for (std::size_t j = 0; j < out.size(); ++j) drivers[out[j]] = innerDrivers[inner.inputCount + 1 + j];
  }

  void Edge(const std::string& from, const std::string& to, const std::string& label) {
    // A contact without a drawn driver, such as one read before anything wrote it, is left without
    // an edge.
    if (!from.empty()) body_ += "  " + from + " -> " + to + " [label=" + label + "];\n";
  }

  std::string ContactLabel(const CompiledScheme& scheme, std::uint32_t number) const {
    return Quoted(std::string(compiled_.ContactName(scheme, number)));
  }

  const CompiledSchemes& compiled_;
  SchematicOptions options_;
  std::string body_;
  // Nodes drawn so far over all nesting levels; the limit holds for the whole drawing, not for
  // each scheme.
  std::size_t drawn_ = 0;
  std::size_t left_ = 0;
};

}  // namespace

std::string SchematicDot(SchemeRun& run, const SchematicOptions& options) {
  return DotWriter(run.compilation.compiled, options).Text();
}
