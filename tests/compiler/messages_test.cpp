/*
 * Ties the message numbers, the ErrorMessage values, their texts and their position kinds
 * together. The first test goes through the numbers alone. The second compiles small sources from
 * start to end, so each must get through all earlier phases to reach the one that raises its
 * message. It then compares the recorded error with what the message tables say about it.
 */
#include "compiler/messages.h"

#include <gtest/gtest.h>

#include "compiler/compiler_entry.h"
#include "tests/error_printing.h"

namespace {

using enum ErrorMessage;

// "C<first> ... C<last>".
std::string Names(int first, int last) {
  // The first name is set outside the loop so that no blank precedes it; first must not exceed
  // last.
  std::string names = "C" + std::to_string(first);
  for (int i = first + 1; i <= last; ++i) names += " C" + std::to_string(i);
  return names;
}

TEST(Messages, NumbersLeadToTheirMessagesAndNothingElse) {
  for (int number = 1; number <= 28; ++number) {
    SCOPED_TRACE(number);
    std::optional<ErrorMessage> message = MessageOfNumber(number);
    // Stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(MessageNumber(*message), number);
    EXPECT_FALSE(MessageText(*message).empty());
    EXPECT_LE(MessageText(*message).size(), 50u);  // the message box's width
  }
  // Takes the neighbours of the valid range 1 to 28 as well as values further out; each must give
  // no message rather than a wrong one.
  for (int number : {-1, 0, 29, 255}) EXPECT_EQ(MessageOfNumber(number), std::nullopt) << number;
  EXPECT_EQ(MessageText(None), "");
}

// Each message the compiler raises, from a source that makes it: the text as
// users see it (trailing blanks and spelling included) and the kind of
// position it comes with, which error location goes by.
TEST(Messages, CompilerMessagesComeWithTheirTextAndPositionKind) {
  // A scheme may have ninety contacts, so the source for TooManyContacts declares 90 inputs, split
  // over two lines, and the output B as the 91st. The sources for the redefinition messages have
  // valid contacts, since contact errors are reported before scheme-name errors.
  struct Case {
    StringList source;
    ErrorMessage message;
    const char* text;
  } cases[] = {
      {{"SCHEME (A) M (B)", "(A) NOT (C)", "END"}, UnknownContactName, "Unknown contact name"},
      {{"SCHEME (" + Names(1, 45), Names(46, 90) + ") M (B)", "(C1) NOT (B)", "END"}, TooManyContacts,
       "Too many contacts"},
      {{"SCHEME (A a) M (B)", "(A) NOT (B)", "END"}, DuplicateContactName, "Duplicate contact name"},
      {{"SCHEME (A) M (end)", "(A) NOT (end)", "END"}, WrongContactName, "Wrong contact name"},
      {{"SCHEME (A) M (B)", "(A) NOT (B);", "END"}, IncorrectToken, "Incorrect token"},
      {{"SCHEME (A) M (B)", "(A) NOT (B)", "END X"}, ExpectedScheme, "Expected Scheme"},
      {{"SCHEME X (A) M (B)", "(A) NOT (B)", "END"}, ExpectedOpenParen, "Expected ( "},
      {{"SCHEME (A B) (S)", "(A) NOT (B)", "END"}, ExpectedName, "Expected Name"},
      {{"SCHEME ((A) M (B)", "(A) NOT (B)", "END"}, ExpectedCloseParen, "Expected ) "},
      {{"SCHEME (A) M (B)", "(A) NOT (B)"}, ExpectedEnd, "Expected End"},
      {{"SCHEME (A) M (B) : LOCAX T", "(A) NOT (B)", "END"}, ExpectedLocal, "Expected Local"},
      {{"SCHEME (A) M (B) }", "(A) NOT (B)", "END"}, ExpectedOpenBrace, "Expected { "},
      {{"{ a { b } }", "SCHEME (A) M (B)", "(A) NOT (B)", "END"}, ExpectedCloseBrace, "Expected } "},
      {{"SCHEME (A) M (B) FOO (A) NOT (B)", "END"}, ExpectedColon, "Expected :"},
      {{"SCHEME (A) M (B)", "(A) NOT (B)", "END", "SCHEME (A) m (B)", "(A) NOT (B)", "END"}, SchemeRedefinition,
       "Redefinition of scheme"},
      {{"SCHEME (A B) and (C)", "(A B) OR (C)", "END"}, AndRedefinition, "Redifinition of AND scheme"},
      {{"SCHEME (A B) Or (C)", "(A B) AND (C)", "END"}, OrRedefinition, "Redifinition of OR scheme"},
      {{"SCHEME (A) NOT (B)", "(A A) AND (B)", "END"}, NotRedefinition, "Redifinition of NOT scheme"},
      {{"SCHEME (A) zero (B)", "(A) NOT (B)", "END"}, ZeroRedefinition, "Redifinition of ZERO scheme"},
      {{"SCHEME (A) ONE (B)", "(A) NOT (B)", "END"}, OneRedefinition, "Redifinition of ONE scheme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MessageNumber(c.message));
    Compilation compilation(c.source);
    CompileSchemes(compilation);
    // With a different message the text and position checks below would mean nothing, so the test
    // ends here.
    ASSERT_EQ(compilation.error.message, c.message);
    EXPECT_EQ(MessageText(compilation.error.message), c.text);
    bool atRecord = std::holds_alternative<RecordPosition>(compilation.error.position);
    // The position kind is looked up from the message alone, while the variant shows what the
    // compiler really stored. The two must agree, or a record number could be read as a source
    // line.
    EXPECT_EQ(PositionKindOf(c.message), atRecord ? PositionKind::Record : PositionKind::Source);
  }
}

}  // namespace
