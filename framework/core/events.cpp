// Constructors for the event kinds the program makes itself.
#include "framework/core/events.h"

// Builds events in which just the record for their kind is filled and the others keep their
// defaults; Key splits its code into bytes, so 0x1C0D gives scanCode 0x1C and charCode 0x0D.
TEvent TEvent::Key(std::uint16_t keyCode, std::uint8_t shiftState) {
  TEvent event;
  event.what = evKeyDown;
  event.keyDown.keyCode = keyCode;
  event.keyDown.charCode = static_cast<std::uint8_t>(keyCode & 0xFF);
  event.keyDown.scanCode = static_cast<std::uint8_t>(keyCode >> 8);
  event.keyDown.shiftState = shiftState;
  return event;
}

TEvent TEvent::Message(std::uint16_t what, std::uint16_t command, void* infoPtr,
                       int infoInt) {
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  event.message.infoInt = infoInt;
  return event;
}
