// Verilog export: identifiers, the schemes the main scheme reaches in call
// order, and one module per scheme with a net per value a contact takes.
#include "simulation/export/verilog_export.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "compiler/compiled_schemes.h"
#include "base/cp866.h"

namespace {

// The reserved words of Verilog-2005 and SystemVerilog-2012 and Icarus
// Verilog's own, sorted: a name is kept clear of all of them, so the text
// reads the same whichever language generation a tool assumes.
constexpr std::string_view kKeywords[] = {
    "accept_on", "alias", "always", "always_comb", "always_ff", "always_latch", "and", "assert", "assign", "assume",
    "automatic", "before", "begin", "bind", "bins", "binsof", "bit", "bool", "break", "buf", "bufif0", "bufif1",
    "byte", "case", "casex", "casez", "cell", "chandle", "checker", "class", "clocking", "cmos", "config", "const",
    "constraint", "context", "continue", "cover", "covergroup", "coverpoint", "cross", "deassign", "default",
    "defparam", "design", "disable", "dist", "do", "edge", "else", "end", "endcase", "endchecker", "endclass",
    "endclocking", "endconfig", "endfunction", "endgenerate", "endgroup", "endinterface", "endmodule", "endpackage",
    "endprimitive", "endprogram", "endproperty", "endsequence", "endspecify", "endtable", "endtask", "enum",
    "event", "eventually", "expect", "export", "extends", "extern", "final", "first_match", "for", "force",
    "foreach", "forever", "fork", "forkjoin", "function", "generate", "genvar", "global", "highz0", "highz1", "if",
    "iff", "ifnone", "ignore_bins", "illegal_bins", "implements", "implies", "import", "incdir", "include",
    "initial", "inout", "input", "inside", "instance", "int", "integer", "interconnect", "interface", "intersect",
    "join", "join_any", "join_none", "large", "let", "liblist", "library", "local", "localparam", "logic",
    "longint", "macromodule", "matches", "medium", "modport", "module", "nand", "negedge", "nettype", "new",
    "nexttime", "nmos", "nor", "noshowcancelled", "not", "notif0", "notif1", "null", "or", "output", "package",
    "packed", "parameter", "pmos", "posedge", "primitive", "priority", "program", "property", "protected", "pull0",
    "pull1", "pulldown", "pullup", "pulsestyle_ondetect", "pulsestyle_onevent", "pure", "rand", "randc", "randcase",
    "randsequence", "rcmos", "real", "realtime", "ref", "reg", "reject_on", "release", "repeat", "restrict",
    "return", "rnmos", "rpmos", "rtran", "rtranif0", "rtranif1", "s_always", "s_eventually", "s_nexttime",
    "s_until", "s_until_with", "scalared", "sequence", "shortint", "shortreal", "showcancelled", "signed", "small",
    "soft", "solve", "specify", "specparam", "static", "string", "strong", "strong0", "strong1", "struct", "super",
    "supply0", "supply1", "sync_accept_on", "sync_reject_on", "table", "tagged", "task", "this", "throughout",
    "time", "timeprecision", "timeunit", "tran", "tranif0", "tranif1", "tri", "tri0", "tri1", "triand", "trior",
    "trireg", "type", "typedef", "union", "unique", "unique0", "unsigned", "until", "until_with", "untyped", "use",
    "uwire", "var", "vectored", "virtual", "void", "wait", "wait_order", "wand", "weak", "weak0", "weak1", "while",
    "wildcard", "wire", "with", "within", "wone", "wor", "xnor", "xor"};

// Latin spellings of А to Я (CP866 80h-9Fh and, small, A0h-AFh, E0h-EFh).
constexpr std::array<std::string_view, 32> kCyrillicLatin = {
    "a", "b", "v", "g", "d", "e", "zh", "z", "i", "j", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};

bool IsKeyword(std::string_view word) { return std::binary_search(std::begin(kKeywords), std::end(kKeywords), word); }

bool IsCapital(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0x80 && c <= 0x9F) || c == 0xF0; }

bool IsCyrillic(unsigned char c) { return (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1); }

// The Latin letters of a CP866 Cyrillic letter (none for the hard and the
// soft sign).
std::string_view CyrillicLatin(unsigned char c) {
  if (c >= 0x80 && c <= 0xAF) return kCyrillicLatin[(c - 0x80) % 32];
  if (c >= 0xE0 && c <= 0xEF) return kCyrillicLatin[c - 0xE0 + 16];
  return "yo";
}

bool IsIdentifierByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A capital letter is spelt in capitals beside other capitals ("ЖУК" is
// "ZHUK"), with a capital first letter otherwise ("Жук" is "Zhuk").
void AppendTransliterated(std::string& out, std::string_view name, std::size_t i) {
  auto c = static_cast<unsigned char>(name[i]);
  std::string latin(CyrillicLatin(c));
  if (latin.empty() || !IsCapital(c)) {
    out += latin;
    return;
  }
  bool capitalsAround = (i + 1 < name.size() && IsCapital(static_cast<unsigned char>(name[i + 1]))) ||
                        (i > 0 && IsCapital(static_cast<unsigned char>(name[i - 1])));
  for (std::size_t k = 0; k < latin.size(); ++k)
    if (k == 0 || capitalsAround) latin[k] = static_cast<char>(latin[k] - 'a' + 'A');
  out += latin;
}

}  // namespace

std::string VerilogIdentifier(std::string_view name) {
  std::string identifier;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (IsIdentifierByte(c))
      identifier += static_cast<char>(c);
    else if (IsCyrillic(c))
      AppendTransliterated(identifier, name, i);
    else
      identifier += '_';
  }
  if (identifier.empty() || (identifier[0] >= '0' && identifier[0] <= '9')) identifier.insert(0, "_");
  if (IsKeyword(identifier)) identifier += '_';
  return identifier;
}

std::string VerilogScope::Claim(std::string_view name) {
  std::string base = VerilogIdentifier(name);
  std::string identifier = base;
  for (int suffix = 2; !taken_.insert(identifier).second; ++suffix) identifier = base + "_" + std::to_string(suffix);
  return identifier;
}

namespace {

using Words = std::vector<std::string>;

// What a caller needs of an emitted module.
struct ModuleFace {
  std::string identifier;
  Words ports;  // inputs, then outputs
};

// The schemes reached from scheme 0, every callee before its callers; the
// walk keeps its own stack, as call chains may be long.
std::vector<std::int32_t> CallOrder(const CompiledSchemes& compiled) {
  struct Step {
    std::int32_t scheme;
    std::size_t nextStatement;
  };
  std::vector<char> seen(compiled.schemes.size(), 0);
  std::vector<std::int32_t> order;
  std::vector<Step> stack = {{0, 0}};
  seen[0] = 1;
  while (!stack.empty()) {
    Step& step = stack.back();
    const std::span<const CompiledStatement> statements = compiled.StatementsOf(compiled.schemes[step.scheme]);
    if (step.nextStatement == statements.size()) {
      order.push_back(step.scheme);
      stack.pop_back();
      continue;
    }
    const std::int32_t callee = statements[step.nextStatement++].scheme;
    if (callee != kNoScheme && !seen[callee]) {
      seen[callee] = 1;
      stack.push_back({callee, 0});
    }
  }
  return order;
}

// `head`, the items separated by ", ", then `tail`, in lines of about 100
// characters at most; a line that goes on is indented by four blanks.
std::string Wrapped(const std::string& head, const Words& items, const std::string& tail) {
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

// A gate as its primitive, which Verilog names as the language does in
// small letters, or, for a constant, its assignment.
std::string GateText(GateKind gate, const Words& in, const std::string& out) {
  if (gate == GateKind::Zero || gate == GateKind::One)
    return "  assign " + out + " = " + (gate == GateKind::One ? "1'b1" : "1'b0") + ";\n";
  std::string text = "  ";
  for (char c : GateOf(gate).name) text += static_cast<char>(c - 'A' + 'a');
  text += " (" + out;
  for (const std::string& net : in) text += ", " + net;
  return text + ");\n";
}

// One module: ports, then a net for every value a contact is given.
class ModuleWriter {
 public:
  ModuleWriter(const CompiledSchemes& compiled, const CompiledScheme& scheme, VerilogScope& modules)
      : compiled_(compiled), scheme_(scheme), writes_(scheme.ContactCount() + 1, 0),
        done_(scheme.ContactCount() + 1, 0), current_(scheme.ContactCount() + 1, "1'bx") {
    face_.identifier = modules.Claim(compiled.NameOf(scheme));
    CountWrites();
    NameContacts();
  }

  const ModuleFace& Face() const { return face_; }

  std::string Text(const std::vector<ModuleFace>& faces) {
    std::string body;
    for (const CompiledStatement& statement : compiled_.StatementsOf(scheme_)) body += Statement(statement, faces);
    return "// SCHEME " + Cp866ToUtf8(Spaced()) + "\n" + Heading() + Wires() + body + "endmodule\n";
  }

 private:
  void CountWrites() {
    for (const CompiledStatement& statement : compiled_.StatementsOf(scheme_))
      for (std::uint8_t k : compiled_.Results(statement)) ++writes_[k];
  }

  // Ports keep the contacts' names; so does a local's net of its last value.
  void NameContacts() {
    const std::uint32_t count = scheme_.ContactCount();
    const std::uint32_t ports = scheme_.inputCount + scheme_.outputCount;
    names_.push_back("");
    for (std::uint32_t k = 1; k <= count; ++k) {
      const bool port = k <= ports;
      names_.push_back(port || writes_[k] > 0 ? scope_.Claim(compiled_.ContactName(scheme_, k)) : "");
      if (port) face_.ports.push_back(names_[k]);
      if (k <= scheme_.inputCount) current_[k] = names_[k];
      if (!port && writes_[k] > 0) AddWire(names_[k]);
    }
  }

  void AddWire(const std::string& net) { wires_.push_back(net); }

  // The net of the next value of contact k: the contact's own for the last
  // value of a contact that is not an input, a new wire otherwise.
  std::string NextNet(std::uint32_t k) {
    int value = ++done_[k];
    if (k > scheme_.inputCount && value == writes_[k]) return current_[k] = names_[k];
    std::string net = scope_.Claim(names_[k] + "_" + std::to_string(value));
    AddWire(net);
    return current_[k] = net;
  }

  std::string Statement(const CompiledStatement& statement, const std::vector<ModuleFace>& faces) {
    Words in;
    for (std::uint8_t k : compiled_.Arguments(statement)) in.push_back(current_[k]);
    Words out;
    for (std::uint8_t k : compiled_.Results(statement)) out.push_back(NextNet(k));
    if (statement.scheme != kNoScheme) return Instance(faces[statement.scheme], in, out);
    return GateText(statement.gate.value(), in, out[0]);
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
      text += std::string(k < scheme_.inputCount ? "  input " : "  output ") + face_.ports[k] +
              (k + 1 < face_.ports.size() ? ",\n" : "\n");
    return text + ");\n";
  }

  std::string Wires() const { return wires_.empty() ? "" : Wrapped("  wire ", wires_, ";\n"); }

  // The header as written: "(A B) HALF (S CY)".
  std::string Spaced() const {
    return "(" + ContactList(1, scheme_.inputCount) + ") " + std::string(compiled_.NameOf(scheme_)) + " (" +
           ContactList(scheme_.inputCount + 1, scheme_.outputCount) + ")";
  }

  std::string ContactList(std::uint32_t first, std::uint32_t count) const {
    std::string list;
    for (std::uint32_t k = first; k < first + count; ++k)
      list += (k > first ? " " : "") + std::string(compiled_.ContactName(scheme_, k));
    return list;
  }

  const CompiledSchemes& compiled_;
  const CompiledScheme& scheme_;
  std::vector<int> writes_;
  std::vector<int> done_;
  std::vector<std::string> current_;  // the net a reader of contact k takes
  std::vector<std::string> names_;
  VerilogScope scope_;
  ModuleFace face_;
  Words wires_;
  int instances_ = 0;
};

}  // namespace

std::string ExportVerilog(const SchemeRun& run, const std::string& sourceName, VerilogModuleFace* mainFace) {
  const CompiledSchemes& compiled = run.compilation.compiled;
  std::vector<ModuleFace> faces(compiled.schemes.size());
  VerilogScope modules;
  std::string shownName = sourceName;  // a control character could end the comment
  std::replace_if(
      shownName.begin(), shownName.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  std::string text = "// Structural Verilog-2001 of " + shownName + ", written by quorvex --verilog.\n";
  for (std::int32_t scheme : CallOrder(compiled)) {
    ModuleWriter writer(compiled, compiled.schemes[scheme], modules);
    text += "\n" + writer.Text(faces);
    faces[scheme] = writer.Face();
    if (mainFace != nullptr && scheme == 0) {
      auto inputs = static_cast<std::ptrdiff_t>(compiled.schemes[0].inputCount);
      *mainFace = {writer.Face().identifier, Words(writer.Face().ports.begin(), writer.Face().ports.begin() + inputs),
                   Words(writer.Face().ports.begin() + inputs, writer.Face().ports.end())};
    }
  }
  return text;
}
