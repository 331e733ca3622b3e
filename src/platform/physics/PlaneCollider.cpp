/*
 * Builds an endless plane whose normal is the rotated up axis; scale is ignored.
 */
#include "platform/physics/PlaneCollider.hpp"

namespace dr {

Shape PlaneCollider::makeShape(const Vec3& c, const Quat& rotation, const Vec3&) const {
  return Shape::plane(c, rotation * kUp);
}

} // namespace dr
