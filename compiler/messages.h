// The 28 messages a user can be shown for a scheme source: each one's
// number, its text and the kind of position it is raised with. The table
// is the only place that knows which message belongs to which stage.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

/// A message's value is the number users see: in message boxes, in
/// `error N:` lines, in --explain and in the report formats.
enum class ErrorMessage : std::uint8_t {
  None = 0,
  UnknownContactName = 1,
  RecursiveDefinitions = 2,
  TooManyContacts = 3,
  CallToUnknownScheme = 4,
  ValueNotDefined = 5,
  NoInputContacts = 6,
  NoOutputContacts = 7,
  ParameterCountMismatch = 8,
  DuplicateContactName = 9,
  IncorrectToken = 10,
  ExpectedScheme = 11,
  ExpectedOpenParen = 12,
  ExpectedName = 13,
  ExpectedCloseParen = 14,
  ExpectedEnd = 15,
  ExpectedLocal = 16,
  TooManyInputContacts = 17,
  TooManyOutputContacts = 18,
  ExpectedOpenBrace = 19,
  ExpectedCloseBrace = 20,
  ExpectedColon = 21,
  SchemeRedefinition = 22,
  AndRedefinition = 23,
  OrRedefinition = 24,
  NotRedefinition = 25,
  ZeroRedefinition = 26,
  OneRedefinition = 27,
  WrongContactName = 28,
};

/// What a message's position points at when the message is raised.
enum class PositionKind : std::uint8_t {
  Source,         // line and column of the cleaned source: lexical checks, parser
  Record,         // record and selector of the list in written order: contact and scheme-name passes
  OrderedRecord,  // record and selector of the ordered list: the driver's checks, the evaluator
};

struct MessageEntry {
  ErrorMessage message;
  std::string_view text;  // exactly as users see it, trailing blanks included
  PositionKind position;
};

// Trailing blanks of 12, 14, 19 and 20 and the "Redifinition" spelling of 23
// to 27 belong to the texts.
inline constexpr std::array<MessageEntry, 28> kMessages = {{
    {ErrorMessage::UnknownContactName, "Unknown contact name", PositionKind::Record},
    {ErrorMessage::RecursiveDefinitions, "Recursive definitions", PositionKind::OrderedRecord},
    {ErrorMessage::TooManyContacts, "Too many contacts", PositionKind::Record},
    {ErrorMessage::CallToUnknownScheme, "Call to unknown scheme", PositionKind::OrderedRecord},
    {ErrorMessage::ValueNotDefined, "Value of contact is not defined", PositionKind::OrderedRecord},
    {ErrorMessage::NoInputContacts, "It should be at least one input contacts", PositionKind::OrderedRecord},
    {ErrorMessage::NoOutputContacts, "It should be at least one output contacts", PositionKind::OrderedRecord},
    {ErrorMessage::ParameterCountMismatch, "Incorrect number of parameters", PositionKind::OrderedRecord},
    {ErrorMessage::DuplicateContactName, "Duplicate contact name", PositionKind::Record},
    {ErrorMessage::IncorrectToken, "Incorrect token", PositionKind::Source},
    {ErrorMessage::ExpectedScheme, "Expected Scheme", PositionKind::Source},
    {ErrorMessage::ExpectedOpenParen, "Expected ( ", PositionKind::Source},
    {ErrorMessage::ExpectedName, "Expected Name", PositionKind::Source},
    {ErrorMessage::ExpectedCloseParen, "Expected ) ", PositionKind::Source},
    {ErrorMessage::ExpectedEnd, "Expected End", PositionKind::Source},
    {ErrorMessage::ExpectedLocal, "Expected Local", PositionKind::Source},
    {ErrorMessage::TooManyInputContacts, "Too many input contacts", PositionKind::OrderedRecord},
    {ErrorMessage::TooManyOutputContacts, "Too many output contacts", PositionKind::OrderedRecord},
    {ErrorMessage::ExpectedOpenBrace, "Expected { ", PositionKind::Source},
    {ErrorMessage::ExpectedCloseBrace, "Expected } ", PositionKind::Source},
    {ErrorMessage::ExpectedColon, "Expected :", PositionKind::Source},
    {ErrorMessage::SchemeRedefinition, "Redefinition of scheme", PositionKind::Record},
    {ErrorMessage::AndRedefinition, "Redifinition of AND scheme", PositionKind::Record},
    {ErrorMessage::OrRedefinition, "Redifinition of OR scheme", PositionKind::Record},
    {ErrorMessage::NotRedefinition, "Redifinition of NOT scheme", PositionKind::Record},
    {ErrorMessage::ZeroRedefinition, "Redifinition of ZERO scheme", PositionKind::Record},
    {ErrorMessage::OneRedefinition, "Redifinition of ONE scheme", PositionKind::Record},
    {ErrorMessage::WrongContactName, "Wrong contact name", PositionKind::Record},
}};

/// The number users see; 0 for None.
constexpr int MessageNumber(ErrorMessage message) { return static_cast<int>(message); }

/// The message users know by `number` (1 to 28); none for any other number.
std::optional<ErrorMessage> MessageOfNumber(int number);

/// The text of a message; empty for None.
std::string_view MessageText(ErrorMessage message);

/// Where the message's position points when it is raised (not for None).
PositionKind PositionKindOf(ErrorMessage message);
