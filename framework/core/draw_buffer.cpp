// Composing rows of cells; everything past maxViewWidth is dropped.
#include "framework/core/draw_buffer.h"

namespace {

// Writers fill a fixed row of cells and check each column with InRow before storing, so a column
// left or right of the row skips that cell while the rest of the run still lands. MoveStr passes
// through MoveBuf, and MoveCStr through MoveChar one cell at a time.
bool InRow(int index) { return index >= 0 && index < maxViewWidth; }

}  // namespace

void TDrawBuffer::MoveChar(int indent, char c, std::uint8_t attr, int count) {
  for (int i = indent; i < indent + count; ++i) {
    if (!InRow(i)) continue;
    if (c != 0) cells_[static_cast<std::size_t>(i)].ch = static_cast<std::uint8_t>(c);
    if (attr != 0) cells_[static_cast<std::size_t>(i)].attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr) {
  MoveBuf(indent, text.data(), attr, static_cast<int>(text.size()));
  // This is the full text length, even when cells were dropped at the row's edge.
  return static_cast<int>(text.size());
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, std::uint16_t attrs) {
  bool highlighted = false;
  int column = indent;
  for (char c : text) {
    if (c == '~') {
      highlighted = !highlighted;
      continue;
    }
    // With attrs 0x0503, "[~x~]" gives the brackets 0x03 and the x 0x05, and the result is 3.
    std::uint8_t attr = static_cast<std::uint8_t>(highlighted ? attrs >> 8 : attrs & 0xFF);
    MoveChar(column++, c, attr, 1);
  }
  return column - indent;
}

void TDrawBuffer::MoveBuf(int indent, const char* source, std::uint8_t attr, int count) {
  for (int i = 0; i < count; ++i) {
    int column = indent + i;
    if (!InRow(column)) continue;
    cells_[static_cast<std::size_t>(column)].ch = static_cast<std::uint8_t>(source[i]);
    if (attr != 0) cells_[static_cast<std::size_t>(column)].attr = attr;
  }
}

void TDrawBuffer::PutChar(int indent, char c) {
  if (InRow(indent)) cells_[static_cast<std::size_t>(indent)].ch = static_cast<std::uint8_t>(c);
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
  // Unlike in the Move methods, a 0 attribute is stored here.
  if (InRow(indent)) cells_[static_cast<std::size_t>(indent)].attr = attr;
}

int CStrLen(std::string_view text) {
  int length = 0;
  for (char c : text) {
    if (c != '~') ++length;
  }
  return length;
}
