/*
 * Integer rectangles with half-open edges and the basic set operations on them, in one plain value
 * type.
 */
#pragma once
#include <algorithm>

namespace kv {

// Right and bottom are exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Intersects(const Rect& o) const { return !Intersect(o).empty(); }
  // Disjoint rectangles give an inverted result, e.g. {0,0,5,5} with {8,0,9,5} yields left 8 and
  // right 5, which empty() reports as empty.
  Rect Intersect(const Rect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  // An empty operand is dropped rather than stretching the result toward its corner.
  Rect Union(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace kv
