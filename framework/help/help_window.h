// The help window: a framed window that shows one topic of a help file at a
// time, scrolls it and follows its cross references. The window owns the
// help file (and so its stream); the viewer inside only reads from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/help/help_file.h"
#include "framework/core/kept_placement.h"
#include "framework/controls/scroller.h"
#include "framework/core/window.h"

/// What the viewer shows for a context that has no readable topic.
inline constexpr const char* kNoHelpText = "No help available in this context.";

class THelpViewer : public TScroller {
 public:
  THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              THelpFile& aHelpFile, std::uint16_t context);

  /// Shows the topic for `context` from its top, its first reference
  /// selected; remembers the topic shown before for Alt+F1.
  void SwitchToTopic(std::uint16_t context);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  /// Normal text, cross reference, selected cross reference.
  TPalette& GetPalette() override;

  const THelpTopic& Topic() const { return topic; }
  std::uint16_t Context() const { return context; }
  /// The selected cross reference's index, -1 when the topic has none.
  int Selected() const { return selected; }

 private:
  struct Place {
    std::uint16_t context;
    TPoint delta;
    int selected;
  };

  void LoadTopic(std::uint16_t newContext);
  /// Scrolls to (x, y) kept within the topic.
  void ScrollWithin(int x, int y);
  void Select(int index);
  void FollowSelected();
  void GoBack();
  int CrossRefAt(TPoint local) const;
  int TopicWidth() const;
  bool HandleKey(std::uint16_t keyCode);
  void HandleMouse(const TEvent& event);

  THelpFile& helpFile;
  THelpTopic topic;
  std::uint16_t context = 0;
  int selected = -1;
  std::vector<Place> history;
};

class THelpWindow : public TWindow {
 public:
  /// A centred window titled "Help" showing the topic for `context`.
  THelpWindow(std::unique_ptr<THelpFile> aHelpFile, std::uint16_t context);

  void HandleEvent(TEvent& event) override;
  /// Eight entries onto the application palette's help entries 128-135:
  /// frame passive, frame active, frame icons, scroll bar page, scroll bar
  /// icons, normal text, cross reference, selected cross reference.
  TPalette& GetPalette() override;
  /// Like a dialog, it keeps its size and place through screen resizes.
  void CalcBounds(TRect& bounds, TPoint delta) override;
  void ChangeBounds(const TRect& bounds) override;

  THelpViewer* viewer = nullptr;

 private:
  std::unique_ptr<THelpFile> helpFile;
  TKeptPlacement placement_;
};
