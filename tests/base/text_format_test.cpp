// The text layer: which format a file is taken to be in, its inner form,
// and writing the inner form back byte for byte.
#include "base/text_format.h"

#include <gtest/gtest.h>

#include "tests/framework/text_forms.h"

namespace {

TEST(TextFormatTest, RecognisesEncodingAndLineEnds) {
  struct Case {
    const char* bytes;
    TextFormat format;  // utf8, byteOrderMark, lfLineEnds
  } cases[] = {
      {"", {}},
      {"A\r\nB", {}},
      {"A\nB", {false, false, true}},
      {"A\nB\r", {}},                                  // one CR: read as it stands
      {"\xD0\xB0\n", {true, false, true}},             // "а" in UTF-8
      {"\xA0\xA1\r\n", {}},                            // "аб" in code page 866: not UTF-8
      {"\xEF\xBB\xBF" "A\r\n", {true, true, false}},   // the mark alone makes UTF-8
      {"\xE1\x80\x81", {}},                            // "сАБ" in CP866 is valid UTF-8 for U+1041
      {"\xD0\x81", {true, false, false}},              // "╨Б" in CP866 is valid UTF-8 for Ё, which CP866 has
      {"\xF0\x9F\x98\x80", {}},                        // an emoji without the mark: no CP866 character
      {"\xCE\xB1", {}},                                // Greek alpha: the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(RecogniseTextFormat(c.bytes), c.format);
    // Fed in two pieces cut anywhere, or a byte at a time: the same answer.
    const std::string_view bytes = c.bytes;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      TTextFormatRecogniser pieces;
      pieces.Feed(bytes.substr(0, cut));
      pieces.Feed(bytes.substr(cut));
      EXPECT_EQ(pieces.Format(), c.format) << "cut at " << cut;
    }
    TTextFormatRecogniser bytewise;
    for (char byte : bytes) bytewise.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(bytewise.Format(), c.format);
  }
}

TEST(TextFormatTest, SixFormsHaveOneInnerTextAndComeBackByteForByte) {
  std::vector<TextForm> forms = SixTextForms();
  std::string inner = DecodeTextFile(forms[0].bytes).text;
  EXPECT_EQ(inner, forms[0].bytes) << "the inner form passes as it is";
  for (const TextForm& form : forms) {
    SCOPED_TRACE(form.name);
    InnerText decoded = DecodeTextFile(form.bytes);
    EXPECT_EQ(decoded.unkept, 0u);
    if (form.name != "cp866-lone-lf") {
      EXPECT_EQ(decoded.text, inner);
    }
    EXPECT_EQ(EncodeTextFile(decoded.text, decoded.format), form.bytes);
  }
  EXPECT_EQ(DecodeTextFile(forms[5].bytes).text, forms[5].bytes) << "a lone LF stays a character";
}

TEST(TextFormatTest, CharactersTheCodePageLacksAreMarkedAndSavedAsQuestionMarks) {
  // With the mark, an emoji and a Greek letter are kept in view as the
  // unkept character, one each; so is a byte that is no UTF-8 at all.
  InnerText inner = DecodeTextFile("\xEF\xBB\xBF{\xF0\x9F\x98\x80\xCE\xB1\xFF}\n\xD0\xB0");
  EXPECT_EQ(inner.text, "{\x7F\x7F\x7F}\r\n\xA0");
  EXPECT_EQ(inner.unkept, 3u);
  EXPECT_EQ(EncodeTextFile(inner.text, inner.format), "\xEF\xBB\xBF{???}\n\xD0\xB0");
  EXPECT_EQ(InnerCharacter(0x7F, inner.format), U'\uFFFD');
  EXPECT_EQ(InnerCharacter(0x7F, TextFormat{}), U'\u2302') << "in a CP866 file it is its own glyph";
}

TEST(TextFormatTest, NewTextIsWrittenInTheProgramsOwnFormat) {
  EXPECT_EQ(EncodeTextFile("\xA0\r\nB", TextFormat{}), "\xA0\r\nB");
  TextFormat lf{false, false, true};
  EXPECT_EQ(EncodeTextFile("A\r\nB\rC\r\n", lf), "A\nB\rC\n") << "a lone CR typed in stays";
}

}  // namespace
