// The boundary between text files as they are written on Linux and the
// program's inner form (code page 866, CR LF line ends). Reading recognises
// a file's encoding and line ends and converts it; writing turns the inner
// form back into the format the file was read in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// How a file's text is written on disk. The default is the program's own.
struct TextFormat {
  bool utf8 = false;           // UTF-8 rather than code page 866
  bool byteOrderMark = false;  // begins with the UTF-8 byte-order mark
  bool lfLineEnds = false;     // a lone LF ends each line (no CR anywhere)

  bool operator==(const TextFormat&) const = default;
};

/// Stands for a character of a UTF-8 file that code page 866 lacks (shown
/// as a house glyph). No name may contain it; saving writes "?" for it.
inline constexpr char kUnkeptCharacter = 0x7F;

/// A file's text in the inner form, with the format it came in.
struct InnerText {
  std::string text;
  TextFormat format;
  std::size_t unkept = 0;  // characters replaced by kUnkeptCharacter
};

/// The format of the bytes by these rules: no CR and at least one LF means
/// LF line ends; the byte-order mark, or valid UTF-8 holding a byte of 80h
/// or above whose characters code page 866 all has, means UTF-8; anything
/// else is code page 866 read as it stands.
TextFormat RecogniseTextFormat(std::string_view bytes);

/// RecogniseTextFormat over bytes that come in pieces (a file read a block
/// at a time): the same answer for the same bytes however they are cut.
class TTextFormatRecogniser {
 public:
  void Feed(std::string_view bytes);
  TextFormat Format() const;

 private:
  void CheckUtf8(std::string_view bytes);

  std::string start_;    // the first bytes, up to the byte-order mark's length
  std::string pending_;  // a UTF-8 sequence cut by the end of the last piece
  bool carriageReturn_ = false;
  bool lineFeed_ = false;
  bool highByte_ = false;
  bool cp866InUtf8_ = true;
};

/// The bytes in the inner form, by the format RecogniseTextFormat gives.
/// A file already in the inner form comes back byte for byte.
InnerText DecodeTextFile(std::string_view bytes);

/// Inner text written in `format`; kUnkeptCharacter becomes "?" in UTF-8.
std::string EncodeTextFile(std::string_view inner, const TextFormat& format);

/// UTF-8 bytes as inner text, line ends untouched: every character the
/// code page lacks and every byte that is no valid UTF-8 becomes
/// kUnkeptCharacter and is counted in `unkept`.
std::string Utf8ToInner(std::string_view bytes, std::size_t& unkept);

/// The character a byte of inner text shows as in a file of `format`: the
/// code page's glyph, or U+FFFD for an unkept character of a UTF-8 file.
char32_t InnerCharacter(unsigned char byte, const TextFormat& format);
