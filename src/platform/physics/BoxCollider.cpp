#include "platform/physics/BoxCollider.hpp"

namespace dr {

Shape BoxCollider::makeShape(const Mat4& m, const Quat& rotation, const Vec3& scale) const {
  return Shape::box(Vec3(m * Vec4(center, 1)), rotation, size * 0.5f * glm::abs(scale));
}

} // namespace dr
