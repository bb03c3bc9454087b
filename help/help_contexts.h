// Help contexts of the help file's own topics, the ones no view sets: the
// Help menu's Contents, Language and How use open these.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t hcHelpContents = 1000;
inline constexpr std::uint16_t hcHelpLanguage = 1001;
inline constexpr std::uint16_t hcHelpHowToUse = 1002;
