// One row of cells that a view composes before writing it: characters and
// attributes, plain or with ~highlighted~ parts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/terminal/terminal.h"

/// The widest row a view can compose; wider views are cut.
inline constexpr int maxViewWidth = 1024;

class TDrawBuffer {
 public:
  /// Puts `count` copies of `c` from column `indent`; a 0 character or a 0
  /// attribute leaves that part of the cells as it was.
  void MoveChar(int indent, char c, std::uint8_t attr, int count);
  /// Copies the text from `indent`; attr 0 keeps the cells' attributes.
  /// Returns the number of cells written.
  int MoveStr(int indent, std::string_view text, std::uint8_t attr);
  /// Copies the text without its '~' marks; the parts between pairs of
  /// them get the high byte of `attrs`, the rest the low byte. Returns the
  /// number of cells written.
  int MoveCStr(int indent, std::string_view text, std::uint16_t attrs);
  /// Copies `count` characters from `source`; attr 0 keeps attributes.
  void MoveBuf(int indent, const char* source, std::uint8_t attr, int count);
  void PutChar(int indent, char c);
  void PutAttribute(int indent, std::uint8_t attr);

  const TScreenCell* Cells() const { return cells_.data(); }
  const TScreenCell& operator[](int index) const { return cells_[static_cast<std::size_t>(index)]; }

 private:
  std::array<TScreenCell, maxViewWidth> cells_{};
};

/// The number of cells `text` takes, not counting its '~' marks.
int CStrLen(std::string_view text);
