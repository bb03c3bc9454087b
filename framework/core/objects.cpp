// Point arithmetic and rectangle set operations.
#include "framework/core/objects.h"

#include <algorithm>

// Does corner arithmetic in place on points and on rectangles whose B corner is exclusive, so
// neighbours that share an edge share no cell.
TPoint& TPoint::operator+=(const TPoint& other) {
  x += other.x;
  y += other.y;
  return *this;
}

TPoint& TPoint::operator-=(const TPoint& other) {
  x -= other.x;
  y -= other.y;
  return *this;
}

void TRect::Move(int dx, int dy) {
  a.x += dx;
  a.y += dy;
  b.x += dx;
  b.y += dy;
}

void TRect::Grow(int dx, int dy) {
  a.x -= dx;
  a.y -= dy;
  b.x += dx;
  b.y += dy;
}

void TRect::Intersect(const TRect& other) {
  // Rectangles that do not meet leave B before A: x 0..5 with 8..10 gives a.x = 8 and b.x = 5,
  // which IsEmpty reports.
  a.x = std::max(a.x, other.a.x);
  a.y = std::max(a.y, other.a.y);
  b.x = std::min(b.x, other.b.x);
  b.y = std::min(b.y, other.b.y);
}

void TRect::Union(const TRect& other) {
  // An empty rectangle's corners count too and can stretch the result.
  a.x = std::min(a.x, other.a.x);
  a.y = std::min(a.y, other.a.y);
  b.x = std::max(b.x, other.b.x);
  b.y = std::max(b.y, other.b.y);
}

bool TRect::Contains(const TPoint& point) const {
  return point.x >= a.x && point.x < b.x && point.y >= a.y && point.y < b.y;
}

bool TRect::IsEmpty() const { return a.x >= b.x || a.y >= b.y; }
