#pragma once
// A sphere volume. Contract: see Collider. The radius scales with the largest axis of the
// object's world scale.
#include "platform/physics/Collider.hpp"

namespace dr {

class SphereCollider : public Collider {
public:
  float radius = 0.5f; // units, >= 0

protected:
  Shape makeShape(const Vec3& worldCenter, const Quat& rotation, const Vec3& scale) const override;
};

} // namespace dr
