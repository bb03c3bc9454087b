// The scheme evaluator: computes a scheme's outputs from its inputs over the
// typed compiled form, whose statements already name their callees and
// contact numbers; evaluation walks them with an explicit stack of
// activations, so a deep chain of calls never grows the machine stack.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/compiled_schemes.h"
#include "compiler/error_position.h"
#include "compiler/string_list.h"

/// A contact's value: 0, 1, or Undefined while nothing has driven it.
using ContactValue = std::uint8_t;
inline constexpr ContactValue Undefined = 2;

/// Places of the shared parameter vector (positions 1 to 90).
inline constexpr int kParamPlaces = 90;

/// What FindSchemeHeader found: the header without its marker and its index.
struct SchemeHeaderMatch {
  bool found = false;
  std::string header;
  int recordIndex = 0;
};

/// One evaluation context: the parameter vector and counts, the header
/// index over a scheme list, the chain of active schemes and the error.
class Evaluation {
 public:
  /// Inputs go in at positions 1..paramInCount, outputs come back at
  /// 1..paramOutCount; position 0 is unused.
  std::array<ContactValue, kParamPlaces + 1> paramValues{};
  int paramInCount = 0;
  int paramOutCount = 0;

  /// The first error, at a record of the ordered list.
  OrderedRecordError error;
  /// Set when the low-memory test answered true while the evaluator needed
  /// more room; the evaluation then stopped without an error code.
  bool outOfMemory = false;
  std::function<bool()> lowMemory;
  /// The low-memory test is also asked after every kStepsPerQuestion
  /// activation steps, so a long evaluation can be ended from outside.
  static constexpr std::uint32_t kStepsPerQuestion = 1 << 16;

  /// Indexes every scheme of `compiled`, which must stay as it is until
  /// FreeHeaderIndex or the next BuildHeaderIndex.
  void BuildHeaderIndex(const CompiledSchemes& compiled);
  void FreeHeaderIndex();
  /// Starts an empty chain of active schemes.
  void CreateActiveSchemes();
  /// The chain of active schemes, outermost first, names as called.
  StringList ActiveSchemes() const;

  /// Evaluates the named scheme on paramValues 1..paramInCount.
  void EvaluateScheme(std::string_view name);
  /// True when the scheme is already active; otherwise pushes it.
  bool EnterScheme(std::string_view name);
  /// The first indexed header bearing `name`; a header whose list lengths
  /// differ from the counts still matches but sets "Incorrect number of
  /// parameters" at record 0.
  SchemeHeaderMatch FindSchemeHeader(std::string_view name);
  /// "Value of contact is not defined" at `recordIndex` for every Undefined
  /// output (the last stays).
  void CheckOutputsDefined(int recordIndex);
  /// paramValues 1..(number of references in the list) := 0.
  void ClearInputParams(std::string_view referenceList);
  /// Whether an error raised on entry to a called scheme has been placed.
  bool ErrorPlaced() const { return errorPlaced_; }

 private:
  struct Frame {
    int scheme = 0;
    std::size_t current = 0;  // statement being executed
    std::size_t base = 0;     // offset of the value table in values_
  };
  // The name of the last outermost evaluation, resolved; a run loop
  // evaluates the same scheme again and again.
  struct EntryName {
    std::string name;
    int scheme = -1;
    int nameKey = 0;
    int nameText = 0;
    bool valid = false;
  };
  struct ActiveEntry {
    int nameKey = 0;
    int nameText = 0;
  };

  int InternName(std::string_view name);
  int InternKey(std::string_view name);

  bool EnterKey(int nameKey, int nameText);
  bool BeginActivation(int scheme, int nameKey, int nameText);
  bool HasRoom(std::size_t needed, std::size_t capacity);
  bool PushFrame(int scheme);
  void PopFrame();
  void RunActivations();
  bool RunBuiltins(Frame& frame, std::size_t end, ContactValue* values);
  bool ExecuteBuiltin(const CompiledStatement& statement, ContactValue* values);
  void CopyContactsToParams(const std::uint8_t* refs, int count, const ContactValue* values);
  void CopyParamsToContacts(const std::uint8_t* refs, int count, ContactValue* values) const;
  bool CallUserScheme(std::size_t statement, const ContactValue* values);
  void CompleteCall(Frame& caller);
  void FinishActivation();
  void AbandonActivation();

  const CompiledSchemes* compiled_ = nullptr;
  std::vector<int> calledNameKey_;   // by statement: recursion key of a user call
  std::vector<int> calledNameText_;  // by statement: the called name as written

  std::vector<std::string> names_;
  std::unordered_map<std::string, int> nameIds_;
  std::unordered_map<std::string, int> keyIds_;  // trimmed, upper-cased name
  std::vector<char> keyActive_;
  std::vector<ActiveEntry> activeSchemes_;

  EntryName entry_;
  std::vector<Frame> frames_;
  std::vector<ContactValue> values_;
  std::size_t valuesTop_ = 0;
  std::uint32_t stepsToQuestion_ = kStepsPerQuestion;
  bool errorPlaced_ = false;
};
