// The exports as they read the compiled records before the typed form:
// kept beside the typed readers so that tests and the compile-run fuzz
// target can hold the two to the same bytes.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/cp866.h"
#include "compiler/record_builder.h"
#include "compiler/scheme_records.h"
#include "compiler/text_helpers.h"
#include "simulation/compile_driver.h"
#include "simulation/schematic_export.h"
#include "simulation/verilog_export.h"

namespace record_text {

using Words = std::vector<std::string>;

/// The trimmed words of a blank-separated list.
Words SplitList(std::string_view list);
/// The contact numbers of a list of references.
std::vector<int> References(std::string_view list);
/// A name trimmed and upper-cased, as the language compares names.
std::string UpperName(std::string_view name);
/// Whether an upper-cased name is one of the five built-in schemes.
bool IsBuiltin(const std::string& upperName);

/// One scheme of the compiled list, with its contacts' names as declared.
struct SchemeShape {
  std::string name;
  std::string writtenHeader;  // the header with names, without its marker
  int inputs = 0;
  int outputs = 0;
  Words contacts;  // contact k at k - 1
  std::size_t firstStatement = 0;
  std::size_t statementEnd = 0;
  std::vector<int> callees;  // -1 for a built-in, in statement order
};

/// Reads the schemes of the finished list; `named` is the same source before
/// contact resolution, which is the finished list moved down by one record
/// with the statements in source order.
class SchemeShapes {
 public:
  SchemeShapes(const StringList& compiled, const StringList& named);

  const std::vector<SchemeShape>& Shapes() const { return shapes_; }

 private:
  std::size_t AddScheme(const StringList& compiled, const StringList& named, std::size_t header);
  void FindCallees(const StringList& compiled, SchemeShape& shape);

  std::vector<SchemeShape> shapes_;
  std::unordered_map<std::string, int> byName_;
};

/// The shapes of a ready run's schemes; scheme 0 is the main scheme.
SchemeShapes ShapesOfRun(const SchemeRun& run);


inline Words SplitList(std::string_view list) {
  Words words;
  std::string rest = TrimBlanks(list);
  while (!rest.empty()) {
    std::string word = TrimBlanks(FirstWord(rest));
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

inline std::vector<int> References(std::string_view list) {
  std::vector<int> numbers;
  for (const std::string& word : SplitList(list)) numbers.push_back(ContactNumber(word));
  return numbers;
}

inline std::string UpperName(std::string_view name) { return UpCaseText(TrimBlanks(name)); }

inline bool IsBuiltin(const std::string& upperName) {
  return upperName == "ZERO" || upperName == "ONE" || upperName == "NOT" || upperName == "AND" ||
         upperName == "OR";
}

inline SchemeShapes::SchemeShapes(const StringList& compiled, const StringList& named) {
  for (std::size_t r = 1; r < compiled.Count(); ++r)
    if (IsHeaderRecord(compiled.At(r))) r = AddScheme(compiled, named, r);
  for (SchemeShape& shape : shapes_) FindCallees(compiled, shape);
}

// Returns the index of the scheme's end record.
inline std::size_t SchemeShapes::AddScheme(const StringList& compiled, const StringList& named, std::size_t header) {
  SchemeShape shape;
  shape.writtenHeader = named.At(header - 1).substr(1);
  shape.name = RecordName(shape.writtenHeader);
  shape.contacts = SplitList(InputList(shape.writtenHeader));
  Words outputs = SplitList(OutputList(shape.writtenHeader));
  shape.inputs = static_cast<int>(shape.contacts.size());
  shape.outputs = static_cast<int>(outputs.size());
  shape.contacts.insert(shape.contacts.end(), outputs.begin(), outputs.end());
  std::size_t r = header + 1;
  if (IsLocalRecord(compiled.At(r))) {
    Words locals = SplitList(named.At(r - 1).substr(1));
    shape.contacts.insert(shape.contacts.end(), locals.begin(), locals.end());
    ++r;
  }
  shape.firstStatement = r;
  while (r < compiled.Count() && !IsEndRecord(compiled.At(r))) ++r;
  shape.statementEnd = r;
  byName_.try_emplace(UpperName(shape.name), static_cast<int>(shapes_.size()));
  shapes_.push_back(std::move(shape));
  return r;
}

inline void SchemeShapes::FindCallees(const StringList& compiled, SchemeShape& shape) {
  for (std::size_t r = shape.firstStatement; r < shape.statementEnd; ++r) {
    std::string called = UpperName(RecordName(compiled.At(r)));
    auto found = byName_.find(called);
    shape.callees.push_back(IsBuiltin(called) || found == byName_.end() ? -1 : found->second);
  }
}

inline SchemeShapes ShapesOfRun(const SchemeRun& run) {
  Compilation named(run.compilation.sourceLines);
  SplitItems(named);
  MarkRecords(named);
  return SchemeShapes(run.compilation.schemeList, named.schemeList);
}

// What a caller needs of an emitted module.
struct ModuleFace {
  std::string identifier;
  Words ports;  // inputs, then outputs
};

// The schemes reached from scheme 0, every callee before its callers; the
// walk keeps its own stack, as call chains may be long.
inline std::vector<int> CallOrder(const std::vector<SchemeShape>& shapes) {
  struct Step {
    int scheme;
    std::size_t nextCallee;
  };
  std::vector<char> seen(shapes.size(), 0);
  std::vector<int> order;
  std::vector<Step> stack = {{0, 0}};
  seen[0] = 1;
  while (!stack.empty()) {
    Step& step = stack.back();
    const std::vector<int>& callees = shapes[step.scheme].callees;
    if (step.nextCallee == callees.size()) {
      order.push_back(step.scheme);
      stack.pop_back();
      continue;
    }
    int callee = callees[step.nextCallee++];
    if (callee >= 0 && !seen[callee]) {
      seen[callee] = 1;
      stack.push_back({callee, 0});
    }
  }
  return order;
}

// `head`, the items separated by ", ", then `tail`, in lines of about 100
// characters at most; a line that goes on is indented by four blanks.
inline std::string Wrapped(const std::string& head, const Words& items, const std::string& tail) {
  std::string text = head;
  std::size_t lineStart = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0 && text.size() - lineStart + items[k].size() + 2 > 100) {
      text += ",\n";
      lineStart = text.size();
      text += "    ";
    } else if (k > 0) {
      text += ", ";
    }
    text += items[k];
  }
  return text + tail;
}

// One module: ports, then a net for every value a contact is given.
class ModuleWriter {
 public:
  ModuleWriter(const SchemeShape& shape, const StringList& compiled, VerilogScope& modules)
      : shape_(shape), compiled_(compiled), writes_(shape.contacts.size() + 1, 0),
        done_(shape.contacts.size() + 1, 0), current_(shape.contacts.size() + 1, "1'bx") {
    face_.identifier = modules.Claim(shape.name);
    CountWrites();
    NameContacts();
  }

  const ModuleFace& Face() const { return face_; }

  std::string Text(const std::vector<ModuleFace>& faces) {
    std::string body;
    for (std::size_t r = shape_.firstStatement; r < shape_.statementEnd; ++r)
      body += Statement(compiled_.At(r), shape_.callees[r - shape_.firstStatement], faces);
    return "// SCHEME " + Cp866ToUtf8(Spaced(shape_.writtenHeader)) + "\n" + Heading() + Wires() + body +
           "endmodule\n";
  }

 private:
  void CountWrites() {
    for (std::size_t r = shape_.firstStatement; r < shape_.statementEnd; ++r)
      for (int k : References(OutputList(compiled_.At(r)))) ++writes_[k];
  }

  // Ports keep the contacts' names; so does a local's net of its last value.
  void NameContacts() {
    int count = static_cast<int>(shape_.contacts.size());
    names_.push_back("");
    for (int k = 1; k <= count; ++k) {
      bool port = k <= shape_.inputs + shape_.outputs;
      names_.push_back(port || writes_[k] > 0 ? scope_.Claim(shape_.contacts[k - 1]) : "");
      if (port) face_.ports.push_back(names_[k]);
      if (k <= shape_.inputs) current_[k] = names_[k];
      if (!port && writes_[k] > 0) AddWire(names_[k]);
    }
  }

  void AddWire(const std::string& net) { wires_.push_back(net); }

  // The net of the next value of contact k: the contact's own for the last
  // value of a contact that is not an input, a new wire otherwise.
  std::string NextNet(int k) {
    int value = ++done_[k];
    if (k > shape_.inputs && value == writes_[k]) return current_[k] = names_[k];
    std::string net = scope_.Claim(names_[k] + "_" + std::to_string(value));
    AddWire(net);
    return current_[k] = net;
  }

  std::string Statement(const std::string& record, int callee, const std::vector<ModuleFace>& faces) {
    Words in;
    for (int k : References(InputList(record))) in.push_back(current_[k]);
    Words out;
    for (int k : References(OutputList(record))) out.push_back(NextNet(k));
    if (callee >= 0) return Instance(faces[callee], in, out);
    std::string called = UpperName(RecordName(record));
    if (called == "ZERO" || called == "ONE")
      return "  assign " + out[0] + " = " + (called == "ONE" ? "1'b1" : "1'b0") + ";\n";
    std::string gate = "  " + std::string(called == "NOT" ? "not" : called == "AND" ? "and" : "or") + " (" + out[0];
    for (const std::string& net : in) gate += ", " + net;
    return gate + ");\n";
  }

  std::string Instance(const ModuleFace& face, const Words& in, const Words& out) {
    Words connections;
    for (const Words* nets : {&in, &out})
      for (const std::string& net : *nets)
        connections.push_back("." + face.ports[connections.size()] + "(" + net + ")");
    return Wrapped("  " + face.identifier + " " + scope_.Claim("u" + std::to_string(++instances_)) + " (",
                   connections, ");\n");
  }

  std::string Heading() const {
    if (face_.ports.empty()) return "module " + face_.identifier + ";\n";
    std::string text = "module " + face_.identifier + " (\n";
    for (std::size_t k = 0; k < face_.ports.size(); ++k)
      text += std::string(static_cast<int>(k) < shape_.inputs ? "  input " : "  output ") + face_.ports[k] +
              (k + 1 < face_.ports.size() ? ",\n" : "\n");
    return text + ");\n";
  }

  std::string Wires() const { return wires_.empty() ? "" : Wrapped("  wire ", wires_, ";\n"); }

  // "(A B)HALF(S CY)" as "(A B) HALF (S CY)".
  static std::string Spaced(const std::string& header) {
    return "(" + InputList(header) + ") " + RecordName(header) + " (" + OutputList(header) + ")";
  }

  const SchemeShape& shape_;
  const StringList& compiled_;
  std::vector<int> writes_;
  std::vector<int> done_;
  std::vector<std::string> current_;  // the net a reader of contact k takes
  std::vector<std::string> names_;
  VerilogScope scope_;
  ModuleFace face_;
  Words wires_;
  int instances_ = 0;
};

inline std::string ExportVerilog(const SchemeRun& run, const std::string& sourceName, VerilogModuleFace* mainFace = nullptr) {
  SchemeShapes shapes = ShapesOfRun(run);
  std::vector<ModuleFace> faces(shapes.Shapes().size());
  VerilogScope modules;
  std::string shownName = sourceName;  // a control character could end the comment
  std::replace_if(
      shownName.begin(), shownName.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  std::string text = "// Structural Verilog-2001 of " + shownName + ", written by quorvex --verilog.\n";
  for (int scheme : CallOrder(shapes.Shapes())) {
    ModuleWriter writer(shapes.Shapes()[scheme], run.compilation.schemeList, modules);
    text += "\n" + writer.Text(faces);
    faces[scheme] = writer.Face();
    if (mainFace != nullptr && scheme == 0) {
      auto inputs = static_cast<std::ptrdiff_t>(shapes.Shapes()[0].inputs);
      *mainFace = {writer.Face().identifier, Words(writer.Face().ports.begin(), writer.Face().ports.begin() + inputs),
                   Words(writer.Face().ports.begin() + inputs, writer.Face().ports.end())};
    }
  }
  return text;
}



// The DOT text of a label: names hold no quotes or backslashes, but the
// scheme name of a title may come from anywhere.
inline std::string Quoted(const std::string& cp866) {
  std::string text = "\"";
  for (char c : Cp866ToUtf8(cp866)) text += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return text + "\"";
}

inline std::string GateAttributes(const std::string& called, const std::string& written) {
  const std::string label = "label=" + Quoted(written);
  if (called == "NOT") return "shape=invtriangle, orientation=90, width=0.5, height=0.5, fontsize=9, " + label;
  if (called == "AND") return "shape=box, style=rounded, " + label;
  if (called == "OR") return "shape=ellipse, " + label;
  return "shape=square, width=0.3, label=" + std::string(called == "ONE" ? "\"1\"" : "\"0\"");
}

// "{{<i1>A|<i2>B}|FULL|{<o1>S|<o2>CO}}": ports on the sides of a box.
inline std::string RecordLabel(const SchemeShape& callee) {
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

class DotWriter {
 public:
  DotWriter(const SchemeShapes& shapes, const StringList& compiled, const SchematicOptions& options)
      : shapes_(shapes.Shapes()), compiled_(compiled), options_(options) {}

  std::string Text() {
    const SchemeShape& main = shapes_[0];
    std::vector<std::string> drivers(main.contacts.size() + 1);
    std::string text = "digraph " + Quoted(main.name) + " {\n  rankdir=LR;\n  label=" + Quoted(main.name) +
                       ";\n  labelloc=t;\n  fontname=\"Helvetica\";\n  node [fontname=\"Helvetica\"];\n  edge [fontname=\"Helvetica\", "
                       "fontsize=9];\n";
    text += Terminals(main, drivers);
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
      if (callee >= 0 && options_.flat && depth < kMaxFlatDepth) {
        DrawInlined(callee, in, out, drivers, depth);
        continue;
      }
      if (drawn_ == options_.maxNodes) {
        ++left_;
        for (int k : out) drivers[k].clear();
        continue;
      }
      const std::string id = "s" + std::to_string(++drawn_);
      if (callee >= 0)
        body_ += "  " + id + " [shape=record, label=" + RecordLabel(shapes_[callee]) + "];\n";
      else
        body_ += "  " + id + " [" + GateAttributes(UpperName(RecordName(record)), TrimmedName(record)) + "];\n";
      for (std::size_t j = 0; j < in.size(); ++j)
        Edge(drivers[in[j]], id + (callee >= 0 ? ":i" + std::to_string(j + 1) : ""), shape.contacts[in[j] - 1]);
      for (std::size_t j = 0; j < out.size(); ++j) drivers[out[j]] = id + (callee >= 0 ? ":o" + std::to_string(j + 1) : "");
    }
  }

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
  std::size_t drawn_ = 0;
  std::size_t left_ = 0;
};


inline std::string SchematicDot(SchemeRun& run, const SchematicOptions& options) {
  const SchemeShapes shapes = ShapesOfRun(run);
  return DotWriter(shapes, run.compilation.schemeList, options).Text();
}

}  // namespace record_text
