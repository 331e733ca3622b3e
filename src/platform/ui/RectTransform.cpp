/*
 * Places an element from its parent's rect and matrix, then answers corner and hit queries from
 * the stored result. Parents must be laid out before their children, since a child's layout takes
 * the parent's finished rect and matrix.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/core/SceneObject.hpp"

#include <cmath>

namespace dr {

void RectTransform::layout(const Rect& parentRect, const glm::mat3& parentToCanvas) {
  const Vec2 lo = parentRect.min() + parentRect.size() * anchorMin;
  const Vec2 hi = parentRect.min() + parentRect.size() * anchorMax;
  const Vec2 size = (hi - lo) + sizeDelta;
  // The anchored position is measured from the point of the anchor span that matches the pivot.
  const Transform& t = transform();
  // With a parent span of 0..200, anchors 0.25 and 0.75, pivot 0.5 and no offsets, lo is 50, hi is
  // 150 and the pivot lands at 100.
  const Vec2 at = lo + (hi - lo) * pivot + anchoredPosition + Vec2(t.localPosition);
  // The pivot is the origin of this space, so the scale and rotation below act about it: pivot 0.5
  // and width 100 give x from -50 to 50.
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

  const Vec3 right = t.localRotation * kRight;
  const float angle = std::atan2(right.y, right.x); // rotation about z, anticlockwise positive
  const float c = std::cos(angle), s = std::sin(angle);
  const float sx = t.localScale.x, sy = t.localScale.y;
  glm::mat3 local(1.0f);
  local[0] = {c * sx, s * sx, 0};
  local[1] = {-s * sy, c * sy, 0};
  local[2] = {at.x, at.y, 1};
  toCanvas_ = parentToCanvas * local;
}

void RectTransform::layoutAsRoot(const Rect& rect, const glm::mat3& toCanvas) {
  rect_ = rect;
  toCanvas_ = toCanvas;
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
  auto map = [&](float x, float y) {
    const glm::vec3 p = toCanvas_ * glm::vec3(x, y, 1);
    return Vec2(p.x, p.y);
  };
  const Vec2 lo = rect_.min(), hi = rect_.max();
  return {map(lo.x, lo.y), map(lo.x, hi.y), map(hi.x, hi.y), map(hi.x, lo.y)};
}

bool RectTransform::containsCanvasPoint(Vec2 p) const {
  const float det = glm::determinant(toCanvas_);
  // Tested before the inverse, which divides by this determinant.
  if (std::abs(det) < 1e-12f) return false; // scaled to nothing: nothing to hit
  const glm::vec3 local = glm::inverse(toCanvas_) * glm::vec3(p, 1);
  return rect_.contains({local.x, local.y});
}

} // namespace dr
