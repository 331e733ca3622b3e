#include "platform/physics/PlaneCollider.hpp"

namespace dr {

Shape PlaneCollider::makeShape(const Mat4& m, const Quat& rotation, const Vec3&) const {
  return Shape::plane(Vec3(m * Vec4(center, 1)), rotation * kUp);
}

} // namespace dr
