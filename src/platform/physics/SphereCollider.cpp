/*
 * Builds a sphere from the largest absolute scale: radius 0.5 at scale (-3, 1, 2) gives 1.5.
 */
#include "platform/physics/SphereCollider.hpp"

namespace dr {

Shape SphereCollider::makeShape(const Vec3& c, const Quat&, const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  return Shape::sphere(c, radius * std::max({s.x, s.y, s.z}));
}

} // namespace dr
