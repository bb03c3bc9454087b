// The event record that flows from the program's event source through the
// view tree: what happened (ev... bits) and the mouse, key or message data
// that goes with it.
#pragma once

#include <cstdint>

#include "framework/core/objects.h"

// clang-format off
enum : std::uint16_t {
  evNothing    = 0x0000,
  evMouseDown  = 0x0001,
  evMouseUp    = 0x0002,
  evMouseMove  = 0x0004,
  evMouseAuto  = 0x0008,
  evKeyDown    = 0x0010,
  evMouseWheel = 0x0020,
  evCommand    = 0x0100,
  evBroadcast  = 0x0200,

  evMouse      = 0x002F,
  evKeyboard   = 0x0010,
  evMessage    = 0xFF00,
};

// Wheel directions of an evMouseWheel event.
enum : std::uint8_t { mwUp = 0x01, mwDown = 0x02 };
// clang-format on

struct TMouseEventData {
  TPoint where;               // screen position of the mouse
  std::uint8_t buttons = 0;   // mb... bits held
  bool doubleClick = false;   // a press soon after a press at the same place
  std::uint8_t wheel = 0;     // mwUp or mwDown for evMouseWheel
};

struct TKeyDownEvent {
  std::uint16_t keyCode = 0;     // scan code high, character low
  std::uint8_t charCode = 0;     // the CP866 character, 0 for a special key
  std::uint8_t scanCode = 0;
  std::uint8_t shiftState = 0;   // kb...Shift / kb...State bits
};

struct TMessageEvent {
  std::uint16_t command = 0;
  void* infoPtr = nullptr;   // a view or data the command is about
  int infoInt = 0;           // a number the command is about
};

struct TEvent {
  std::uint16_t what = evNothing;
  TMouseEventData mouse;
  TKeyDownEvent keyDown;
  TMessageEvent message;

  /// A key event for the given classic key code.
  static TEvent Key(std::uint16_t keyCode, std::uint8_t shiftState = 0);
  /// A command or broadcast event.
  static TEvent Message(std::uint16_t what, std::uint16_t command,
                        void* infoPtr = nullptr, int infoInt = 0);
};
