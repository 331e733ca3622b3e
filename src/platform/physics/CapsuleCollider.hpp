#pragma once
// A capsule volume (a segment with a radius), standing along one local axis: the usual body of a
// character. Contract: see Collider. The height scales with that axis of the object's world
// scale, the radius with the larger of the other two.
#include "platform/core/Slab.hpp"
#include "platform/physics/Collider.hpp"

namespace dr {

class CapsuleCollider : public Collider {
public:
  DR_SLAB_ALLOCATED(CapsuleCollider)
  enum class Axis { X, Y, Z };

  float radius = 0.5f; // units, >= 0
  float height = 2.0f; // units, end to end including both caps; below 2 x radius it is a sphere
  Axis direction = Axis::Y;

protected:
  Shape makeShape(const Vec3& worldCenter, const Quat& rotation, const Vec3& scale) const override;
};

} // namespace dr
