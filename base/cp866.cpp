// Code page 866 table, its inverse and UTF-8 encoding and decoding.
#include "base/cp866.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// clang-format off
constexpr std::array<char32_t, 32> kLowGlyphs = {
  0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
  0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
  0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
  0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// 0xB0-0xDF: shades, box drawing and blocks.
constexpr std::array<char32_t, 48> kBoxDrawing = {
  0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
  0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
  0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
  0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
  0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
  0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
};

// 0xF0-0xFF.
constexpr std::array<char32_t, 16> kHighRest = {
  0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
  0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
// clang-format on

constexpr char32_t TableEntry(int byte) {
  // The ranges are tested in ascending order, so each branch only has to subtract the start of its
  // own range.
  if (byte < 0x20) return kLowGlyphs[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return static_cast<char32_t>(byte);
  // The Cyrillic letters are split around the box drawing: 0xAF gives 0x0410 + 0x2F = U+043F, and
  // 0xE0 resumes at U+0440.
  if (byte < 0xB0) return 0x0410 + (byte - 0x80);  // А-Я, а-п
  if (byte < 0xE0) return kBoxDrawing[byte - 0xB0];
  if (byte < 0xF0) return 0x0440 + (byte - 0xE0);  // р-я
  return kHighRest[byte - 0xF0];
}

constexpr std::array<char32_t, 256> BuildTable() {
  std::array<char32_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = TableEntry(byte);
  return table;
}

// Computed at compile time, so lookups work even while other files' globals are still being
// initialised.
constexpr std::array<char32_t, 256> kTable = BuildTable();

using TReverseEntry = std::pair<char32_t, std::uint8_t>;

// The non-ASCII half of the inverse, sorted by character.
const std::array<TReverseEntry, 160>& ReverseTable() {
  // Filled and sorted once, on the first call. The size is exact: 31 bytes from 0x01 to 0x1F plus
  // 129 from 0x7F to 0xFF make 160, so a change to the condition below must change it too. Byte 0
  // is left out because UnicodeToCp866 answers U+0000 before it searches.
  static const std::array<TReverseEntry, 160> reverse = [] {
    std::array<TReverseEntry, 160> entries{};
    std::size_t n = 0;
    for (int byte = 1; byte < 256; ++byte)
      if (byte < 0x20 || byte >= 0x7F)
        entries[n++] = {kTable[byte], static_cast<std::uint8_t>(byte)};
    // Pairs compare by character first, which is the order the binary search in UnicodeToCp866
    // depends on.
    std::sort(entries.begin(), entries.end());
    return entries;
  }();
  return reverse;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Lead byte -> sequence length and the allowed range of the second byte,
// which rules out overlong forms, surrogates and code points past U+10FFFF.
struct TLeadRule {
  std::size_t length;
  unsigned char secondLow;
  unsigned char secondHigh;
};

TLeadRule LeadRule(unsigned char lead) {
  // 0xC0 and 0xC1 fall through to length 0, as they could only spell characters below 0x80 in two
  // bytes.
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  // Must come before the wider range below, which also covers 0xED and would let ED A0 80, the
  // surrogate U+D800, through.
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

char32_t Cp866ToUnicode(std::uint8_t byte) { return kTable[byte]; }

std::optional<std::uint8_t> UnicodeToCp866(char32_t ch) {
  // U+007F therefore gives byte 0x7F, as does U+2302, the glyph the table holds for that byte.
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  const auto& reverse = ReverseTable();
  // Byte 0 is in no entry, so this key sorts just before the entry for the same character and the
  // search lands on it if it exists.
  auto found = std::lower_bound(reverse.begin(), reverse.end(), TReverseEntry{ch, 0});
  if (found == reverse.end() || found->first != ch) return std::nullopt;
  return found->second;
}

void AppendUtf8(std::string& out, char32_t ch) {
  // Replaced before the length is chosen, so kInvalidUtf8 also comes out as the three bytes of
  // U+FFFD.
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // U+0416, for example, becomes D0 96: 0x416 >> 6 is 0x10, and the low six bits are 0x16.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::size_t DecodeUtf8(std::string_view bytes, char32_t& ch) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    ch = lead;
    return 1;
  }
  const TLeadRule rule = LeadRule(lead);
  // Set before the checks so that every early return below leaves it, including the 0 for a cut
  // sequence; Utf8ToInner relies on that.
  ch = kInvalidUtf8;
  if (rule.length == 0) return 1;
  // Keeps the payload bits of the lead byte: the mask is 0x1F for length 2, 0x0F for 3 and 0x07
  // for 4.
  char32_t value = lead & (0x7F >> rule.length);
  for (std::size_t i = 1; i < rule.length; ++i) {
    // Reached only when all bytes so far fit, so E2 94 is unfinished (0) while E2 41 is malformed
    // (1).
    if (i >= bytes.size()) return 0;
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const bool fits = i == 1 ? byte >= rule.secondLow && byte <= rule.secondHigh
                             : IsContinuation(byte);
    // Only the lead byte is given up, so the byte that did not fit is decoded afresh: after E2 41
    // the "A" survives.
    if (!fits) return 1;
    value = (value << 6) | (byte & 0x3F);
  }
  ch = value;
  return rule.length;
}

std::string Cp866ToUtf8(std::string_view text) {
  std::string out;
  // An estimate: Cyrillic letters take two bytes, but box drawing takes three, so the string may
  // still grow.
  out.reserve(text.size() * 2);
  for (char byte : text) AppendUtf8(out, Cp866ToUnicode(static_cast<std::uint8_t>(byte)));
  return out;
}

std::string Utf8ToCp866(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    char32_t ch = 0;
    std::size_t used = DecodeUtf8(text, ch);
    if (used == 0) break;  // an unfinished sequence at the end
    // Done before the malformed case is skipped, or the loop would meet the same byte for ever.
    text.remove_prefix(used);
    if (ch == kInvalidUtf8) continue;
    if (auto byte = UnicodeToCp866(ch)) out += static_cast<char>(*byte);
  }
  return out;
}
