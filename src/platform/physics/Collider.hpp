#pragma once
// Base of the physics volumes (BoxCollider, SphereCollider, CapsuleCollider, PlaneCollider).
//
// Contract: a collider takes part in physics while it is enabled and its object is active and not
// marked for removal; it joins the world's Physics system in onEnable and leaves it in onDisable
// (so a volume disabled and enabled again meets everything inside it anew). Its shape follows the
// object's world transform (parent, rotation and scale) wherever the object is when it is tested.
// The object's `layer` (0..31) is read at each test.
//
// Trigger volumes (`isTrigger`, the default) report contacts with other trigger volumes to both
// objects' components (onTriggerEnter / onTriggerExit); solid colliders (`isTrigger` false: the
// ground, walls) only stop ray casts. Every collider is a ray target.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/Shape.hpp"

#include <cstdint>

namespace dr {

class Physics;

class Collider : public Component {
public:
  bool isTrigger = true; // reports contacts; false: a solid ray target only
  Vec3 center{0, 0, 0};  // units, in the object's local space

  // The shape where the object is now, in world space.
  Shape worldShape() const;
  // Whether the collider is currently in the physics world.
  bool inPhysics() const { return contactId_ != 0; }

protected:
  void onEnable() final;
  void onDisable() final;
  // The shape from `center` placed in the world, and the object's world rotation and scale.
  virtual Shape makeShape(const Vec3& worldCenter, const Quat& rotation, const Vec3& scale) const = 0;

private:
  friend class Physics;
  uint32_t contactId_ = 0; // new on every registration; 0 while out of the physics world
  uint32_t slot_ = 0;      // index in the physics registry
};

} // namespace dr
