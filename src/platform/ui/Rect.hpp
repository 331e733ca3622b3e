#pragma once
// An axis-aligned rectangle: x, y is the minimum corner. In canvas space y points up (the origin
// is the bottom-left corner, as for the pointer); immediate-mode labels use screen pixels with the
// origin at the top-left corner instead (see ImmediateGui.hpp).
#include "platform/core/Math.hpp"

namespace dr {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open on the maximum edges, so two rects that share an edge never both claim a point.
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

} // namespace dr
