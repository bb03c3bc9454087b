// The terminal input decoder on byte sequences recorded from xterm, tmux,
// screen and the Linux console.
#include "framework/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/terminal/key_codes.h"
#include "base/text_format.h"

namespace {

std::vector<TTerminalInput> DecodeAll(TInputDecoder& decoder) {
  std::vector<TTerminalInput> inputs;
  TTerminalInput input;
  while (decoder.Next(input)) inputs.push_back(input);
  return inputs;
}

std::vector<TTerminalInput> Decode(const std::string& bytes) {
  TInputDecoder decoder;
  decoder.Feed(bytes);
  return DecodeAll(decoder);
}

// Same bytes, one read() per byte, as a slow link delivers them.
std::vector<TTerminalInput> DecodeByteByByte(const std::string& bytes) {
  TInputDecoder decoder;
  for (char byte : bytes) decoder.Feed(std::string(1, byte));
  return DecodeAll(decoder);
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::uint16_t keyCode;
  std::uint8_t shiftState;
};

const KeyCase kKeyCases[] = {
    // F-keys: xterm sends SS3 for F1-F4 and CSI n ~ for the rest.
    {"F1 xterm", "\x1bOP", kbF1, 0},
    {"F2 xterm", "\x1bOQ", kbF2, 0},
    {"F3 xterm", "\x1bOR", kbF3, 0},
    {"F4 xterm", "\x1bOS", kbF4, 0},
    {"F5", "\x1b[15~", kbF5, 0},
    {"F6", "\x1b[17~", kbF6, 0},
    {"F7", "\x1b[18~", kbF7, 0},
    {"F8", "\x1b[19~", kbF8, 0},
    {"F9", "\x1b[20~", kbF9, 0},
    {"F10", "\x1b[21~", kbF10, 0},
    {"F11", "\x1b[23~", kbF11, 0},
    {"F12", "\x1b[24~", kbF12, 0},
    // tmux/screen, PuTTY and rxvt forms of F1-F4, the Linux console's F1-F5.
    {"F1 vt220", "\x1b[11~", kbF1, 0},
    {"F4 vt220", "\x1b[14~", kbF4, 0},
    {"F1 console", "\x1b[[A", kbF1, 0},
    {"F5 console", "\x1b[[E", kbF5, 0},
    // Modifiers: ;2 Shift, ;3 Alt, ;5 Ctrl.
    {"Ctrl-F9", "\x1b[20;5~", kbCtrlF9, kbCtrlShift},
    {"Shift-F6", "\x1b[17;2~", kbShiftF6, kbShift},
    {"Alt-F3", "\x1b[1;3R", kbAltF3, kbAltShift},
    {"Shift-F1", "\x1b[1;2P", kbShiftF1, kbShift},
    {"Ctrl-F1 old xterm", "\x1bO5P", kbCtrlF1, kbCtrlShift},
    {"Alt-F10", "\x1b[21;3~", kbAltF10, kbAltShift},
    {"Ctrl-F12", "\x1b[24;5~", kbCtrlF12, kbCtrlShift},
    {"Ctrl-F9 rxvt", "\x1b[20^", kbCtrlF9, kbCtrlShift},
    // Alt with a digit: ESC and the digit in one burst.
    {"Alt-1", "\x1b" "1", kbAlt1, kbAltShift},
    {"Alt-9", "\x1b" "9", kbAlt9, kbAltShift},
    {"Alt-0", "\x1b" "0", kbAlt0, kbAltShift},
    // The cursor block.
    {"Up", "\x1b[A", kbUp, 0},
    {"Down SS3", "\x1bOB", kbDown, 0},
    {"Right", "\x1b[C", kbRight, 0},
    {"Left", "\x1b[D", kbLeft, 0},
    {"Home", "\x1b[H", kbHome, 0},
    {"Home vt220", "\x1b[1~", kbHome, 0},
    {"End", "\x1b[F", kbEnd, 0},
    {"End vt220", "\x1b[4~", kbEnd, 0},
    {"Ins", "\x1b[2~", kbIns, 0},
    {"Del", "\x1b[3~", kbDel, 0},
    {"PgUp", "\x1b[5~", kbPgUp, 0},
    {"PgDn", "\x1b[6~", kbPgDn, 0},
    {"Shift-Up", "\x1b[1;2A", kbUp, kbShift},
    {"Shift-End", "\x1b[1;2F", kbEnd, kbShift},
    {"Shift-Left rxvt", "\x1b[d", kbLeft, kbShift},
    {"Ctrl-Left", "\x1b[1;5D", kbCtrlLeft, kbCtrlShift},
    {"Ctrl-Right", "\x1b[1;5C", kbCtrlRight, kbCtrlShift},
    {"Ctrl-Up", "\x1b[1;5A", kbCtrlUp, kbCtrlShift},
    {"Ctrl-Home", "\x1b[1;5H", kbCtrlHome, kbCtrlShift},
    {"Ctrl-PgDn", "\x1b[6;5~", kbCtrlPgDn, kbCtrlShift},
    {"Ctrl-Shift-Right", "\x1b[1;6C", kbCtrlRight, kbCtrlShift | kbShift},
    {"Alt-Up", "\x1b[1;3A", kbUp, kbAltShift},
    {"Shift-Del", "\x1b[3;2~", kbShiftDel, kbShift},
    {"Ctrl-Del", "\x1b[3;5~", kbCtrlDel, kbCtrlShift},
    {"Shift-Ins", "\x1b[2;2~", kbShiftIns, kbShift},
    {"Ctrl-Ins", "\x1b[2;5~", kbCtrlIns, kbCtrlShift},
    // Single bytes.
    {"Shift-Tab", "\x1b[Z", kbShiftTab, kbShift},
    {"Tab", "\t", kbTab, 0},
    {"Enter", "\r", kbEnter, 0},
    {"keypad Enter", "\x1bOM", kbEnter, 0},
    {"Backspace DEL", "\x7f", kbBack, 0},
    {"Backspace BS", "\x08", kbBack, 0},
    {"Ctrl-C", "\x03", kbCtrlC, kbCtrlShift},
    {"Ctrl-Q", "\x11", kbCtrlQ, kbCtrlShift},
    {"Ctrl-S", "\x13", kbCtrlS, kbCtrlShift},
    {"Ctrl-Z", "\x1a", kbCtrlZ, kbCtrlShift},
    {"letter", "q", 'q', 0},
    // Alt: ESC before the key; a Cyrillic letter counts as the Latin one on
    // its key (ч is on X, Ф on A).
    {"Alt-X", "\x1bx", kbAltX, kbAltShift},
    {"Alt-Shift-X", "\x1bX", kbAltX, kbAltShift},
    {"Alt-Cyrillic ч", "\x1b\xD1\x87", kbAltX, kbAltShift},
    {"Alt-Cyrillic Ф", "\x1b\xD0\xA4", kbAltA, kbAltShift},
    {"Alt-Backspace", "\x1b\x7f", kbAltBack, kbAltShift},
    {"Alt-Space", "\x1b ", kbAltSpace, kbAltShift},
    // UTF-8 characters arrive as their CP866 byte.
    {"Cyrillic Ж", "\xD0\x96", 0x86, 0},
    {"Cyrillic я", "\xD1\x8F", 0xEF, 0},
    {"Cyrillic ё", "\xD1\x91", 0xF1, 0},
    {"box drawing", "\xE2\x94\x80", 0xC4, 0},
};

}  // namespace

TEST(InputDecoderTest, RecordedSequencesGiveClassicKeyCodes) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    for (const auto& inputs : {Decode(c.bytes), DecodeByteByByte(c.bytes)}) {
      ASSERT_EQ(inputs.size(), 1u);
      EXPECT_EQ(inputs[0].kind, TTerminalInput::Kind::Key);
      EXPECT_EQ(inputs[0].keyCode, c.keyCode);
      EXPECT_EQ(inputs[0].shiftState, c.shiftState);
    }
  }
}

TEST(InputDecoderTest, LoneEscWaitsForTheEscapeDelay) {
  TInputDecoder decoder;
  decoder.SetEscapeDelay(40);
  EXPECT_LT(decoder.PendingTimeoutMs(), 0);
  decoder.Feed("\x1b");
  EXPECT_TRUE(DecodeAll(decoder).empty());  // it may still become Alt-x
  EXPECT_EQ(decoder.PendingTimeoutMs(), 40);
  decoder.Expire();
  EXPECT_TRUE(DecodeAll(decoder).empty());  // it may still become an F-key
  EXPECT_EQ(decoder.PendingTimeoutMs(), 400);
  decoder.Expire();
  const auto inputs = DecodeAll(decoder);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].keyCode, kbEsc);
  EXPECT_LT(decoder.PendingTimeoutMs(), 0);
}

// Each step is one read of the terminal; "|" is a pause past the escape
// delay (the terminal's Expire), as when Esc is pressed on its own.
TEST(InputDecoderTest, EscThenADigitLaterIsTheFKeyButTogetherItIsAlt) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::uint16_t> keys;
  } cases[] = {
      {"Alt+1 in one read", {"\x1b" "1"}, {kbAlt1}},
      {"Esc, later 1", {"\x1b", "|", "1"}, {kbF1}},
      {"Esc, later 9", {"\x1b", "|", "9"}, {kbF9}},
      {"Esc, later 0", {"\x1b", "|", "0"}, {kbF10}},
      {"Esc, later 1 and more in the same read", {"\x1b", "|", "12"}, {kbF1, '2'}},
      {"Esc, later a letter", {"\x1b", "|", "x"}, {kbEsc, 'x'}},
      {"Esc, later an arrow", {"\x1b", "|", "\x1b[A"}, {kbEsc, kbUp}},
      {"Esc, later Esc then 1", {"\x1b", "|", "\x1b", "|", "1"}, {kbEsc, kbF1}},
      {"Esc and nothing after it", {"\x1b", "|", "|"}, {kbEsc}},
      {"Alt+x in one read", {"\x1bx"}, {kbAltX}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInputDecoder decoder;
    for (const std::string& step : c.steps) {
      if (step == "|") decoder.Expire();
      else decoder.Feed(step);
    }
    std::vector<std::uint16_t> keys;
    for (const TTerminalInput& input : DecodeAll(decoder)) keys.push_back(input.keyCode);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(InputDecoderTest, ExpireDropsAnUnfinishedSequence) {
  for (std::string bytes : {"\x1b[1;5", "\x1b[<0;3", "\x1b[M !", "\xD0", "\x1b\xD1"}) {
    SCOPED_TRACE(bytes);
    TInputDecoder decoder;
    decoder.Feed(bytes);
    decoder.Expire();
    decoder.Feed("a");
    const auto inputs = DecodeAll(decoder);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].keyCode, 'a');
  }
}

TEST(InputDecoderTest, EscapeDelayComesFromTheEnvironment) {
  struct Case {
    const char* value;
    int expected;
  } cases[] = {{nullptr, 25}, {"100", 100}, {"0", 0}, {"abc", 25}, {"-5", 25}, {"", 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value) setenv("ESCDELAY", c.value, 1);
    else unsetenv("ESCDELAY");
    EXPECT_EQ(EscapeDelayFromEnvironment(), c.expected);
  }
  unsetenv("ESCDELAY");
}

TEST(InputDecoderTest, DoubleEscGivesTwoEscKeys) {
  TInputDecoder decoder;
  decoder.Feed("\x1b\x1b");
  decoder.Expire();
  decoder.Expire();
  const auto inputs = DecodeAll(decoder);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].keyCode, kbEsc);
  EXPECT_EQ(inputs[1].keyCode, kbEsc);
}

TEST(InputDecoderTest, UnknownSequencesAreSwallowedWhole) {
  const std::string cases[] = {
      "\x1b[99~",              // no such key
      "\x1b[?1;2c",            // a device-attributes reply
      "\x1b[1;5X",             // unknown final byte
      "\x1b[" + std::string(200, '1') + "~",  // longer than any real sequence
      "\x80\xFF",              // bytes that are no UTF-8
      "\x1b[201~",             // a paste end without its start
      "\x1b" "!",              // Alt with a key that has no Alt code
      "\x1b[<0;1M",            // a mouse report missing its row
  };
  for (const std::string& unknown : cases) {
    SCOPED_TRACE(unknown);
    for (const auto& inputs : {Decode(unknown + "b"), DecodeByteByByte(unknown + "b")}) {
      ASSERT_EQ(inputs.size(), 1u);
      EXPECT_EQ(inputs[0].keyCode, 'b');
    }
  }
}

TEST(InputDecoderTest, ATypedCharacterTheCodePageLacksComesAsTheUnkeptCharacter) {
  // The euro sign and the Ukrainian і are not in the code page, and ☺ is
  // only as 01h, which typed would be Ctrl-A: each comes as a paste of the
  // unkept character, which the editor shows and asks about on saving,
  // and input lines leave out.
  for (const std::string typed : {"€", "і", "☺"}) {
    SCOPED_TRACE(typed);
    for (const auto& inputs : {Decode(typed + "b"), DecodeByteByByte(typed + "b")}) {
      ASSERT_EQ(inputs.size(), 2u);
      EXPECT_EQ(inputs[0].kind, TTerminalInput::Kind::Paste);
      EXPECT_EQ(inputs[0].text, std::string(1, kUnkeptCharacter));
      EXPECT_EQ(inputs[1].keyCode, 'b');
    }
  }
}

TEST(InputDecoderTest, KeysRunTogetherInOneReadAreAllDecoded) {
  const auto inputs = Decode("a\x1b[A\x1b[20;5~\xD0\x96\r");
  const std::uint16_t expected[] = {'a', kbUp, kbCtrlF9, 0x86, kbEnter};
  ASSERT_EQ(inputs.size(), std::size(expected));
  for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(inputs[i].keyCode, expected[i]);
}

TEST(InputDecoderTest, MouseReportsTrackTheButtonsHeld) {
  struct Step {
    std::string bytes;
    TMouseAction action;
    int x, y;
    std::uint8_t buttons;
  } steps[] = {
      // SGR: button;column;row, 1-based; M press or drag, m release.
      {"\x1b[<0;10;5M", TMouseAction::Down, 9, 4, mbLeftButton},
      {"\x1b[<32;12;6M", TMouseAction::Move, 11, 5, mbLeftButton},
      {"\x1b[<2;12;6M", TMouseAction::Down, 11, 5, mbLeftButton | mbRightButton},
      {"\x1b[<0;12;6m", TMouseAction::Up, 11, 5, mbRightButton},
      {"\x1b[<2;12;6m", TMouseAction::Up, 11, 5, 0},
      {"\x1b[<1;1;1M", TMouseAction::Down, 0, 0, mbMiddleButton},
      {"\x1b[<1;1;1m", TMouseAction::Up, 0, 0, 0},
      {"\x1b[<64;3;4M", TMouseAction::WheelUp, 2, 3, 0},
      {"\x1b[<65;3;4M", TMouseAction::WheelDown, 2, 3, 0},
      // X10: ESC [ M, then button, column and row each plus 32 (1-based).
      {"\x1b[M *%", TMouseAction::Down, 9, 4, mbLeftButton},
      {"\x1b[M@+%", TMouseAction::Move, 10, 4, mbLeftButton},
      {"\x1b[M#+%", TMouseAction::Up, 10, 4, 0},
      {"\x1b[M`!!", TMouseAction::WheelUp, 0, 0, 0},
  };
  TInputDecoder decoder;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.bytes);
    decoder.Feed(step.bytes);
    const auto inputs = DecodeAll(decoder);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].kind, TTerminalInput::Kind::Mouse);
    EXPECT_EQ(inputs[0].action, step.action);
    EXPECT_EQ(inputs[0].x, step.x);
    EXPECT_EQ(inputs[0].y, step.y);
    EXPECT_EQ(inputs[0].buttons, step.buttons);
  }
}

TEST(InputDecoderTest, MouseModifiersReachTheShiftState) {
  // 4 Shift, 8 Meta, 16 Ctrl are added to the button number.
  const auto inputs = Decode("\x1b[<20;1;1M");
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].shiftState, kbShift | kbCtrlShift);
}

TEST(InputDecoderTest, BracketedPasteBecomesOneCp866Paste) {
  const std::string bytes = "\x1b[200~ab\r\ncd\nЖ\x1b[A€¶\x03\tz\x1b[201~q";
  for (const auto& inputs : {Decode(bytes), DecodeByteByByte(bytes)}) {
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].kind, TTerminalInput::Kind::Paste);
    // Line ends become CR, Ж its CP866 byte; the ESC and Ctrl-C inside are
    // dropped as controls (leaving "[A"); the euro sign, which the code
    // page lacks, and ¶, whose CP866 byte 14h is a control code, come as
    // the unkept character, so that nothing pasted vanishes unseen.
    EXPECT_EQ(inputs[0].text, "ab\rcd\r\x86[A\x7F\x7F\tz");
    EXPECT_EQ(inputs[1].keyCode, 'q');
  }
}

TEST(InputDecoderTest, PasteWithoutItsEndFinishesOnExpire) {
  TInputDecoder decoder;
  decoder.Feed("\x1b[200~hello\x1b[20");
  EXPECT_TRUE(DecodeAll(decoder).empty());
  EXPECT_GT(decoder.PendingTimeoutMs(), 25);  // pastes get longer to arrive
  decoder.Expire();
  const auto inputs = DecodeAll(decoder);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].text, "hello[20");
}
