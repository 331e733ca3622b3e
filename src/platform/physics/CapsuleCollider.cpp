/*
 * Builds the world capsule as a core segment plus a radius.
 */
#include "platform/physics/CapsuleCollider.hpp"

namespace dr {

Shape CapsuleCollider::makeShape(const Vec3& c, const Quat& rotation, const Vec3& scale) const {
  const int a = static_cast<int>(direction);
  const Vec3 s = glm::abs(scale);
  const float r = radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  // From centre to cap centre: height 2, radius 0.5, scale 1 give 0.5.
  const float half = std::max(0.0f, height * 0.5f * s[a] - r);
  Vec3 axis(0);
  axis[a] = 1;
  const Vec3 dir = rotation * axis;
  return Shape::capsule(c - dir * half, c + dir * half, r);
}

} // namespace dr
