// The application palettes as the environment starts them, and the way to
// the running application's state.
#include "environment/scheme_app_state.h"

#include "environment/scheme_app.h"
#include "framework/core/app_palettes.h"

namespace {

// The help window's eight entries, application entries 128 to 135, by
// palette: colour, black and white, monochrome.
constexpr int kHelpEntriesStart = 128;
const char* const kHelpEntries[3] = {
    "\x37\x3F\x3A\x13\x13\x30\x3E\x1E",
    "\x07\x0F\x07\x70\x70\x07\x0F\x70",
    "\x07\x0F\x07\x70\x70\x07\x0F\x70",
};

TPalette MakeSchemePalette(int which) {
  std::string entries = StandardAppPalette(which);
  entries.replace(kHelpEntriesStart - 1, 8, kHelpEntries[which], 8);
  return TPalette(entries);
}

}  // namespace

TSchemeAppState::TSchemeAppState()
    : palettes{MakeSchemePalette(apColor), MakeSchemePalette(apBlackWhite), MakeSchemePalette(apMonochrome)} {}

TSchemeAppState& SchemeAppState() { return static_cast<TSchemeApp*>(TProgram::Application())->state; }

TSchemeAppState* RunningSchemeAppState() {
  auto* app = static_cast<TSchemeApp*>(TProgram::Application());
  return app != nullptr ? &app->state : nullptr;
}
