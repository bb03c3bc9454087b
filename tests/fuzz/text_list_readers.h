// The readers of the compiled records that the typed form replaced: the
// evaluator and the cost count as they read the record texts. The
// compile-and-run fuzz target holds the typed-form readers to their results.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <optional>

#include "compiler/string_list.h"
#include "simulation/evaluation/evaluator.h"

/// The error as the record-text evaluator keeps it: a message number and a
/// record position.
struct TextListError {
  std::uint8_t code = 0;
  std::int32_t line = 0;
  std::int32_t column = 0;
};

/// The evaluator over the record texts.
class TextListEvaluation {
 public:
  /// Inputs go in at positions 1..paramInCount, outputs come back at
  /// 1..paramOutCount; position 0 is unused.
  std::array<ContactValue, kParamPlaces + 1> paramValues{};
  int paramInCount = 0;
  int paramOutCount = 0;

  /// Record positions: line is a record index, column 0 or a contact ordinal.
  TextListError error;
  /// Set when the low-memory test answered true while the evaluator needed
  /// more room; the evaluation then stopped without an error code.
  bool outOfMemory = false;
  std::function<bool()> lowMemory;
  /// The low-memory test is also asked after every kStepsPerQuestion
  /// activation steps, so a long evaluation can be ended from outside.
  static constexpr std::uint32_t kStepsPerQuestion = 1 << 16;

  /// Indexes every header of `schemeList` from record 1 on and parses the
  /// schemes' records; the list is not consulted again afterwards.
  void BuildHeaderIndex(const StringList& schemeList);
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
  /// differ from the counts still matches but sets error 8 at record 0.
  SchemeHeaderMatch FindSchemeHeader(std::string_view name);
  /// Error 5 at `recordIndex` for every Undefined output (the last stays).
  void CheckOutputsDefined(int recordIndex);
  /// paramValues 1..(number of references in the list) := 0.
  void ClearInputParams(std::string_view referenceList);
  /// Whether an error raised on entry to a called scheme has been placed.
  bool ErrorPlaced() const { return errorPlaced_; }

 private:
  enum class CallKind : std::uint8_t { User, Zero, One, Not, And, Or };

  struct ParsedStatement {
    int record = 0;
    CallKind kind = CallKind::User;
    bool countsFit = true;  // for a built-in: its list lengths are right
    int inCount = 0;
    int outCount = 0;
    std::size_t refs = 0;  // inCount argument then outCount result numbers
    int callee = -1;       // scheme called, -1 for none by that name
    int nameKey = 0;       // recursion key of the called name
    int nameText = 0;      // the called name as written
  };
  struct ParsedScheme {
    int record = 0;
    std::string header;  // without its marker
    int inCount = 0;
    int outCount = 0;
    std::size_t outputRefs = 0;
    std::size_t firstStatement = 0;
    std::size_t statementEnd = 0;
    int slotCount = 0;  // size of the activation's value table
  };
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

  void AddScheme(const StringList& schemeList, int headerRecord);
  ParsedStatement ParseStatement(std::string_view record, int recordIndex, int& maxRef);
  std::size_t ParseReferences(std::string_view list, int count, int& maxRef);
  int InternName(std::string_view name);
  int InternKey(std::string_view name);
  int LookUpScheme(std::string_view name) const;

  bool EnterKey(int nameKey, int nameText);
  bool BeginActivation(int scheme, int nameKey, int nameText);
  bool HasRoom(std::size_t needed, std::size_t capacity);
  bool PushFrame(int scheme);
  void PopFrame();
  void RunActivations();
  bool RunBuiltins(Frame& frame, std::size_t end, ContactValue* values);
  bool ExecuteBuiltin(const ParsedStatement& statement, const std::uint8_t* refs, ContactValue* values);
  void CopyContactsToParams(const std::uint8_t* refs, int count, const ContactValue* values);
  void CopyParamsToContacts(const std::uint8_t* refs, int count, ContactValue* values) const;
  bool CallUserScheme(const ParsedStatement& statement, const ContactValue* values);
  void CompleteCall(Frame& caller);
  void FinishActivation();
  void AbandonActivation();

  std::vector<ParsedScheme> schemes_;
  std::vector<ParsedStatement> statements_;
  std::vector<std::uint8_t> refPool_;
  std::unordered_map<std::string, int> schemeByName_;  // upper-cased name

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

/// The cost count over the record texts.
std::optional<std::uint64_t> TextListGateEvaluations(const StringList& schemeList);
