// The scheme parser: a state machine that reads the source line by line and
// keeps its place in the grammar across line ends, so any construct may be
// split at a blank or around a parenthesis. Keywords match in any case.
#include "compiler/scheme_parser.h"

#include <string>
#include <string_view>

#include "compiler/text_helpers.h"

namespace {

enum class State {
  BetweenSchemes,
  BeforeInputs,
  InInputs,
  BeforeHeaderName,
  InOutputs,
  AfterHeader,      // output group closed; ":" or the first "(" may follow
  AfterColon,       // ":" taken on this line; "LOCAL" must follow on it
  InLocals,
  BeforeArguments,  // a statement is complete; "(" or "END" may follow
  InArguments,
  BeforeCalledName,
  InResults,
};

class SchemeParser {
 public:
  explicit SchemeParser(Compilation& compilation) : compilation_(compilation) {}

  void Run() {
    const auto& lines = compilation_.sourceLines.Entries();
    for (std::size_t i = 0; i < lines.size() && !Failed(); ++i) ParseLine(i, lines[i]);
    if (!Failed() && state_ != State::BetweenSchemes)
      compilation_.Fail(ErrorMessage::ExpectedEnd, SourcePosition{static_cast<std::int32_t>(lines.size() + 1), 1});
  }

 private:
  bool Failed() const { return compilation_.Failed(); }

  void ParseLine(std::size_t index, std::string_view line) {
    text_ = StripTrailingBlanks(UpCaseText(line));
    lineNumber_ = static_cast<std::int32_t>(index + 1);
    consumed_ = 0;
    CheckEndAtLineStart();
    while (!Failed() && TokenAt() < text_.size()) Step();
    if (state_ == State::AfterColon) state_ = State::AfterHeader;
  }

  // Each state's token and the state it leads to.
  void Step() {
    switch (state_) {
      case State::BetweenSchemes:   TakeScheme(State::BeforeInputs); break;
      case State::BeforeInputs:     TakeOpening(State::InInputs); break;
      case State::InInputs:         TakeGroup(State::BeforeHeaderName); break;
      case State::BeforeHeaderName: TakeName(State::InOutputs); break;
      case State::InOutputs:        TakeGroup(State::AfterHeader); break;
      case State::AfterHeader:      TakeHeaderEnd(); break;  // ":" -> AfterColon, "(" -> InArguments
      case State::AfterColon:       TakeLocal(State::InLocals); break;
      case State::InLocals:         TakeLocalNames(State::InArguments); break;
      case State::BeforeArguments:  TakeStatementOrEnd(); break;  // "(" -> InArguments, END -> BetweenSchemes
      case State::InArguments:      TakeGroup(State::BeforeCalledName); break;
      case State::BeforeCalledName: TakeName(State::InResults); break;
      case State::InResults:        TakeGroup(State::BeforeArguments); break;
    }
  }

  // "SCHEME", followed by "(", a blank or the line end.
  void TakeScheme(State next) {
    std::size_t at = TokenAt();
    if (!KeywordAt(at, "SCHEME", true)) return Fail(ErrorMessage::ExpectedScheme, at + 1);
    consumed_ = at + 6;
    colonSeen_ = false;
    nameSeen_ = false;
    state_ = next;
  }

  void TakeOpening(State next) {
    std::size_t at = TokenAt();
    if (text_[at] != '(') return Fail(ErrorMessage::ExpectedOpenParen, at + 1);
    consumed_ = at + 1;
    state_ = next;
  }

  // The rest of a group up to its ")", which may stand on a later line.
  void TakeGroup(State next) {
    std::size_t close = text_.find(')', consumed_);
    if (close == std::string::npos) {
      consumed_ = text_.size();
      return;
    }
    consumed_ = close + 1;
    state_ = next;
  }

  // A name, possibly spread over lines, ended by the "(" of the next group.
  void TakeName(State next) {
    std::size_t at = TokenAt();
    if (text_[at] == '(') {
      if (!nameSeen_) return Fail(ErrorMessage::ExpectedName, at + 1);
      consumed_ = at + 1;
      nameSeen_ = false;
      state_ = next;
      return;
    }
    std::size_t open = text_.find('(', at);
    consumed_ = open == std::string::npos ? text_.size() : open;
    nameSeen_ = true;
  }

  void TakeHeaderEnd() {
    std::size_t at = TokenAt();
    if (KeywordAt(at, "END", false)) return Fail(ErrorMessage::ExpectedOpenParen, GapColumn());
    if (text_[at] == '(') {
      consumed_ = at + 1;
      state_ = State::InArguments;
    } else if (text_[at] == ':') {
      consumed_ = text_.find_first_not_of(' ', at + 1);
      if (consumed_ == std::string::npos) consumed_ = text_.size();
      colonSeen_ = true;
      state_ = State::AfterColon;
    } else if (colonSeen_) {
      TakeLocal(State::InLocals);
    } else {
      Fail(ErrorMessage::ExpectedColon, GapColumn());
    }
  }

  // "LOCAL" followed by a blank or the line end.
  void TakeLocal(State next) {
    std::size_t at = TokenAt();
    if (!KeywordAt(at, "LOCAL", false)) return Fail(ErrorMessage::ExpectedLocal, GapColumn());
    consumed_ = at + 5;
    state_ = next;
  }

  // Local names run up to the "(" of the first statement, over any lines.
  void TakeLocalNames(State next) {
    std::size_t open = text_.find('(', consumed_);
    if (open == std::string::npos) {
      consumed_ = text_.size();
      return;
    }
    consumed_ = open + 1;
    state_ = next;
  }

  void TakeStatementOrEnd() {
    std::size_t at = TokenAt();
    if (!KeywordAt(at, "END", false)) return TakeOpening(State::InArguments);
    consumed_ = text_.find_first_not_of(' ', at + 3);
    if (consumed_ == std::string::npos) consumed_ = text_.size();
    state_ = State::BetweenSchemes;
  }

  // A line that opens with "END" while a statement is still incomplete (or
  // none has begun) ends the scheme too early.
  void CheckEndAtLineStart() {
    bool pending = state_ == State::InLocals || state_ == State::BeforeCalledName;
    if (pending && KeywordAt(TokenAt(), "END", false)) Fail(ErrorMessage::ExpectedOpenParen, GapColumn());
  }

  // `word` at `at`, followed by a blank, the line end or, when allowed, "(".
  bool KeywordAt(std::size_t at, std::string_view word, bool parenMayFollow) const {
    if (text_.compare(at, word.size(), word) != 0) return false;
    std::size_t after = at + word.size();
    if (after >= text_.size() || text_[after] == ' ') return true;
    return parenMayFollow && text_[after] == '(';
  }

  std::size_t TokenAt() const {
    std::size_t at = text_.find_first_not_of(' ', consumed_);
    return at == std::string::npos ? text_.size() : at;
  }
  std::size_t GapColumn() const { return consumed_ + 1; }

  void Fail(ErrorMessage message, std::size_t column) {
    compilation_.Fail(message, SourcePosition{lineNumber_, static_cast<std::int32_t>(column)});
  }

  Compilation& compilation_;
  State state_ = State::BetweenSchemes;
  bool colonSeen_ = false;  // the header's ":" has been taken
  bool nameSeen_ = false;   // part of the current name stood before this point
  std::string text_;        // the current line, upper-cased, trailing blanks cut
  std::size_t consumed_ = 0;
  std::int32_t lineNumber_ = 0;
};

}  // namespace

void ParseSchemes(Compilation& compilation) { SchemeParser(compilation).Run(); }
