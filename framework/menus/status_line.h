// The status line on the bottom line: for the current help context, the
// keys of one status definition, each issuing its command when pressed or
// clicked with the left button.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/view.h"

struct TStatusItem {
  /// `text` shows its ~key~ part highlighted; an empty text makes a key
  /// without a place on the line.
  TStatusItem(std::string_view text, std::uint16_t keyCode, std::uint16_t command)
      : text(text), keyCode(keyCode), command(command) {}

  std::string text;
  std::uint16_t keyCode;
  std::uint16_t command;
};

/// The items shown while the help context lies in min..max.
struct TStatusDef {
  TStatusDef(std::uint16_t min, std::uint16_t max) : min(min), max(max) {}

  std::uint16_t min;
  std::uint16_t max;
  std::vector<TStatusItem> items;
};

TStatusDef operator+(TStatusDef def, TStatusItem item);

class TStatusLine : public TView {
 public:
  /// The first definition that covers the context counts.
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs);

  void Draw() override;
  /// Turns an enabled item's key, or a left click on it, into its command.
  void HandleEvent(TEvent& event) override;
  TPalette& GetPalette() override;

  std::vector<TStatusDef> defs;

 private:
  const std::vector<TStatusItem>& Items();
  /// The shown item under the screen point, -1 for none.
  int ItemAt(TPoint where);
  void TrackMouse(TEvent& event);

  int selected_ = -1;
};
