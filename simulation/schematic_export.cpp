// The drawing follows execution order: a contact's edges start at the
// statement that last drove it, as the evaluator reads it.
#include "simulation/schematic_export.h"

#include <vector>

#include "compiler/scheme_records.h"
#include "base/cp866.h"
#include "simulation/scheme_shapes.h"

namespace {

// The DOT text of a label: names hold no quotes or backslashes, but the
// scheme name of a title may come from anywhere.
std::string Quoted(const std::string& cp866) {
  // Escaping byte by byte works on UTF-8 because every byte of a multi-byte character is above 127
  // and can't equal a quote or a backslash.
  std::string text = "\"";
  for (char c : Cp866ToUtf8(cp866)) text += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return text + "\"";
}

// `called` picks the shape and must be upper-cased. The constants show a digit instead of
// `written`, and a name other than NOT, AND, OR and ONE is drawn as 0.
std::string GateAttributes(const std::string& called, const std::string& written) {
  const std::string label = "label=" + Quoted(written);
  if (called == "NOT") return "shape=invtriangle, orientation=90, width=0.5, height=0.5, fontsize=9, " + label;
  if (called == "AND") return "shape=box, style=rounded, " + label;
  if (called == "OR") return "shape=ellipse, " + label;
  return "shape=square, width=0.3, label=" + std::string(called == "ONE" ? "\"1\"" : "\"0\"");
}

// "{{<i1>A|<i2>B}|FULL|{<o1>S|<o2>CO}}": ports on the sides of a box.
std::string RecordLabel(const SchemeShape& callee) {
  // Ports count from 1 on each side, and DrawBody builds its edge ends from the same letters and
  // numbers, so the two must change together. `first` is a 0-based place in contacts.
  auto ports = [&](char side, int first, int count) {
    std::string text = "{";
    for (int k = 0; k < count; ++k)
      text += (k > 0 ? "|<" : "<") + std::string(1, side) + std::to_string(k + 1) + ">" +
              Cp866ToUtf8(callee.contacts[first + k]);
    return text + "}";
  };
  return "\"{" + ports('i', 0, callee.inputs) + "|" + Cp866ToUtf8(UpperName(callee.name)) + "|" +
         ports('o', callee.inputs, callee.outputs) + "}\"";
}

// Tracks, by contact number, the node or port that last drove each contact, and turns a read into
// an edge from there. body_, drawn_ and left_ are not reset, so one writer serves one call of
// Text.
class DotWriter {
 public:
  DotWriter(const SchemeShapes& shapes, const StringList& compiled, const SchematicOptions& options)
      : shapes_(shapes.Shapes()), compiled_(compiled), options_(options) {}

  std::string Text() {
    const SchemeShape& main = shapes_[0];
    // Contact numbers start at 1, so place 0 stays unused; an empty string means that nothing
    // drawn drives the contact.
    std::vector<std::string> drivers(main.contacts.size() + 1);
    std::string text = "digraph " + Quoted(main.name) + " {\n  rankdir=LR;\n  label=" + Quoted(main.name) +
                       ";\n  labelloc=t;\n  fontname=\"Helvetica\";\n  node [fontname=\"Helvetica\"];\n  edge [fontname=\"Helvetica\", "
                       "fontsize=9];\n";
    text += Terminals(main, drivers);
    // Needs the input drivers that Terminals has set and leaves the output drivers for the loop
    // below: with 2 inputs, contact 3 is joined to out1.
    DrawBody(main, drivers, 0);
    text += body_;
    for (int k = main.inputs + 1; k <= main.inputs + main.outputs; ++k)
      if (!drivers[k].empty())
        text += "  " + drivers[k] + " -> out" + std::to_string(k - main.inputs) + " [label=" +
                Quoted(main.contacts[k - 1]) + "];\n";
    if (left_ > 0)
      text += "  cut [shape=note, label=\"drawing cut at " + std::to_string(options_.maxNodes) + " " +
              (options_.flat ? "gates" : "statements") + "; " + std::to_string(left_) + " more not drawn\"];\n";
    return text + "}\n";
  }

 private:
  std::string Terminals(const SchemeShape& main, std::vector<std::string>& drivers) {
    std::string text = "  { rank=source;";
    for (int k = 1; k <= main.inputs; ++k) {
      drivers[k] = "in" + std::to_string(k);
      text += " " + drivers[k] + " [shape=plaintext, label=" + Quoted(main.contacts[k - 1]) + "];";
    }
    text += " }\n  { rank=sink;";
    for (int k = 1; k <= main.outputs; ++k)
      text += " out" + std::to_string(k) + " [shape=plaintext, label=" + Quoted(main.contacts[main.inputs + k - 1]) +
              "];";
    return text + " }\n";
  }

  // Draws the statements of `shape` whose contacts' current drivers are
  // `drivers` (inputs set); afterwards the outputs' drivers are set.
  void DrawBody(const SchemeShape& shape, std::vector<std::string>& drivers, int depth) {
    for (std::size_t r = shape.firstStatement; r < shape.statementEnd; ++r) {
      const std::string& record = compiled_.At(r);
      const int callee = shape.callees[r - shape.firstStatement];
      const std::vector<int> in = References(InputList(record));
      const std::vector<int> out = References(OutputList(record));
      // At kMaxFlatDepth a called scheme is drawn as a box instead, which bounds the recursion.
      if (callee >= 0 && options_.flat && depth < kMaxFlatDepth) {
        DrawInlined(callee, in, out, drivers, depth);
        continue;
      }
      if (drawn_ == options_.maxNodes) {
        ++left_;
        // Without this, later readers of the skipped statement's results would get an edge from an
        // older driver.
        for (int k : out) drivers[k].clear();
        continue;
      }
      const std::string id = "s" + std::to_string(++drawn_);
      if (callee >= 0)
        body_ += "  " + id + " [shape=record, label=" + RecordLabel(shapes_[callee]) + "];\n";
      else
        body_ += "  " + id + " [" + GateAttributes(UpperName(RecordName(record)), TrimmedName(record)) + "];\n";
      // Edges come before the new drivers are stored, so a statement that reads a contact it also
      // drives is linked to the previous driver. A first AND with inputs 1, 2 and output 3 adds
      // in1 -> s1 and in2 -> s1, then drivers[3] becomes s1.
      for (std::size_t j = 0; j < in.size(); ++j)
        Edge(drivers[in[j]], id + (callee >= 0 ? ":i" + std::to_string(j + 1) : ""), shape.contacts[in[j] - 1]);
      for (std::size_t j = 0; j < out.size(); ++j) drivers[out[j]] = id + (callee >= 0 ? ":o" + std::to_string(j + 1) : "");
    }
  }

  // The called scheme gets no node of its own: its inputs start with the caller's drivers, and the
  // caller's results take over whatever drove its outputs. With 2 inner inputs, the first result
  // comes from innerDrivers[3].
  void DrawInlined(int callee, const std::vector<int>& in, const std::vector<int>& out,
                   std::vector<std::string>& drivers, int depth) {
    const SchemeShape& inner = shapes_[callee];
    std::vector<std::string> innerDrivers(inner.contacts.size() + 1);
    for (std::size_t j = 0; j < in.size(); ++j) innerDrivers[j + 1] = drivers[in[j]];
    DrawBody(inner, innerDrivers, depth + 1);
    for (std::size_t j = 0; j < out.size(); ++j) drivers[out[j]] = innerDrivers[inner.inputs + 1 + j];
  }

  void Edge(const std::string& from, const std::string& to, const std::string& name) {
    if (!from.empty()) body_ += "  " + from + " -> " + to + " [label=" + Quoted(name) + "];\n";
  }

  static std::string TrimmedName(const std::string& record) { return UpperName(RecordName(record)); }

  const std::vector<SchemeShape>& shapes_;
  const StringList& compiled_;
  SchematicOptions options_;
  std::string body_;
  // Also numbers the nodes, through inlined bodies too, so ids stay unique.
  std::size_t drawn_ = 0;
  std::size_t left_ = 0;
};

}  // namespace

std::string SchematicDot(SchemeRun& run, const SchematicOptions& options) {
  // Must be a named local: the writer keeps a reference into it.
  const SchemeShapes shapes = ShapesOfRun(run);
  return DotWriter(shapes, run.compilation.schemeList, options).Text();
}
