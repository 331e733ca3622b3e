/*
 * Stores a line's points behind bounds-checked access and converts them to world space on request.
 */
#include "platform/gfx/model/LineRenderer.hpp"

#include "platform/core/SceneObject.hpp"

namespace dr {

// A negative count is taken as 0, since the cast to size_t would otherwise ask for a huge array.
void LineRenderer::setPositionCount(int n) { points_.resize(n < 0 ? 0 : static_cast<size_t>(n), Vec3(0, 0, 0)); }

void LineRenderer::setPosition(int index, const Vec3& p) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0, 0, 0);
  return points_[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace) return points_;
  // Here the points are local; w = 1 below makes the object's translation apply as well.
  const Mat4 m = transform().localToWorld();
  std::vector<Vec3> out;
  out.reserve(points_.size());
  for (const Vec3& p : points_) out.push_back(Vec3(m * Vec4(p, 1)));
  return out;
}

} // namespace dr
