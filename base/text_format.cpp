// Text-format recognition and conversion: one pass over the bytes each way.
#include "base/text_format.h"

#include <cstdint>
#include <optional>

#include "base/cp866.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The inner byte of a character read from a UTF-8 file: ASCII is itself
// (but DEL, which stands for unkept characters), others must be a code-page
// character above 7Fh (the PC glyphs of the control bytes would not come
// back as they were written).
std::optional<char> InnerByteOf(char32_t ch) {
  if (ch == static_cast<unsigned char>(kUnkeptCharacter)) return std::nullopt;
  if (ch < 0x80) return static_cast<char>(ch);
  std::optional<std::uint8_t> byte = UnicodeToCp866(ch);
  if (!byte || *byte < 0x80) return std::nullopt;
  return static_cast<char>(*byte);
}

bool HasHighByte(std::string_view bytes) {
  for (char byte : bytes)
    if (static_cast<unsigned char>(byte) >= 0x80) return true;
  return false;
}

// One character of a code-page text in UTF-8: valid, and one the code page has.
bool IsCp866Character(char32_t ch) { return ch != kInvalidUtf8 && InnerByteOf(ch).has_value(); }

std::string WithCrLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char byte : text) {
    if (byte == '\n') out += '\r';
    out += byte;
  }
  return out;
}

std::string EncodeUtf8(std::string_view inner) {
  std::string out;
  out.reserve(inner.size() * 2);
  for (char byte : inner) {
    auto code = static_cast<unsigned char>(byte);
    if (byte == kUnkeptCharacter)
      out += '?';
    else if (code < 0x80)
      out += byte;
    else
      AppendUtf8(out, Cp866ToUnicode(code));
  }
  return out;
}

std::string WithLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace

std::string Utf8ToInner(std::string_view bytes, std::size_t& unkept) {
  std::string inner;
  inner.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t ch = 0;
    std::size_t used = DecodeUtf8(bytes, ch);
    if (used == 0) used = 1;  // an unfinished sequence at the very end
    bytes.remove_prefix(used);
    std::optional<char> byte = ch == kInvalidUtf8 ? std::nullopt : InnerByteOf(ch);
    if (!byte) ++unkept;
    inner += byte.value_or(kUnkeptCharacter);
  }
  return inner;
}

void TTextFormatRecogniser::Feed(std::string_view bytes) {
  if (start_.size() < kByteOrderMark.size())
    start_.append(bytes.substr(0, kByteOrderMark.size() - start_.size()));
  carriageReturn_ = carriageReturn_ || bytes.find('\r') != std::string_view::npos;
  lineFeed_ = lineFeed_ || bytes.find('\n') != std::string_view::npos;
  highByte_ = highByte_ || HasHighByte(bytes);
  if (cp866InUtf8_) CheckUtf8(bytes);
}

// Decodes as far as the piece goes; a sequence it cuts waits for the next.
void TTextFormatRecogniser::CheckUtf8(std::string_view bytes) {
  while (!pending_.empty() && !bytes.empty()) {
    pending_ += bytes.front();
    bytes.remove_prefix(1);
    char32_t ch = 0;
    std::size_t used = DecodeUtf8(pending_, ch);
    if (used == 0) continue;
    if (used != pending_.size() || !IsCp866Character(ch)) {
      cp866InUtf8_ = false;
      return;
    }
    pending_.clear();
  }
  while (!bytes.empty()) {
    if (static_cast<unsigned char>(bytes.front()) < 0x80) {  // ASCII, the most of any text
      bytes.remove_prefix(1);
      continue;
    }
    char32_t ch = 0;
    std::size_t used = DecodeUtf8(bytes, ch);
    if (used == 0) {
      pending_ = bytes;
      return;
    }
    if (!IsCp866Character(ch)) {
      cp866InUtf8_ = false;
      return;
    }
    bytes.remove_prefix(used);
  }
}

TextFormat TTextFormatRecogniser::Format() const {
  TextFormat format;
  format.lfLineEnds = !carriageReturn_ && lineFeed_;
  format.byteOrderMark = start_ == kByteOrderMark;
  format.utf8 = format.byteOrderMark || (highByte_ && cp866InUtf8_ && pending_.empty());
  return format;
}

TextFormat RecogniseTextFormat(std::string_view bytes) {
  TTextFormatRecogniser recogniser;
  recogniser.Feed(bytes);
  return recogniser.Format();
}

InnerText DecodeTextFile(std::string_view bytes) {
  InnerText inner;
  inner.format = RecogniseTextFormat(bytes);
  if (inner.format.byteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  std::string text = inner.format.utf8 ? Utf8ToInner(bytes, inner.unkept) : std::string(bytes);
  inner.text = inner.format.lfLineEnds ? WithCrLfLineEnds(text) : std::move(text);
  return inner;
}

std::string EncodeTextFile(std::string_view inner, const TextFormat& format) {
  std::string text = format.lfLineEnds ? WithLfLineEnds(inner) : std::string(inner);
  if (!format.utf8) return text;
  return std::string(format.byteOrderMark ? kByteOrderMark : "") + EncodeUtf8(text);
}

char32_t InnerCharacter(unsigned char byte, const TextFormat& format) {
  if (format.utf8 && byte == static_cast<unsigned char>(kUnkeptCharacter)) return 0xFFFD;
  return Cp866ToUnicode(byte);
}
