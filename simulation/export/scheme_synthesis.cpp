// Synthesis writes statements through a small emitter that names the
// contacts it needs (clear of the names already in the scheme, in any
// letter case) and wraps long groups onto further lines.
#include "simulation/export/scheme_synthesis.h"

#include <map>
#include <set>

#include "compiler/builtin_gates.h"
#include "compiler/text_helpers.h"

namespace {

using Names = std::vector<std::string>;

// A soft limit: it is tested before a further name is added, while closing parentheses and the
// called scheme's name are added without a test.
constexpr std::size_t kLineWidth = 100;
// Inputs, outputs and locals together. A flat scheme with exactly 90 is kept; one with 91 is
// replaced by the tree form.
constexpr std::size_t kMaxContacts = 90;

// The contacts of one scheme being written.
class NameScope {
 public:
  // The language's own words are reserved from the start. Entries are stored in upper case, so
  // each lookup must convert its name first.
  NameScope() : taken_{"END", "SCHEME", "LOCAL"} {}
  /// Takes `name` as it is (a header name).
  void Take(const std::string& name) { taken_.insert(UpCaseText(name)); }
  /// `base`, or `base` with the first free number, taken.
  std::string Claim(const std::string& base) {
    std::string name = base;
    // Numbering starts at 1: if P and p1 are taken, the base P yields P2.
    for (int k = 1; taken_.count(UpCaseText(name)) != 0; ++k) name = base + std::to_string(k);
    taken_.insert(UpCaseText(name));
    return name;
  }

 private:
  std::set<std::string> taken_;
};

// "(A B)" with the names of the group; long groups break between names.
void AppendGroup(std::string& line, std::string& text, const Names& names) {
  // `line` is the line still open and `text` receives the finished ones. On return the end of the
  // group is still in `line`, so the caller has to append it.
  line += "(";
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0 && line.size() + names[k].size() > kLineWidth) {
      text += line + "\r\n";
      line = "    ";
    } else if (k > 0) {
      line += " ";
    }
    line += names[k];
  }
  line += ")";
}

// One scheme's text: header, locals, statements.
class SchemeText {
 public:
  SchemeText(std::string name, Names inputs, Names outputs)
      : name_(std::move(name)), inputs_(std::move(inputs)), outputs_(std::move(outputs)) {
    // Header names are entered before any local is claimed. With inputs A and A_N, the complement
    // of A is therefore named A_N1.
    for (const std::string& n : inputs_) scope_.Take(n);
    for (const std::string& n : outputs_) scope_.Take(n);
  }

  // The name is returned as a copy, since a later local may make the vector move its strings.
  std::string Local(const std::string& base) { return locals_.emplace_back(scope_.Claim(base)); }

  // Statements stand in the text in the order of these calls, so a signal's gate must be written
  // before a statement that reads it.
  void Statement(const Names& arguments, const std::string& called, const Names& results) {
    std::string line = "  ";
    AppendGroup(line, body_, arguments);
    line += " " + called + " ";
    AppendGroup(line, body_, results);
    body_ += line + "\r\n";
  }
  void Gate(const Names& arguments, GateKind gate, const Names& results) {
    Statement(arguments, std::string(GateOf(gate).name), results);
  }

  std::size_t Contacts() const { return inputs_.size() + outputs_.size() + locals_.size(); }

  // The header comes last in time though first in the text: the locals are known once all
  // statements are written, which is why those are gathered in body_.
  std::string Text() const {
    std::string text;
    std::string line = "SCHEME ";
    AppendGroup(line, text, inputs_);
    line += " " + name_ + " ";
    AppendGroup(line, text, outputs_);
    if (!locals_.empty()) {
      text += line + " : LOCAL\r\n";
      line = "   ";
      for (const std::string& local : locals_) {
        if (line.size() + local.size() > kLineWidth) {
          text += line + "\r\n";
          line = "   ";
        }
        line += " " + local;
      }
    }
    return text + line + "\r\n" + body_ + "END\r\n";
  }

 private:
  std::string name_;
  Names inputs_;
  Names outputs_;
  Names locals_;
  NameScope scope_;
  std::string body_;
};

// `input` counts from 0 in header order; `plain` is false for a complemented input.
struct Literal {
  int input;
  bool plain;
};

// With three variables, care 101 and value 100 give input 0 plain and input 2 complemented; input
// 1 is skipped.
std::vector<Literal> LiteralsOf(const Cube& cube, int variables) {
  std::vector<Literal> literals;
  for (int k = 0; k < variables; ++k) {
    const int bit = variables - 1 - k;
    if ((cube.care >> bit) & 1) literals.push_back({k, ((cube.value >> bit) & 1) != 0});
  }
  return literals;
}

// A cover that is constantly 1 is recognized by its first cube alone. The test for an empty cover
// has to come first, as it guards the access to cubes[0].
bool IsConstant(const MinimalCover& cover) { return cover.cubes.empty() || cover.cubes[0].care == 0; }

// Gates over the inputs of one scheme: complements and products made once.
class GateBuilder {
 public:
  // Both arguments are kept by reference and must outlive the builder.
  GateBuilder(SchemeText& scheme, const Names& inputs) : scheme_(scheme), inputs_(inputs) {}

  std::string LiteralSignal(const Literal& literal) {
    if (literal.plain) return inputs_[literal.input];
    // The map gains an empty name on first use, which is filled at once, so each complemented
    // input costs one NOT gate and one local per scheme.
    auto [place, added] = complements_.try_emplace(literal.input);
    if (added) {
      place->second = scheme_.Local(inputs_[literal.input] + "_N");
      scheme_.Gate({inputs_[literal.input]}, GateKind::Not, {place->second});
    }
    return place->second;
  }

  /// The AND chain of the literals; its last gate writes `target` when one
  /// is given. Chains that begin alike share their gates.
  std::string Product(const std::vector<Literal>& literals, const std::string& target) {
    // Needs at least one literal. With exactly one no gate is made and `target` is not written, so
    // callers that give a target handle that case themselves. For A B C and then A B D, the first
    // call makes P = A B and P1 = P C; the second finds A B and adds just P2 = P D.
    std::string signal = LiteralSignal(literals[0]);
    std::vector<std::pair<int, bool>> prefix{{literals[0].input, literals[0].plain}};
    for (std::size_t k = 1; k < literals.size(); ++k) {
      prefix.emplace_back(literals[k].input, literals[k].plain);
      const bool last = k + 1 == literals.size();
      auto found = prefixes_.find(prefix);
      // A known prefix is reused except at the last literal with a target: that gate must be
      // written even if its value exists, or the target would stay undriven.
      if (found != prefixes_.end() && !(last && !target.empty())) {
        signal = found->second;
        continue;
      }
      const std::string next = last && !target.empty() ? target : scheme_.Local("P");
      // LiteralSignal may itself write a NOT gate. As an argument it is evaluated before Gate
      // runs, so the NOT precedes the AND that reads it.
      scheme_.Gate({signal, LiteralSignal(literals[k])}, GateKind::And, {next});
      signal = next;
      // An existing entry is kept. A new one may name the target, so later products can read their
      // prefix from an output contact.
      prefixes_.emplace(prefix, next);
    }
    return signal;
  }

  /// `signal` copied onto `target`: an AND with itself.
  void Drive(const std::string& signal, const std::string& target) {
    // An output is a contact of its own, so even a signal that already exists needs a gate to
    // reach it.
    scheme_.Gate({signal, signal}, GateKind::And, {target});
  }

  /// The OR chain of the terms onto `target`.
  void Sum(const Names& terms, const std::string& target) {
    // Expects at least one term. Three terms T, T1 and T2 give S = T OR T1 and then target = S OR
    // T2: one gate fewer than terms, and the last one writes the target.
    if (terms.size() == 1) return Drive(terms[0], target);
    std::string signal = terms[0];
    for (std::size_t k = 1; k < terms.size(); ++k) {
      const std::string next = k + 1 == terms.size() ? target : scheme_.Local("S");
      scheme_.Gate({signal, terms[k]}, GateKind::Or, {next});
      signal = next;
    }
  }

 private:
  SchemeText& scheme_;
  const Names& inputs_;
  std::map<int, std::string> complements_;
  std::map<std::vector<std::pair<int, bool>>, std::string> prefixes_;
};

void WriteConstant(SchemeText& scheme, const MinimalCover& cover, const std::string& output) {
  // Valid only for a cover that passed IsConstant, since every cover with cubes is written as 1.
  scheme.Gate({}, cover.cubes.empty() ? GateKind::Zero : GateKind::One, {output});
}

// The whole circuit in one scheme: each product once, shared by the
// outputs that use it; an output of one product of its own is written by
// that product's last gate.
class FlatWriter {
 public:
  // The uses are counted over all outputs before anything is written, because WriteOutput must
  // know whether a later output shares the product.
  explicit FlatWriter(const SynthesisInput& input)
      : input_(input), scheme_(input.schemeName, input.inputs, input.outputs), gates_(scheme_, input.inputs) {
    for (const MinimalCover& cover : input.covers)
      for (const Cube& cube : cover.cubes) ++uses_[Key(cube)];
  }

  SchemeText Scheme() {
    for (std::size_t o = 0; o < input_.outputs.size(); ++o) WriteOutput(input_.covers[o], input_.outputs[o]);
    // Moves the text out of the member that gates_ still refers to, so this can be called once per
    // writer.
    return std::move(scheme_);
  }

 private:
  using CubeKey = std::pair<std::uint32_t, std::uint32_t>;
  static CubeKey Key(const Cube& cube) { return {cube.care, cube.value}; }

  void WriteOutput(const MinimalCover& cover, const std::string& output) {
    if (IsConstant(cover)) return WriteConstant(scheme_, cover, output);
    // A lone product shared with another output takes the path below instead: it gets a local, and
    // Sum copies that onto the output.
    if (cover.cubes.size() == 1 && uses_[Key(cover.cubes[0])] == 1) return WriteOwnProduct(cover.cubes[0], output);
    Names terms;
    for (const Cube& cube : cover.cubes) terms.push_back(ProductSignal(cube));
    gates_.Sum(terms, output);
  }

  void WriteOwnProduct(const Cube& cube, const std::string& output) {
    const std::vector<Literal> literals = LiteralsOf(cube, static_cast<int>(input_.inputs.size()));
    // Product would leave the output unwritten for a single literal, so a plain one is copied and
    // a complemented one gets a NOT directly onto the output, without a local.
    if (literals.size() > 1) gates_.Product(literals, output);
    else if (literals[0].plain) gates_.Drive(input_.inputs[literals[0].input], output);
    else scheme_.Gate({input_.inputs[literals[0].input]}, GateKind::Not, {output});
  }

  std::string ProductSignal(const Cube& cube) {
    const std::vector<Literal> literals = LiteralsOf(cube, static_cast<int>(input_.inputs.size()));
    // A single literal is an input or its complement, which LiteralSignal already shares.
    if (literals.size() == 1) return gates_.LiteralSignal(literals[0]);
    auto [place, added] = products_.try_emplace(Key(cube));
    // The empty target lets Product choose a local, which later outputs then find in products_.
    if (added) place->second = gates_.Product(literals, "");
    return place->second;
  }

  const SynthesisInput& input_;
  SchemeText scheme_;
  // Holds a reference to scheme_, so it must stay declared after it.
  GateBuilder gates_;
  std::map<CubeKey, int> uses_;
  std::map<CubeKey, std::string> products_;
};

// The larger form: product schemes, OR-tree schemes, a main scheme of calls.
class TreeWriter {
 public:
  explicit TreeWriter(const SynthesisInput& input)
      : input_(input), variables_(static_cast<int>(input.inputs.size())) {}

  std::string Text() {
    SchemeText main(input_.schemeName, input_.inputs, input_.outputs);
    // All outputs are written before the text is joined, since this is what fills helpers_.
    for (std::size_t o = 0; o < input_.outputs.size(); ++o) WriteOutput(main, o);
    std::string text = main.Text();
    for (const std::string& helper : helpers_) text += "\r\n" + helper;
    return text;
  }

 private:
  // A term of an OR: a literal, or a call with the inputs it passes.
  struct Term {
    std::vector<Literal> literal;  // one literal, or none for a call
    Names arguments;
    std::string called;
  };

  std::string HelperName(const std::string& kind) {
    // One counter serves both kinds, so numbers do not repeat: X_P1, X_P2, X_S3.
    return FirstWordOf(input_.schemeName) + "_" + kind + std::to_string(++helperCount_);
  }

  static std::string FirstWordOf(const std::string& name) {
    std::string rest = TrimBlanks(name);
    return TrimBlanks(FirstWord(rest));
  }

  Term ProductTerm(const Cube& cube) {
    const std::vector<Literal> literals = LiteralsOf(cube, variables_);
    if (literals.size() == 1) return {literals, {}, ""};
    // Equal cubes of different outputs share one product scheme; the arguments are listed anew for
    // each term.
    auto [place, added] = productSchemes_.try_emplace({cube.care, cube.value});
    Names arguments;
    for (const Literal& literal : literals) arguments.push_back(input_.inputs[literal.input]);
    if (added) place->second = WriteProductScheme(literals, arguments);
    return {{}, arguments, place->second};
  }

  std::string WriteProductScheme(const std::vector<Literal>& literals, const Names& arguments) {
    const std::string name = HelperName("P");
    std::vector<Literal> own = literals;
    // The product scheme has just the inputs its literals use, so they are renumbered: literals on
    // inputs 2 and 5 become literals on its inputs 0 and 1, with their complements kept.
    for (std::size_t k = 0; k < own.size(); ++k) own[k].input = static_cast<int>(k);
    // SchemeText takes header names as they are, so a clash must be avoided here: with an input
    // called y the result is named Y1.
    NameScope outputs;
    for (const std::string& argument : arguments) outputs.Take(argument);
    const std::string result = outputs.Claim("Y");
    SchemeText scheme(name, arguments, {result});
    GateBuilder gates(scheme, arguments);
    gates.Product(own, result);
    helpers_.push_back(scheme.Text());
    return name;
  }

  // The signal of `term` in `scheme`: a literal's, or a call's result.
  std::string TermSignal(SchemeText& scheme, GateBuilder& gates, const Term& term) {
    if (!term.literal.empty()) return gates.LiteralSignal(term.literal[0]);
    const std::string signal = scheme.Local("T");
    scheme.Statement(term.arguments, term.called, {signal});
    return signal;
  }

  // A scheme over all inputs whose output is the OR of the terms.
  Term SumScheme(const std::vector<Term>& terms) {
    // Every sum scheme receives all inputs under their original names, so the argument names
    // stored in a term are valid inside it and in the main scheme alike.
    const std::string name = HelperName("S");
    NameScope outputs;
    for (const std::string& in : input_.inputs) outputs.Take(in);
    const std::string result = outputs.Claim("Y");
    SchemeText scheme(name, input_.inputs, {result});
    GateBuilder gates(scheme, input_.inputs);
    Names signals;
    for (const Term& term : terms) signals.push_back(TermSignal(scheme, gates, term));
    gates.Sum(signals, result);
    helpers_.push_back(scheme.Text());
    // The finished scheme is itself a term, which lets the next level add it up just like a
    // product.
    return {{}, input_.inputs, name};
  }

  void WriteOutput(SchemeText& main, std::size_t o) {
    const MinimalCover& cover = input_.covers[o];
    const std::string& output = input_.outputs[o];
    if (IsConstant(cover)) return WriteConstant(main, cover, output);
    std::vector<Term> terms;
    for (const Cube& cube : cover.cubes) terms.push_back(ProductTerm(cube));
    // Each pass puts groups of kSumFanIn terms into sum schemes until one term is left. With a
    // fan-in of 4, ten terms become three schemes and then one. A last group of one term is still
    // wrapped, by a copying gate. The fan-in must be at least 2, or the number of terms would not
    // shrink.
    while (terms.size() > 1) {
      std::vector<Term> level;
      for (std::size_t k = 0; k < terms.size(); k += kSumFanIn)
        level.push_back(SumScheme(std::vector<Term>(terms.begin() + k,
                                                    terms.begin() + std::min(terms.size(), k + kSumFanIn))));
      terms = std::move(level);
    }
    // The main scheme drives each output with one gate or one call and declares no locals, so its
    // contacts stay at inputs plus outputs however large the covers are.
    const Term& top = terms[0];
    if (!top.literal.empty()) {
      const std::string& in = input_.inputs[top.literal[0].input];
      main.Gate(top.literal[0].plain ? Names{in, in} : Names{in}, top.literal[0].plain ? GateKind::And : GateKind::Not, {output});
    } else {
      main.Statement(top.arguments, top.called, {output});
    }
  }

  const SynthesisInput& input_;
  int variables_;
  int helperCount_ = 0;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> productSchemes_;
  Names helpers_;
};

// Comment text: printable ASCII only, no braces.
std::string CommentSafe(const std::string& text) {
  // The text goes between braces in the source, where a closing brace would end the comment early.
  // Each unsuitable byte becomes one question mark.
  std::string safe;
  for (char c : text) safe += (c >= 0x20 && c < 0x7F && c != '{' && c != '}') ? c : '?';
  return safe;
}

}  // namespace

bool SynthesizeScheme(const SynthesisInput& input, std::string& source, std::string& problem) {
  // A product used by several outputs is counted once for each. When the limit is exceeded,
  // `source` is left as it was and `problem` says why.
  std::size_t products = 0;
  for (const MinimalCover& cover : input.covers) products += cover.cubes.size();
  if (products > kMaxSynthesizedProducts) {
    problem = "too large to synthesize: " + std::to_string(products) + " products (at most " +
              std::to_string(kMaxSynthesizedProducts) + ")";
    return false;
  }
  // One cover that is not exact is enough to label the whole result heuristic.
  bool exact = true;
  for (const MinimalCover& cover : input.covers) exact = exact && cover.exact;
  source = "{ " + CommentSafe(input.origin) + " as " + (exact ? "minimal" : "heuristic") +
           " sums of products, written by quorvex --synthesize }\r\n";
  // The flat form is written first in every case, because its number of contacts is known only
  // afterwards; if there are too many, its text is dropped.
  const SchemeText flat = FlatWriter(input).Scheme();
  source += flat.Contacts() <= kMaxContacts ? flat.Text() : TreeWriter(input).Text();
  return true;
}
