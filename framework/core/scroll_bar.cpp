// Scroll bar drawing, mouse tracking (arrows and pages repeat while held,
// the thumb follows the mouse) and the keys of a keyboard-driven bar.
// Colours: 1 page area, 2 arrows, 3 thumb.
#include "framework/core/scroll_bar.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "framework/core/group.h"
#include "framework/core/key_mapping.h"
#include "framework/streams/stream.h"
#include "framework/terminal/key_codes.h"

namespace {

// Maps a value between minVal and maxVal to a thumb cell, and mouse positions and keys back to
// values. Changes made by the mouse, the keys and the setters pass through SetParams, which
// clamps, asks for a redraw and broadcasts; Load fills the fields directly and tells nobody.
// HandleEvent finds the part under a press with PartAt and hands it to one of two tracking loops,
// which fetch further events themselves until the button is released. During a thumb drag only
// trackedPosition_ moves, and the value is set once at the end.
const char kVerticalChars[] = "\x1E\x1F\xB1\xFE\xB2";
const char kHorizontalChars[] = "\x11\x10\xB1\xFE\xB2";
// Lines a wheel notch scrolls.
constexpr int kWheelLines = 3;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  if (Vertical()) {
    // Both x edges follow the owner's right side, so the width stays at one column; of the y edges
    // only the lower one moves, so the bar stretches.
    growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    // Copies exactly sizeof(chars) bytes and so leaves out the literal's closing zero: `chars` is
    // not a C string.
    std::memcpy(chars, kVerticalChars, sizeof(chars));
  } else {
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    std::memcpy(chars, kHorizontalChars, sizeof(chars));
  }
  eventMask |= evMouseWheel;
}

TPalette& TScrollBar::GetPalette() {
  static TPalette palette("\x04\x05\x05");
  return palette;
}

// At least two arrows and one cell between them, so the track length computed from this is never
// negative.
int TScrollBar::Length() const { return std::max(3, Vertical() ? size.y : size.x); }

int TScrollBar::ThumbPosition() const {
  long range = static_cast<long>(maxVal) - minVal;
  // Without a range there is nothing to divide by; the thumb rests on the first cell after the
  // arrow.
  if (range == 0) return 1;
  long track = Length() - 3;
  // Adding range / 2 rounds to the nearest cell. With length 13 and range 0 to 100 the track is
  // 10: value 50 gives 550 / 100 + 1 = 6, and value 100 gives 11, the last cell before the arrow.
  return static_cast<int>(((static_cast<long>(value) - minVal) * track + range / 2) / range + 1);
}

void TScrollBar::Draw() {
  int last = Length() - 1;
  TDrawBuffer buffer;
  buffer.MoveChar(0, chars[0], MapColor(2), 1);
  if (maxVal == minVal) {
    buffer.MoveChar(1, chars[4], MapColor(1), last - 1);
  } else {
    buffer.MoveChar(1, chars[2], MapColor(1), last - 1);
    int thumb = trackedPosition_ >= 0 ? trackedPosition_ : ThumbPosition();
    buffer.MoveChar(thumb, chars[3], MapColor(3), 1);
  }
  buffer.MoveChar(last, chars[1], MapColor(2), 1);
  if (Vertical()) {
    // With a width of 1, row n takes cell n of the buffer, so one layout serves both directions.
    WriteBuf(0, 0, 1, size.y, buffer);
  } else {
    WriteBuf(0, 0, size.x, 1, buffer);
  }
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  // Must come before the clamp, because std::clamp needs its lower limit not to exceed the upper
  // one.
  aMax = std::max(aMax, aMin);
  aValue = std::clamp(aValue, aMin, aMax);
  int before = value;
  if (before != aValue || minVal != aMin || maxVal != aMax) {
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    DrawView();
    // Sent after value and range are stored, so that the owner reads the new ones; a change of
    // range alone only redraws.
    if (before != aValue) ScrollDraw();
  }
  pgStep = aPgStep;
  arStep = aArStep;
}

void TScrollBar::SetRange(int aMin, int aMax) { SetParams(value, aMin, aMax, pgStep, arStep); }

void TScrollBar::SetStep(int aPgStep, int aArStep) {
  SetParams(value, minVal, maxVal, aPgStep, aArStep);
}

void TScrollBar::SetValue(int aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }

void TScrollBar::ScrollDraw() { Message(owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::ScrollStep(int part) const {
  // Bit 1 of the part number tells page from arrow and bit 0 tells forward from back: sbPageDown
  // (7) gives +pgStep, sbUpArrow (4) gives -arStep.
  int step = (part & 2) == 0 ? arStep : pgStep;
  return (part & 1) == 0 ? -step : step;
}

int TScrollBar::PartAt(TPoint mouse) const {
  TRect area = GetExtent();
  area.Grow(1, 1);
  if (!area.Contains(mouse)) return -1;
  int mark = Vertical() ? mouse.y : mouse.x;
  int thumb = ThumbPosition();
  int part;
  if (mark == thumb) return sbIndicator;
  // The area was grown by one cell, so a mark of -1 just outside the bar still counts as the
  // arrow.
  if (mark < 1) {
    part = sbLeftArrow;
  } else if (mark < thumb) {
    part = sbPageLeft;
  } else if (mark < Length() - 1) {
    part = sbPageRight;
  } else {
    part = sbRightArrow;
  }
  // Shifts the horizontal numbers to the vertical ones, e.g. sbPageRight (3) to sbPageDown (7).
  return Vertical() ? part + 4 : part;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      Message(owner, evBroadcast, cmScrollBarClicked, this);
      int part = PartAt(MakeLocal(event.mouse.where));
      if (part == sbIndicator) {
        TrackThumb(event);
      } else if (part >= 0) {
        TrackArrowsAndPages(event, part);
      }
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      SetValue(value + (event.mouse.wheel == mwUp ? -kWheelLines : kWheelLines) * arStep);
      ClearEvent(event);
      break;
    case evKeyDown:
      // The event is cleared only when the key belongs to this bar's direction, so other keys stay
      // available to other views.
      if ((state & sfVisible) != 0 && HandleKey(event.keyDown.keyCode)) ClearEvent(event);
      break;
    default: break;
  }
}

void TScrollBar::TrackArrowsAndPages(TEvent& event, int part) {
  // Steps once at the press and again at every auto-repeat over the part.
  do {
    // The part is looked up anew each time, so paging pauses once the thumb arrives under the
    // mouse, or while the mouse is elsewhere.
    if (PartAt(MakeLocal(event.mouse.where)) == part) SetValue(value + ScrollStep(part));
  } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::TrackThumb(TEvent& event) {
  TRect area = GetExtent();
  area.Grow(1, 1);
  int last = Length() - 1;
  int position = ThumbPosition();
  bool tracking = true;
  do {
    TPoint mouse = MakeLocal(event.mouse.where);
    tracking = area.Contains(mouse);
    // Outside the area the thumb jumps back to the place of the unchanged value, and a release
    // there leaves the value alone.
    position = tracking ? std::clamp(Vertical() ? mouse.y : mouse.x, 1, std::max(1, last - 1))
                        : ThumbPosition();
    if (position != trackedPosition_) {
      trackedPosition_ = position;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  // Back to -1 so that Draw uses the value again; the redraw is needed even when SetValue below
  // finds no change.
  trackedPosition_ = -1;
  DrawView();
  int track = last - 2;
  // A bar of three cells has a track of 0, which would be a division by zero below.
  if (tracking && track > 0) {
    long range = static_cast<long>(maxVal) - minVal;
    // The reverse of ThumbPosition: with length 13 and range 0 to 100, position 6 gives (500 + 5)
    // / 10 = 50.
    SetValue(static_cast<int>(((position - 1) * range + track / 2) / track + minVal));
  }
}

bool TScrollBar::HandleKey(std::uint16_t keyCode) {
  int part = -1;
  int target = value;
  std::uint16_t key = CtrlToArrow(keyCode);
  if (!Vertical()) {
    switch (key) {
      case kbLeft: part = sbLeftArrow; break;
      case kbRight: part = sbRightArrow; break;
      case kbCtrlLeft: part = sbPageLeft; break;
      case kbCtrlRight: part = sbPageRight; break;
      case kbHome: target = minVal; break;
      case kbEnd: target = maxVal; break;
      default: return false;
    }
  } else {
    switch (key) {
      case kbUp: part = sbUpArrow; break;
      case kbDown: part = sbDownArrow; break;
      case kbPgUp: part = sbPageUp; break;
      case kbPgDn: part = sbPageDown; break;
      case kbCtrlPgUp: target = minVal; break;
      case kbCtrlPgDn: target = maxVal; break;
      default: return false;
    }
  }
  SetValue(part >= 0 ? value + ScrollStep(part) : target);
  // True even when the value already stood at its limit, so the key counts as used.
  return true;
}

// ---- Stored form ----

void TScrollBar::Store(TStream& out) const {
  TView::Store(out);
  // Load reads the fields in this same order; change both together.
  for (int field : {value, minVal, maxVal, pgStep, arStep}) {
    out.WriteLong(static_cast<std::uint32_t>(field));
  }
  out.WriteBytes(chars, sizeof(chars));
}

namespace {

// Far beyond any editor's range; keeps value plus steps inside an int.
constexpr int kStoredValueLimit = 1 << 24;

}  // namespace

void TScrollBar::Load(TStream& in) {
  TView::Load(in);
  // Everything is read into locals first, so a failed read or a rejected form leaves the bar's own
  // fields as they were.
  int fields[5];
  for (int& field : fields) field = static_cast<std::int32_t>(in.ReadLong());
  char storedChars[sizeof(chars)];
  in.ReadBytes(storedChars, sizeof(storedChars));
  if (!in.Ok()) return;
  bool bounded = std::all_of(std::begin(fields), std::end(fields), [](int field) {
    return field > -kStoredValueLimit && field < kStoredValueLimit;
  });
  if (!bounded) return RejectForm(in);
  auto [storedValue, storedMin, storedMax, storedPgStep, storedArStep] = fields;
  // Upholds minVal <= value <= maxVal, which SetParams otherwise ensures and ThumbPosition relies
  // on.
  if (storedMin > storedMax || storedValue < storedMin || storedValue > storedMax) {
    return RejectForm(in);
  }
  value = storedValue;
  minVal = storedMin;
  maxVal = storedMax;
  pgStep = storedPgStep;
  arStep = storedArStep;
  std::memcpy(chars, storedChars, sizeof(chars));
}
