// Builds one body of a plan, statement by statement: AND gates with
// constants and repeats folded, calls either copied in from the callee's
// finished body or kept, and at the end the gates no output needs dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "simulation/plan/plan_program.h"

/// Where calls are copied into their callers.
struct PlanLimits {
  /// A callee body of at most this many gates and calls is copied into the
  /// calling body, as long as that stays within `bodyOps`.
  std::size_t inlineOps = std::size_t{1} << 13;
  std::size_t bodyOps = std::size_t{1} << 16;

  /// Every call copied: one flat list of gates.
  static PlanLimits Flat() { return {SIZE_MAX, SIZE_MAX}; }
  /// Every call of a body with gates or calls kept.
  static PlanLimits Calls() { return {0, 0}; }
};

class PlanBodyBuilder {
 public:
  /// `done` holds the finished bodies that calls may name.
  PlanBodyBuilder(const PlanBodies& done, PlanLimits limits, std::uint32_t inputs);

  static PlanLiteral Input(std::uint32_t k) { return (k + 1) << 1; }
  PlanLiteral And(PlanLiteral a, PlanLiteral b);
  /// `results` gets the callee's outputs as literals of this body.
  void Call(std::uint32_t callee, const PlanLiteral* args, PlanLiteral* results);
  /// The finished body in single assignment: what no output needs is gone.
  PlanBody Finish(const std::vector<PlanLiteral>& outputs);

 private:
  bool Copies(const PlanBody& callee) const;
  void CopyIn(const PlanBody& callee, const PlanLiteral* args, PlanLiteral* results);
  void KeepCall(std::uint32_t callee, const PlanLiteral* args, PlanLiteral* results);
  std::vector<char> LiveSlots() const;

  const PlanBodies& done_;
  PlanLimits limits_;
  PlanBody body_;
};

/// The body with slots reused once their last reader has run, and its
/// stack need from the callees' (already in `done`).
PlanBody ReuseSlots(const PlanBody& body, const PlanBodies& done);
