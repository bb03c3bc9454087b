// The cost of the full repaint the framework does whenever a view asks for
// one: a 80 x 50 screen with a stack of overlapping windows, painted and
// diffed against what the terminal shows.
#include <benchmark/benchmark.h>

#include "framework/core/application.h"
#include "framework/core/desktop.h"
#include "framework/core/scroll_bar.h"
#include "framework/terminal/memory_terminal.h"
#include "framework/core/window.h"

namespace {

void BM_RepaintWithWindows(benchmark::State& state) {
  MemoryTerminal terminal(80, 50);
  TApplication app(terminal);
  app.InitViews();
  for (int i = 0; i < state.range(0); ++i) {
    auto* window = new TWindow(TRect(i, i, i + 60, i + 30), "Window", static_cast<short>(i % 10));
    window->StandardScrollBar(sbVertical)->SetParams(i, 0, 100, 10, 1);
    window->StandardScrollBar(sbHorizontal)->SetParams(i, 0, 100, 10, 1);
    TProgram::DeskTop()->Insert(window);
  }
  app.UpdateScreen();
  for (auto _ : state) {
    // Move the front window so the repaint also has cells to send.
    TView* front = TProgram::DeskTop()->First();
    front->MoveTo(front->origin.x == 0 ? 1 : 0, front->origin.y);
    app.UpdateScreen();
  }
}
BENCHMARK(BM_RepaintWithWindows)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
