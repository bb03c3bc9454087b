// Byte-stream decoding of terminal input into classic key codes, mouse
// reports and pastes. Every byte sequence ends as an input or is dropped
// whole; nothing unknown leaks out as typed characters.
#include "framework/terminal/input_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/cp866.h"
#include "framework/terminal/key_codes.h"
#include "base/text_format.h"

namespace {

constexpr int kDefaultEscapeDelayMs = 25;
constexpr int kPasteTimeoutMs = 1000;
// How long an Esc pressed on its own waits for a digit that makes it an
// F-key; past it the Esc counts as Esc.
constexpr int kFunctionKeyWindowMs = 400;
constexpr std::size_t kLongestCsi = 64;
constexpr std::string_view kPasteEnd = "\x1b[201~";

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Keys that sequences name before their modifiers are applied.
enum TNamedKey : int {
  nkNone, nkUp, nkDown, nkRight, nkLeft, nkHome, nkEnd, nkPgUp, nkPgDn,
  nkIns, nkDel, nkBackTab, nkEnter, nkF1, nkF12 = nkF1 + 11,
};

struct TCursorKey {
  std::uint16_t plain;
  std::uint16_t ctrl;
  std::uint16_t shift;
};

// Indexed by TNamedKey from nkUp to nkDel.
constexpr std::array<TCursorKey, 10> kCursorKeys = {{
    {kbUp, kbCtrlUp, kbUp},          {kbDown, kbCtrlDown, kbDown},
    {kbRight, kbCtrlRight, kbRight}, {kbLeft, kbCtrlLeft, kbLeft},
    {kbHome, kbCtrlHome, kbHome},    {kbEnd, kbCtrlEnd, kbEnd},
    {kbPgUp, kbCtrlPgUp, kbPgUp},    {kbPgDn, kbCtrlPgDn, kbPgDn},
    {kbIns, kbCtrlIns, kbShiftIns},  {kbDel, kbCtrlDel, kbShiftDel},
}};

// Scan codes of the letter keys, a to z.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

std::uint16_t AltLetterCode(char latin) {
  const int index = (latin | 0x20) - 'a';
  return static_cast<std::uint16_t>(kLetterScanCodes[index] << 8);
}

// Alt+1 .. Alt+9 have consecutive codes; Alt+0 follows Alt+9.
std::uint16_t AltDigitCode(char digit) {
  if (digit == '0') return kbAlt0;
  return static_cast<std::uint16_t>(kbAlt1 + (digit - '1') * 0x100);
}

// The Latin letter on the same key of the standard Russian layout.
char LatinLetterOnKey(char32_t ch) {
  static constexpr std::u32string_view kRussian = U"йцукенгшщзфывапролдячсмить";
  static constexpr std::string_view kLatin = "qwertyuiopasdfghjklzxcvbnm";
  if (ch >= 0x0410 && ch <= 0x042F) ch += 0x20;  // capital to small
  const std::size_t at = kRussian.find(ch);
  return at == std::u32string_view::npos ? 0 : kLatin[at];
}

std::uint16_t FunctionKeyCode(int n, std::uint8_t shiftState) {
  struct TF11F12 { std::uint16_t plain, shift, ctrl, alt; };
  static constexpr TF11F12 kHigh[2] = {{kbF11, kbShiftF11, kbCtrlF11, kbAltF11},
                                       {kbF12, kbShiftF12, kbCtrlF12, kbAltF12}};
  if (n > 10) {
    const TF11F12& key = kHigh[n - 11];
    if (shiftState & kbAltShift) return key.alt;
    if (shiftState & kbCtrlShift) return key.ctrl;
    return shiftState & kbShift ? key.shift : key.plain;
  }
  std::uint16_t base = kbF1;
  if (shiftState & kbAltShift) base = kbAltF1;
  else if (shiftState & kbCtrlShift) base = kbCtrlF1;
  else if (shiftState & kbShift) base = kbShiftF1;
  return static_cast<std::uint16_t>(base + ((n - 1) << 8));
}

std::uint16_t NamedKeyCode(int key, std::uint8_t shiftState) {
  if (key >= nkF1) return FunctionKeyCode(key - nkF1 + 1, shiftState);
  if (key == nkBackTab) return kbShiftTab;
  if (key == nkEnter) return kbEnter;
  const TCursorKey& cursor = kCursorKeys[key - nkUp];
  if (shiftState & kbCtrlShift) return cursor.ctrl;
  return shiftState & kbShift ? cursor.shift : cursor.plain;
}

// xterm modifier parameter: 1 + (shift 1 | alt 2 | ctrl 4 | meta 8).
std::uint8_t ShiftStateForModifier(int modifier) {
  if (modifier < 2) return 0;
  const int bits = modifier - 1;
  std::uint8_t state = 0;
  if (bits & 1) state |= kbShift;
  if (bits & (2 | 8)) state |= kbAltShift;
  if (bits & 4) state |= kbCtrlShift;
  return state;
}

int KeyForLetterFinal(char final) {
  switch (final) {
    case 'A': return nkUp;
    case 'B': return nkDown;
    case 'C': return nkRight;
    case 'D': return nkLeft;
    case 'H': return nkHome;
    case 'F': return nkEnd;
    case 'P': return nkF1;
    case 'Q': return nkF1 + 1;
    case 'R': return nkF1 + 2;
    case 'S': return nkF1 + 3;
    default: return nkNone;
  }
}

// The number in "CSI n ~".
int KeyForTildeNumber(int number) {
  switch (number) {
    case 1: case 7: return nkHome;
    case 2: return nkIns;
    case 3: return nkDel;
    case 4: case 8: return nkEnd;
    case 5: return nkPgUp;
    case 6: return nkPgDn;
    case 23: return nkF1 + 10;
    case 24: return nkF1 + 11;
    default: break;
  }
  if (number >= 11 && number <= 15) return nkF1 + number - 11;
  if (number >= 17 && number <= 21) return nkF1 + 5 + number - 17;
  return nkNone;
}

// "a;b;c" into numbers (an empty field is 0); false on any other byte.
bool ParseNumbers(std::string_view text, std::vector<int>& numbers) {
  numbers.assign(1, 0);
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (IsDigit(c)) {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 99999);
    } else {
      return false;
    }
  }
  return true;
}

// The CP866 byte of a typed or pasted character; the glyphs that share
// their bytes with the control codes are left out, as unknown characters.
std::optional<std::uint8_t> PrintableByte(char32_t ch) {
  const auto byte = UnicodeToCp866(ch);
  if (!byte || *byte < 0x20 || *byte == 0x7F) return std::nullopt;
  return byte;
}

bool IsControlCharacter(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

// A pasted character as CP866; controls other than Tab and line ends are
// dropped, so a paste cannot smuggle commands into the editor. A character
// the code page cannot show comes as the unkept character, in sight.
void AppendPastedCharacter(std::string& text, char32_t ch, char32_t previous) {
  if (ch == '\n') {
    if (previous != '\r') text += '\r';
  } else if (ch == '\r' || ch == '\t') {
    text += static_cast<char>(ch);
  } else if (auto byte = PrintableByte(ch)) {
    text += static_cast<char>(*byte);
  } else if (!IsControlCharacter(ch)) {
    text += kUnkeptCharacter;
  }
}

}  // namespace

int EscapeDelayFromEnvironment() {
  const char* value = std::getenv("ESCDELAY");
  if (value == nullptr || *value == '\0') return kDefaultEscapeDelayMs;
  char* end = nullptr;
  const long delay = std::strtol(value, &end, 10);
  if (*end != '\0' || delay < 0) return kDefaultEscapeDelayMs;
  return static_cast<int>(std::min(delay, 10000L));
}

std::uint16_t KeyCodeForByte(std::uint8_t byte) {
  switch (byte) {
    case 0x0D: return kbEnter;
    case 0x0A: return kbCtrlEnter;
    case 0x09: return kbTab;
    case 0x08: case 0x7F: return kbBack;
    case 0x1B: return kbEsc;
    default: return byte;
  }
}

TInputDecoder::TInputDecoder() : escapeDelayMs_(EscapeDelayFromEnvironment()) {}

void TInputDecoder::Feed(std::string_view bytes) {
  if (escapeHeld_ && !bytes.empty()) bytes = TakeHeldEscape(bytes);
  pending_.append(bytes);
  const std::string_view all(pending_);
  std::size_t pos = 0;
  while (pos < all.size()) {
    const std::string_view rest = all.substr(pos);
    const std::size_t used = inPaste_       ? TakePasteBytes(rest)
                             : skippingCsi_ ? SkipOverlongCsi(rest)
                                            : DecodeOne(rest);
    if (used == 0) break;
    pos += used;
  }
  pending_.erase(0, pos);
}

bool TInputDecoder::Next(TTerminalInput& input) {
  if (ready_.empty()) return false;
  input = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

// An Esc pressed on its own and a digit pressed after it stand for the
// F-key, for terminals that keep F1-F10 to themselves.
std::string_view TInputDecoder::TakeHeldEscape(std::string_view bytes) {
  escapeHeld_ = false;
  pending_.clear();
  if (!IsDigit(bytes[0])) {
    EmitKey(kbEsc);
    return bytes;
  }
  EmitKey(FunctionKeyCode(bytes[0] == '0' ? 10 : bytes[0] - '0', 0));
  return bytes.substr(1);
}

int TInputDecoder::PendingTimeoutMs() const {
  if (inPaste_) return kPasteTimeoutMs;
  if (escapeHeld_) return kFunctionKeyWindowMs;
  return pending_.empty() && !skippingCsi_ ? -1 : escapeDelayMs_;
}

void TInputDecoder::Expire() {
  if (inPaste_) {
    pasteBytes_ += pending_;
    pending_.clear();
    FinishPaste();
    return;
  }
  if (pending_ == "\x1b" && !escapeHeld_) {  // Esc alone: a digit may follow
    escapeHeld_ = true;
    return;
  }
  escapeHeld_ = false;
  if (pending_ == "\x1b") EmitKey(kbEsc);
  if (pending_ == "\x1bO") EmitKey(AltLetterCode('o'), kbAltShift);
  pending_.clear();
  skippingCsi_ = false;
}

std::size_t TInputDecoder::DecodeOne(std::string_view bytes) {
  const std::uint8_t first = Byte(bytes[0]);
  if (first == 0x1B) return DecodeEscape(bytes);
  if (first >= 0x80) return DecodeCharacter(bytes);
  const std::uint16_t code = KeyCodeForByte(first);
  if (code != kbNoKey) EmitKey(code, first < 0x20 && code == first ? kbCtrlShift : 0);
  return 1;
}

std::size_t TInputDecoder::DecodeEscape(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  if (bytes[1] == '[') return DecodeCsi(bytes);
  if (bytes[1] == 'O') return DecodeSs3(bytes);
  if (bytes[1] == '\x1b') {  // Esc pressed twice: the first is on its own
    EmitKey(kbEsc);
    return 1;
  }
  return DecodeAltCharacter(bytes);
}

// ESC followed by a key in the same burst: Alt with that key.
std::size_t TInputDecoder::DecodeAltCharacter(std::string_view bytes) {
  const char next = bytes[1];
  if (IsDigit(next)) {
    EmitKey(AltDigitCode(next), kbAltShift);
    return 2;
  }
  if ((next | 0x20) >= 'a' && (next | 0x20) <= 'z') {
    EmitKey(AltLetterCode(next), kbAltShift);
    return 2;
  }
  switch (next) {
    case ' ': EmitKey(kbAltSpace, kbAltShift); return 2;
    case '-': EmitKey(kbAltMinus, kbAltShift); return 2;
    case '=': EmitKey(kbAltEqual, kbAltShift); return 2;
    case 0x08: case 0x7F: EmitKey(kbAltBack, kbAltShift); return 2;
    default: break;
  }
  if (Byte(next) < 0x80) return 2;  // Alt with a key that has no Alt code
  char32_t ch = 0;
  const std::size_t used = DecodeUtf8(bytes.substr(1), ch);
  if (used == 0) return 0;
  if (const char latin = ch == kInvalidUtf8 ? 0 : LatinLetterOnKey(ch))
    EmitKey(AltLetterCode(latin), kbAltShift);
  return 1 + used;
}

std::size_t TInputDecoder::DecodeCsi(std::string_view bytes) {
  if (bytes.size() < 3) return 0;
  if (bytes[2] == 'M') return DecodeX10Mouse(bytes);
  if (bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (bytes.size() < 4) return 0;
    const char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E') EmitKey(FunctionKeyCode(letter - 'A' + 1, 0));
    return Byte(letter) >= 0x40 && Byte(letter) <= 0x7E ? 4 : 3;
  }
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const std::uint8_t byte = Byte(bytes[i]);
    if (byte >= 0x40 && byte <= 0x7E) {
      HandleCsi(bytes.substr(2, i - 2), bytes[i]);
      return i + 1;
    }
    if (byte < 0x20 || byte > 0x3F) return i;  // broken off: drop what came
  }
  if (bytes.size() <= kLongestCsi) return 0;
  skippingCsi_ = true;
  return bytes.size();
}

// The rest of a sequence too long to keep: skip it up to its final byte.
std::size_t TInputDecoder::SkipOverlongCsi(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t byte = Byte(bytes[i]);
    if (byte >= 0x20 && byte <= 0x3F) continue;
    skippingCsi_ = false;
    if (byte >= 0x40 && byte <= 0x7E) return i + 1;
    return i > 0 ? i : DecodeOne(bytes);
  }
  return bytes.size();
}

void TInputDecoder::HandleCsi(std::string_view params, char final) {
  if (!params.empty() && params[0] == '<') {
    HandleSgrMouse(params.substr(1), final);
    return;
  }
  std::vector<int> numbers;
  if (!ParseNumbers(params, numbers)) return;  // private replies, unknown forms
  const int modifier = numbers.size() > 1 ? numbers[1] : 1;
  std::uint8_t shiftState = ShiftStateForModifier(modifier);
  int key = nkNone;
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    if (numbers[0] == 200 && final == '~') {
      inPaste_ = true;
      pasteBytes_.clear();
      return;
    }
    key = KeyForTildeNumber(numbers[0]);
    if (final == '^' || final == '@') shiftState |= kbCtrlShift;  // rxvt forms
    if (final == '$' || final == '@') shiftState |= kbShift;
  } else if (final == 'Z') {
    key = nkBackTab;
    shiftState |= kbShift;
  } else if (final >= 'a' && final <= 'd') {  // rxvt Shift+arrow
    key = KeyForLetterFinal(static_cast<char>(final - 0x20));
    shiftState |= kbShift;
  } else {
    key = KeyForLetterFinal(final);
  }
  if (key != nkNone) EmitKey(NamedKeyCode(key, shiftState), shiftState);
}

// SS3 forms: ESC O P..S (F1-F4), arrows, Home, End, keypad Enter, with an
// optional modifier digit; anything else is Alt-O followed by the next key.
std::size_t TInputDecoder::DecodeSs3(std::string_view bytes) {
  if (bytes.size() < 3) return 0;
  std::size_t i = 2;
  while (i < bytes.size() && i < 5 && IsDigit(bytes[i])) ++i;
  if (i == bytes.size()) return 0;
  const char final = bytes[i];
  int key = final == 'M' ? nkEnter : KeyForLetterFinal(final);
  std::uint8_t shiftState = 0;
  if (final >= 'a' && final <= 'd') {  // rxvt Ctrl+arrow
    key = KeyForLetterFinal(static_cast<char>(final - 0x20));
    shiftState = kbCtrlShift;
  }
  if (key == nkNone && i == 2) {
    EmitKey(AltLetterCode('o'), kbAltShift);
    return 2;
  }
  if (i > 2) shiftState |= ShiftStateForModifier(std::atoi(std::string(bytes.substr(2, i - 2)).c_str()));
  if (key != nkNone) EmitKey(NamedKeyCode(key, shiftState), shiftState);
  return Byte(final) >= 0x40 && Byte(final) <= 0x7E ? i + 1 : i;
}

// ESC [ M b x y: button and 1-based position, each plus 32.
std::size_t TInputDecoder::DecodeX10Mouse(std::string_view bytes) {
  if (bytes.size() < 6) return 0;
  const int code = Byte(bytes[3]) - 32;
  if (code >= 0) HandleMouseReport(code, Byte(bytes[4]) - 33, Byte(bytes[5]) - 33, false);
  return 6;
}

// ESC [ < b ; x ; y M (press, drag, wheel) or m (release), 1-based.
void TInputDecoder::HandleSgrMouse(std::string_view params, char final) {
  std::vector<int> numbers;
  if (final != 'M' && final != 'm') return;
  if (!ParseNumbers(params, numbers) || numbers.size() != 3) return;
  HandleMouseReport(numbers[0], numbers[1] - 1, numbers[2] - 1, final == 'm');
}

void TInputDecoder::HandleMouseReport(int code, int x, int y, bool released) {
  TTerminalInput input;
  input.kind = TTerminalInput::Kind::Mouse;
  input.x = std::max(x, 0);
  input.y = std::max(y, 0);
  if (code & 4) input.shiftState |= kbShift;
  if (code & 8) input.shiftState |= kbAltShift;
  if (code & 16) input.shiftState |= kbCtrlShift;
  const int button = code & 3;
  if (code & 64) {
    if (button > 1) return;  // horizontal wheel
    input.action = button == 0 ? TMouseAction::WheelUp : TMouseAction::WheelDown;
  } else if (code & 128) {
    return;  // buttons beyond the third
  } else {
    static constexpr std::uint8_t kButtonBits[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const std::uint8_t bit = kButtonBits[button];
    if (released || (bit == 0 && !(code & 32))) {  // X10 reports every release as button 3
      input.action = TMouseAction::Up;
      mouseButtons_ = bit == 0 ? 0 : mouseButtons_ & ~bit;
    } else {
      input.action = code & 32 ? TMouseAction::Move : TMouseAction::Down;
      mouseButtons_ |= bit;
    }
  }
  input.buttons = mouseButtons_;
  ready_.push_back(std::move(input));
}

// A typed character: its CP866 byte as a key; one the code page cannot
// show as a paste of the unkept character, since no key code stands for it.
std::size_t TInputDecoder::DecodeCharacter(std::string_view bytes) {
  char32_t ch = 0;
  const std::size_t used = DecodeUtf8(bytes, ch);
  if (used == 0 || ch == kInvalidUtf8) return used;
  if (const auto byte = PrintableByte(ch)) {
    EmitKey(*byte);
  } else if (!IsControlCharacter(ch)) {
    TTerminalInput input;
    input.kind = TTerminalInput::Kind::Paste;
    input.text = std::string(1, kUnkeptCharacter);
    ready_.push_back(std::move(input));
  }
  return used;
}

// Paste body up to ESC [ 2 0 1 ~; a tail that may begin the terminator waits.
std::size_t TInputDecoder::TakePasteBytes(std::string_view bytes) {
  const std::size_t end = bytes.find(kPasteEnd);
  if (end != std::string_view::npos) {
    pasteBytes_.append(bytes.substr(0, end));
    FinishPaste();
    return end + kPasteEnd.size();
  }
  std::size_t keep = std::min(bytes.size(), kPasteEnd.size() - 1);
  while (keep > 0 && !kPasteEnd.starts_with(bytes.substr(bytes.size() - keep))) --keep;
  pasteBytes_.append(bytes.substr(0, bytes.size() - keep));
  return bytes.size() - keep;
}

void TInputDecoder::FinishPaste() {
  inPaste_ = false;
  TTerminalInput input;
  input.kind = TTerminalInput::Kind::Paste;
  std::string_view rest(pasteBytes_);
  char32_t previous = 0;
  while (!rest.empty()) {
    char32_t ch = 0;
    const std::size_t used = DecodeUtf8(rest, ch);
    if (used == 0) break;
    rest.remove_prefix(used);
    if (ch != kInvalidUtf8) AppendPastedCharacter(input.text, ch, previous);
    previous = ch;
  }
  pasteBytes_.clear();
  if (!input.text.empty()) ready_.push_back(std::move(input));
}

void TInputDecoder::EmitKey(std::uint16_t keyCode, std::uint8_t shiftState) {
  TTerminalInput input;
  input.kind = TTerminalInput::Kind::Key;
  input.keyCode = keyCode;
  input.shiftState = shiftState;
  ready_.push_back(std::move(input));
}
