#pragma once
// An endless flat surface through the object's position (plus `center`), facing the object's up
// axis: the level ground, so that a ray from the camera meets it wherever the pointer is.
// Contract: see Collider. Always solid: an endless volume would touch everything, so a plane
// never takes part in trigger contacts (isTrigger starts false and is ignored).
#include "platform/physics/Collider.hpp"

namespace dr {

class PlaneCollider : public Collider {
public:
  PlaneCollider() { isTrigger = false; }

protected:
  Shape makeShape(const Vec3& worldCenter, const Quat& rotation, const Vec3& scale) const override;
};

} // namespace dr
