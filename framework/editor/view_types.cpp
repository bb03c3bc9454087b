// Factories for the framework's storable views: each builds the empty
// object that the stored form is read into.
#include "framework/editor/view_types.h"

#include "framework/editor/edit_window.h"
#include "framework/editor/file_editor.h"
#include "framework/core/frame.h"
#include "framework/editor/indicator.h"
#include "framework/core/scroll_bar.h"

namespace {

// Pairs each stream type number with a class name and a factory, and passes the rows to
// RegisterType one after another. Classes built from a rectangle alone share BuildOnRect, those
// with a streamableInit constructor share BuildEmpty, and the two editors, which take more
// arguments, have a function each.
template <class T>
std::unique_ptr<TStreamable> BuildOnRect() {
  return std::make_unique<T>(TRect());
}

template <class T>
std::unique_ptr<TStreamable> BuildEmpty() {
  return std::make_unique<T>(streamableInit);
}

std::unique_ptr<TStreamable> BuildEditor() {
  return std::make_unique<TEditor>(TRect(), nullptr, nullptr, nullptr);
}

std::unique_ptr<TStreamable> BuildFileEditor() {
  return std::make_unique<TFileEditor>(TRect(), nullptr, nullptr, nullptr, "");
}

}  // namespace

void RegisterViewTypes() {
  // Nothing ties the three parts of a row together at compile time, so number, name and factory
  // must be kept to the same class by hand.
  const TStreamableClass classes[] = {
      {RView, "TView", &BuildOnRect<TView>},
      {RFrame, "TFrame", &BuildOnRect<TFrame>},
      {RScrollBar, "TScrollBar", &BuildOnRect<TScrollBar>},
      {RGroup, "TGroup", &BuildOnRect<TGroup>},
      {RWindow, "TWindow", &BuildEmpty<TWindow>},
      {RIndicator, "TIndicator", &BuildOnRect<TIndicator>},
      {REditor, "TEditor", &BuildEditor},
      {RFileEditor, "TFileEditor", &BuildFileEditor},
      {REditWindow, "TEditWindow", &BuildEmpty<TEditWindow>},
  };
  for (const TStreamableClass& streamableClass : classes) RegisterType(streamableClass);
}
