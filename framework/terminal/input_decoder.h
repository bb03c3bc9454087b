// Turns the raw bytes a terminal sends into key, mouse and paste inputs:
// xterm, tmux and screen key sequences, UTF-8 characters (as CP866),
// Alt as an ESC prefix, SGR and X10 mouse reports and bracketed paste.
// It keeps no tie to a tty, so recorded byte streams can be replayed.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "framework/terminal/terminal.h"

/// The escape delay in milliseconds: ESCDELAY from the environment, else 25.
int EscapeDelayFromEnvironment();

/// The classic key code of a typed CP866 byte: Enter, Tab, Backspace, Esc
/// and Ctrl-letters for the control bytes, the byte itself otherwise.
std::uint16_t KeyCodeForByte(std::uint8_t byte);

class TInputDecoder {
 public:
  TInputDecoder();

  void SetEscapeDelay(int milliseconds) { escapeDelayMs_ = milliseconds; }

  /// Adds bytes read from the terminal and decodes what is complete.
  void Feed(std::string_view bytes);

  /// Takes the next decoded input; false when none is ready.
  bool Next(TTerminalInput& input);

  /// How long to wait for the rest of an unfinished sequence before calling
  /// Expire(); negative when nothing is waiting.
  int PendingTimeoutMs() const;

  /// No more bytes came in time: a lone ESC first waits on for a digit
  /// (Esc, then 1, is F1) and at the next expiry becomes the Esc key; an
  /// unfinished paste ends, anything else unfinished is dropped. ESC and a
  /// digit that come together are Alt with the digit.
  void Expire();

 private:
  std::size_t DecodeOne(std::string_view bytes);
  std::size_t DecodeEscape(std::string_view bytes);
  std::size_t DecodeAltCharacter(std::string_view bytes);
  std::size_t DecodeCsi(std::string_view bytes);
  std::size_t DecodeSs3(std::string_view bytes);
  std::size_t DecodeX10Mouse(std::string_view bytes);
  std::size_t DecodeCharacter(std::string_view bytes);
  std::size_t SkipOverlongCsi(std::string_view bytes);
  std::size_t TakePasteBytes(std::string_view bytes);
  std::string_view TakeHeldEscape(std::string_view bytes);
  void HandleCsi(std::string_view params, char final);
  void HandleSgrMouse(std::string_view params, char final);
  void HandleMouseReport(int code, int x, int y, bool released);
  void FinishPaste();
  void EmitKey(std::uint16_t keyCode, std::uint8_t shiftState = 0);

  std::string pending_;
  std::deque<TTerminalInput> ready_;
  std::string pasteBytes_;
  bool inPaste_ = false;
  bool skippingCsi_ = false;
  bool escapeHeld_ = false;  // a lone ESC past the escape delay
  std::uint8_t mouseButtons_ = 0;
  int escapeDelayMs_ = 25;
};
