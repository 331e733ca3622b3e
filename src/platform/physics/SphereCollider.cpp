#include "platform/physics/SphereCollider.hpp"

namespace dr {

Shape SphereCollider::makeShape(const Mat4& m, const Quat&, const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  return Shape::sphere(Vec3(m * Vec4(center, 1)), radius * std::max({s.x, s.y, s.z}));
}

} // namespace dr
