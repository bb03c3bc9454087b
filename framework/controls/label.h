// A label: the ~titled~ caption of another control. Clicking it or typing
// its shortcut focuses that control; it lights up while the control has
// the focus.
#pragma once

#include <string_view>

#include "framework/controls/static_text.h"

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view aText, TView* aLink);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;

  TView* link;

 private:
  void FocusLink(TEvent& event);
  bool light_ = false;
};
