// The evaluation plan of a proved main scheme: its statements turned once
// into AND gates over literals (a slot and an inversion bit) and evaluated
// 64 input vectors at a time, one 64-bit word per slot.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <vector>

#include "compiler/string_list.h"
#include "simulation/evaluator.h"

/// One word of 64 values: bit j belongs to input vector j.
using PlanWord = std::uint64_t;

class EvaluationPlan {
 public:
  /// Flattened gates beyond this many keep their calls (frames per call).
  static constexpr std::size_t kDefaultFlatLimit = std::size_t{1} << 23;

  /// Built from a list whose main scheme (record 1) has been evaluated once
  /// without error; every later evaluation then succeeds with the same
  /// outputs as the evaluator's.
  explicit EvaluationPlan(const StringList& schemeList, std::size_t flatLimit = kDefaultFlatLimit);

  int Inputs() const { return inputs_; }
  int Outputs() const { return outputs_; }
  /// True when every call was inlined into one list of gates.
  bool Flat() const { return flat_; }
  /// AND gates of the flat list, or of all reached schemes' bodies.
  std::size_t GateCount() const;
  /// Built-in statements that one evaluation of the main scheme runs, the
  /// called schemes' counted in full (saturating): the evaluator's work.
  std::size_t BuiltinsPerEvaluation() const { return builtinsPerEvaluation_; }

  /// inputs[k] holds input k (from 0) of 64 vectors; outputs[k] gets output k.
  void Evaluate(const PlanWord* inputs, PlanWord* outputs);
  /// One vector in the parameter vector's places: inputs from 1..Inputs(),
  /// outputs to 1..Outputs(), where an evaluation of the main scheme leaves them.
  void EvaluateParams(std::array<ContactValue, kParamPlaces + 1>& params);

 private:
  // A literal is slot * 2 + inversion; slot 0 is the constant 0, so the
  // literal 0 is false and 1 is true.
  using Literal = std::uint32_t;
  struct Gate {
    Literal a;
    Literal b;
  };
  struct Call {
    int callee = 0;
    std::size_t arguments = 0;  // callee's input count literals in argumentPool_
  };
  // One reached scheme: its slots are the constant, its inputs, then one
  // per gate and per result of a call, in statement order.
  struct Body {
    int inputs = 0;
    std::vector<Gate> gates;  // a gate with a == kCallMark stands for calls_[b]
    std::vector<Literal> outputs;
    std::size_t slotCount = 0;
    std::size_t flatGates = 0;  // gates of the body with its calls inlined
    std::size_t builtins = 0;   // built-in statements of the body
    std::size_t flatBuiltins = 0;
  };
  struct Frame {
    int body = 0;
    std::size_t gate = 0;
    std::size_t slot = 0;  // next slot to be written
    std::size_t base = 0;  // the frame's first slot in the stack
  };
  static constexpr Literal kCallMark = ~Literal{0};
  struct WordDomain;
  struct InliningDomain;

  void ParseSchemes(const StringList& schemeList);
  void CompileBodies();
  void CompileBody(int body);
  bool CountFlatGates(std::size_t limit);
  void Flatten();
  void KeepLiveGates();
  template <typename Domain>
  void RunFrames(Domain& domain, std::vector<typename Domain::Value>& stack) const;

  // A scheme's records taken apart: the called scheme (or built-in) of
  // every statement and its contact numbers, arguments then results.
  enum class Kind : std::uint8_t { User, Zero, One, Not, And, Or };
  struct Statement {
    Kind kind = Kind::User;
    int callee = -1;
    std::size_t refs = 0;  // into refPool_
    int inCount = 0;
    int outCount = 0;
  };
  struct SchemeText {
    int inputs = 0;
    std::size_t outputRefs = 0;
    int outCount = 0;
    std::size_t firstStatement = 0;
    std::size_t statementEnd = 0;
    int contacts = 0;  // highest contact number used
  };
  std::vector<SchemeText> texts_;
  std::vector<Statement> statements_;
  std::vector<std::uint8_t> refPool_;
  std::vector<int> bodyOfScheme_;
  std::vector<int> reachedOrder_;  // reached schemes, callees before callers
  std::vector<Body> bodies_;
  std::vector<Call> calls_;
  std::vector<Literal> argumentPool_;

  int inputs_ = 0;
  int outputs_ = 0;
  std::size_t builtinsPerEvaluation_ = 0;
  bool flat_ = false;
  std::vector<Gate> flatGates_;  // gate i writes slot 1 + inputs_ + i
  std::vector<Literal> outputLiterals_;
  std::vector<PlanWord> words_;
};
