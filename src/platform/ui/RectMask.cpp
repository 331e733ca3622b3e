/*
 * Reduces a mask's rect to an upright canvas box and tests points against the masks above an
 * element. insideMasks climbs the parent chain, asks canvasClip of each enabled mask it meets and
 * stops at the first that excludes the point.
 */
#include "platform/ui/RectMask.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

namespace dr {

Rect RectMask::canvasClip() const {
  const RectTransform* rt = object().getComponent<RectTransform>();
  if (!rt) return {};
  // Inverted bounds, so the first corner replaces both ends.
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec2& c : rt->canvasCorners()) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectMask::insideMasks(const SceneObject& element, Vec2 canvasPoint) {
  for (const SceneObject* o = element.parent(); o; o = o->parent()) {
    const RectMask* m = o->getComponent<RectMask>();
    if (m && m->enabled() && !m->canvasClip().contains(canvasPoint)) return false;
  }
  return true;
}

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Touching edges count as apart: x spans 0..10 and 10..20 give x0 = x1 = 10, hence a zero size.
  if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace dr
