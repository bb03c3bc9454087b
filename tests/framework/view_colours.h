// The attributes each kind of view paints its colour indexes in, mapped
// through its owners' palettes as its Draw maps them: the desktop's
// background, a menu bar, a blue window and a help window, each placed on
// the running application for the reading and taken away again.
#pragma once

#include <memory>
#include <string>

#include "framework/core/application.h"
#include "framework/core/desktop.h"
#include "framework/core/window.h"
#include "framework/help/help_file.h"
#include "framework/help/help_window.h"
#include "framework/menus/menu_view.h"
#include "framework/streams/stream.h"

struct ViewColours {
  std::string desktop;     // the background
  std::string menuBar;     // normal, disabled, shortcut, selected, selected disabled, selected shortcut
  std::string blueWindow;  // frame passive, active, icons; scroll bar page, icons; text, selected text; reserved
  std::string helpWindow;  // the same eight as a window; the text roles are text, reference, selected reference
};

/// Colour indexes 1 to `count` of `view` as it paints them.
inline std::string PaintedColours(TView& view, int count) {
  std::string colours;
  for (int index = 1; index <= count; ++index) colours += static_cast<char>(view.MapColor(static_cast<std::uint8_t>(index)));
  return colours;
}

inline ViewColours ColoursOf(TApplication& app) {
  ViewColours colours;
  colours.desktop = PaintedColours(*TProgram::DeskTop()->background, 1);

  auto* bar = new TMenuBar(TRect(0, 0, 80, 1), TMenu{});
  app.Insert(bar);
  colours.menuBar = PaintedColours(*bar, 6);
  app.Remove(bar);
  delete bar;

  auto* window = new TWindow(TRect(0, 0, 20, 6), "Blue", wnNoNumber);
  TProgram::DeskTop()->Insert(window);
  colours.blueWindow = PaintedColours(*window, 8);
  TProgram::DeskTop()->Remove(window);
  delete window;

  TMemoryStream noTopics;
  THelpFileWriter().WriteTo(noTopics);
  auto* help = new THelpWindow(std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(noTopics.Bytes())), 0);
  TProgram::DeskTop()->Insert(help);
  colours.helpWindow = PaintedColours(*help, 8);
  TProgram::DeskTop()->Remove(help);
  delete help;
  return colours;
}
