// Code page 866 and UTF-8: the one fixed byte-to-Unicode table of the text
// layer, its inverse, and the UTF-8 helpers the terminal backend needs at
// its edges. Text inside the program stays CP866 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The character a CP866 byte shows as; 0x01-0x1F and 0x7F are the PC
/// glyphs (smiley, hearts, arrows...), 0x00 is U+0000.
char32_t Cp866ToUnicode(std::uint8_t byte);

/// The CP866 byte of a character; none when the code page lacks it. ASCII
/// (U+0000-U+007F) maps to itself.
std::optional<std::uint8_t> UnicodeToCp866(char32_t ch);

/// Appends the UTF-8 form of `ch` (invalid code points become U+FFFD).
void AppendUtf8(std::string& out, char32_t ch);

/// Marks a malformed UTF-8 sequence in DecodeUtf8.
inline constexpr char32_t kInvalidUtf8 = 0xFFFFFFFF;

/// Decodes one UTF-8 character at the start of `bytes`. Returns the bytes
/// used: 0 when `bytes` is empty or a valid but unfinished prefix; 1 with
/// `ch` = kInvalidUtf8 when the first byte does not start a valid sequence.
std::size_t DecodeUtf8(std::string_view bytes, char32_t& ch);

/// CP866 text as UTF-8, byte by byte through the table.
std::string Cp866ToUtf8(std::string_view text);

/// UTF-8 text as CP866; malformed bytes and characters the code page lacks
/// are dropped.
std::string Utf8ToCp866(std::string_view text);
