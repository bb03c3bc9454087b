// Text helpers shared by the compiler and the simulation. Text is CP866
// bytes; a blank is the byte 20h only, never a tab.
#pragma once

#include <string>
#include <string_view>

/// Latin a-z to A-Z, CP866 A0h-AFh to 80h-8Fh and E0h-EFh to 90h-9Fh;
/// every other byte (F1h, small yo, included) stays as it is.
std::string UpCaseText(std::string_view text);

/// Removes trailing, then leading blanks.
std::string TrimBlanks(std::string_view text);
std::string StripLeadingBlanks(std::string_view text);
std::string StripTrailingBlanks(std::string_view text);

/// The first n characters (the whole text when it is shorter).
std::string LeftText(std::string_view text, std::size_t n);

/// Every tab becomes exactly 8 blanks (no tab stops); the result is cut
/// at 255 characters.
std::string ExpandTabs(std::string_view text);

/// Takes the first word off `text`: when the text without its leading
/// blanks holds a blank, the word is that text up to the blank and `text`
/// keeps the rest from the blank on; otherwise the word is all of it and
/// `text` becomes empty. Callers trim the word.
std::string FirstWord(std::string& text);

/// Number of words of a single-blank list: trim, append a blank, count
/// the blanks. 0 for an empty list.
int WordCount(std::string_view list);

/// Whether `c` is the blank (20h).
constexpr bool IsBlank(char c) { return c == ' '; }
