// The clock gadget.
#include "framework/controls/clock_view.h"

#include <cstdio>

#include "framework/core/program.h"

namespace {

// The menu bar's normal colour, since the clock sits at the bar's right end.
constexpr char kClockPalette[] = "\x02";

std::string TimeText() {
  // Without an application there is no terminal to ask, so the text stays empty.
  if (TProgram::Application() == nullptr) return std::string();
  std::tm now = TProgram::Application()->GetTerminal().LocalTime();
  char text[16];
  // The remainders hold each field to two digits, which keeps the text at eight characters.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour % 100, now.tm_min % 100,
                now.tm_sec % 100);
  return text;
}

}  // namespace

TClockView::TClockView(const TRect& bounds) : TView(bounds), text_(TimeText()) {
  // Both side edges follow the owner's right edge, so the width stays the same.
  growMode = gfGrowLoX | gfGrowHiX;
}

TPalette& TClockView::GetPalette() {
  static TPalette palette(kClockPalette);
  return palette;
}

void TClockView::Draw() {
  TDrawBuffer buffer;
  std::uint8_t color = MapColor(1);
  buffer.MoveChar(0, ' ', color, size.x);
  buffer.MoveStr(0, text_, color);
  WriteLine(0, 0, size.x, size.y, buffer);
}

void TClockView::Update() {
  std::string now = TimeText();
  // Idle work may call this many times a second; equal texts end here without a repaint.
  if (now == text_) return;
  text_ = now;
  DrawView();
}
