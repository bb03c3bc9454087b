// Fuzzes what Retrieve desktop reads after the signature: the windows, the
// palette, the colour selections and the histories, on one application on
// the in-memory terminal, which then paints what was loaded. Any bytes
// must load or fail cleanly, and the palette never grows past its size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "environment/desktop_file.h"
#include "framework/core/app_palettes.h"
#include "framework/core/application.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/core/desktop.h"
#include "framework/controls/history.h"
#include "framework/streams/stream.h"
#include "base/heap_limit.h"
#include "framework/terminal/memory_terminal.h"

namespace {

class TFuzzApp : public TApplication {
 public:
  explicit TFuzzApp(Terminal& terminal) : TApplication(terminal) { InitViews(); }
};

TFuzzApp& App() {
  static MemoryTerminal terminal(80, 25);
  static TFuzzApp* app = [] {
    // The fuzzer's own memory must not make the loader report low memory.
    MaxHeapSize = static_cast<std::size_t>(1) << 40;
    RegisterDesktopTypes();
    return new TFuzzApp(terminal);
  }();
  return *app;
}

// Deletes whatever the last input left on the desktop, closed or not.
void ClearDesktop(TFuzzApp& app) {
  TEvent event;
  app.GetEvent(event);
  TDesktop& desktop = *TProgram::DeskTop();
  while (desktop.First() != desktop.background) delete desktop.First();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzApp& app = App();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.compare(0, DesktopSignature.size(), DesktopSignature) == 0) {
    bytes.erase(0, DesktopSignature.size());
  }
  std::string palette = app.GetPalette().Entries();
  TMemoryStream stream(bytes);
  if (LoadDesktopViews(stream)) {
    LoadIndexes(stream);
    LoadHistory(stream);
  }
  app.UpdateScreen();
  if (app.GetPalette().Size() > kAppPaletteSize) __builtin_trap();
  ClearDesktop(app);
  app.GetPalette().Assign(palette);
  ClearHistory();
  return 0;
}
