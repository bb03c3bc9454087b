// Message boxes: a modal dialog with a text (a static text, so character 3
// centres a line and 13 breaks one) and a row of buttons, centred on the
// desktop or in a given rectangle; the result is the pressed button's
// command, cmCancel on Esc.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/core/objects.h"

// clang-format off
enum : std::uint16_t {
  // The kind, which gives the title.
  mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003,
  // The buttons, shown in this order.
  mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};
// clang-format on

/// `format` with each %s replaced by the next of `args` (none left: by
/// nothing) and %% by %.
std::string FormatMessageText(std::string_view format, std::initializer_list<std::string_view> args);

/// A 40 x 9 box centred on the desktop.
std::uint16_t MessageBox(std::string_view text, std::uint16_t flags);
/// A box in `bounds`, in desktop coordinates.
std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t flags);

/// MessageBox with the %s of `format` filled in from `args`.
template <class... Args>
std::uint16_t MessageBox(std::uint16_t flags, std::string_view format, const Args&... args) {
  return MessageBox(FormatMessageText(format, {std::string_view(args)...}), flags);
}

template <class... Args>
std::uint16_t MessageBoxRect(const TRect& bounds, std::uint16_t flags, std::string_view format,
                             const Args&... args) {
  return MessageBoxRect(bounds, FormatMessageText(format, {std::string_view(args)...}), flags);
}
