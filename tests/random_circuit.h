// Seeded random scheme sources for the tests that hold two ways of
// reading a circuit to the same result.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// Random schemes S0..Sn-1, S0 the main one; Si calls only later schemes,
// so nothing recurses. Statements read driven contacts, may drive a contact
// twice or overwrite an input, and are shuffled at times so that ordering
// has work to do; sources that do not compile are skipped by the caller.
class RandomCircuit {
 public:
  explicit RandomCircuit(unsigned seed) : random_(seed) {}

  std::string Source() {
    int schemes = Pick(1, 4);
    for (int s = 0; s < schemes; ++s) shapes_.push_back({Pick(1, s == 0 ? 10 : 5), Pick(1, 4), Pick(0, 6)});
    std::string text;
    for (int s = 0; s < schemes; ++s) text += Scheme(s);
    return text;
  }

 private:
  struct Shape {
    int inputs;
    int outputs;
    int locals;
  };

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  static std::string List(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
  }

  std::string Scheme(int s) {
    const Shape& shape = shapes_[s];
    std::vector<std::string> inputs, outputs, locals;
    for (int k = 0; k < shape.inputs; ++k) inputs.push_back("I" + std::to_string(k));
    for (int k = 0; k < shape.outputs; ++k) outputs.push_back("o" + std::to_string(k));
    for (int k = 0; k < shape.locals; ++k) locals.push_back("L" + std::to_string(k));
    std::vector<std::string> driven = inputs;
    std::vector<std::string> targets = outputs;
    targets.insert(targets.end(), locals.begin(), locals.end());
    auto target = [&] {
      const std::string& name = Pick(0, 19) == 0 ? inputs[Pick(0, shape.inputs - 1)] : targets[Pick(0, static_cast<int>(targets.size()) - 1)];
      driven.push_back(name);
      return name;
    };
    auto source = [&] { return driven[Pick(0, static_cast<int>(driven.size()) - 1)]; };
    std::vector<std::string> statements;
    int count = Pick(1, 12);
    for (int i = 0; i < count; ++i) statements.push_back(Statement(s, source, target));
    for (const std::string& output : outputs)
      statements.push_back("(" + source() + " " + source() + ") " + (Pick(0, 1) ? "AND" : "or") + " (" + output + ")");
    if (Pick(0, 2) == 0) std::shuffle(statements.begin(), statements.end(), random_);
    std::string text = "SCHEME (" + List(inputs) + ") S" + std::to_string(s) + " (" + List(outputs) + ")\r\n";
    if (!locals.empty()) text += "  : LOCAL " + List(locals) + "\r\n";
    for (const std::string& statement : statements) text += "  " + statement + "\r\n";
    return text + "END\r\n";
  }

  template <typename Source, typename Target>
  std::string Statement(int s, Source& source, Target& target) {
    int kind = Pick(0, 9);
    int schemes = static_cast<int>(shapes_.size());
    if (kind >= 7 && s + 1 < schemes) {
      int callee = Pick(s + 1, schemes - 1);
      std::vector<std::string> arguments, results;
      for (int k = 0; k < shapes_[callee].inputs; ++k) arguments.push_back(source());
      for (int k = 0; k < shapes_[callee].outputs; ++k) results.push_back(target());
      return "(" + List(arguments) + ") s" + std::to_string(callee) + " (" + List(results) + ")";
    }
    if (kind == 0) return std::string("() ") + (Pick(0, 1) ? "ZERO" : "One") + " (" + target() + ")";
    if (kind <= 2) return "(" + source() + ") NOT (" + target() + ")";
    std::string arguments = source() + " " + source();
    return "(" + arguments + ") " + (kind <= 4 ? "AND" : "OR") + " (" + target() + ")";
  }

  std::mt19937 random_;
  std::vector<Shape> shapes_;
};
