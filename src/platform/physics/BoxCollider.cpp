/*
 * Halves the full edge lengths into extents; a mirrored (negative) scale counts as positive.
 */
#include "platform/physics/BoxCollider.hpp"

namespace dr {

Shape BoxCollider::makeShape(const Vec3& c, const Quat& rotation, const Vec3& scale) const {
  return Shape::box(c, rotation, size * 0.5f * glm::abs(scale));
}

} // namespace dr
