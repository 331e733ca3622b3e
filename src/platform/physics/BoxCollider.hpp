#pragma once
// A box volume, turned with its object: beams, flames, walls, the ground. Contract: see Collider.
// The size scales with the object's world scale along each local axis.
#include "platform/physics/Collider.hpp"

namespace dr {

class BoxCollider : public Collider {
public:
  Vec3 size{1, 1, 1}; // units, full edge lengths in the object's local axes, each >= 0

protected:
  Shape makeShape(const Vec3& worldCenter, const Quat& rotation, const Vec3& scale) const override;
};

} // namespace dr
