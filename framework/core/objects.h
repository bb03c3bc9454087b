// Points and rectangles in cell coordinates: the geometry every view, the
// painter and the layout code share. A rectangle holds its upper-left corner
// A and the corner B just past its lower-right cell.
#pragma once

struct TPoint {
  int x = 0;
  int y = 0;

  TPoint& operator+=(const TPoint& other);
  TPoint& operator-=(const TPoint& other);
  friend TPoint operator+(TPoint one, const TPoint& two) { return one += two; }
  friend TPoint operator-(TPoint one, const TPoint& two) { return one -= two; }
  bool operator==(const TPoint&) const = default;
};

class TRect {
 public:
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint topLeft, TPoint bottomRight) : a(topLeft), b(bottomRight) {}

  /// Shifts both corners.
  void Move(int dx, int dy);
  /// Moves A out by (-dx, -dy) and B by (dx, dy); negative values shrink.
  void Grow(int dx, int dy);
  /// Becomes the common part of both rectangles (empty when none).
  void Intersect(const TRect& other);
  /// Becomes the smallest rectangle holding both.
  void Union(const TRect& other);
  bool Contains(const TPoint& point) const;
  bool IsEmpty() const;
  bool operator==(const TRect&) const = default;
};
