// Code page 866 text for the batch front end's output: every byte stands
// for one fixed character, Cyrillic letters, box drawing and PC glyphs.
#pragma once

#include <string>
#include <string_view>

/// The Unicode character that a CP866 byte stands for.
char32_t Cp866Character(unsigned char byte);

/// The CP866 text converted byte by byte into UTF-8.
std::string Cp866ToUtf8(std::string_view text);
